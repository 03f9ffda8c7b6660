#pragma once
#include <limits>

#include "runtime/text/TextField.h"

namespace zz {

// What a field looked like as drawn: its font size and its place, and where known the vertical middle
// of its line as drawn (negative: not known).
struct DrawnText {
    double size = 0;
    double y = 0;
    double middle = -1;
};

// Writes the field's font back to its drawn size and, when its text is then wider than `maxWidth` or
// taller than `maxHeight`, shrinks it until the text fits (never below `minSize`). The text keeps its
// vertical middle where the drawn size had it; a text too tall for its box (a script with a tall line)
// is centred on the drawn line's middle instead, where one is known.
void shrinkToFit(rt::TextField& field, const DrawnText& drawn, double maxWidth,
                 double maxHeight = std::numeric_limits<double>::infinity(), double minSize = 10);

}  // namespace zz
