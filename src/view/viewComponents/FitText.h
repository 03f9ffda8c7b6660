#pragma once
#include "runtime/text/TextField.h"

namespace zz {

// What a field looked like as drawn: its font size and its place.
struct DrawnText {
    double size = 0;
    double y = 0;
};

// Writes the field's font back to its drawn size and, when its text is then wider than `maxWidth`,
// shrinks it until the text fits (never below `minSize`). The text keeps its vertical middle where
// the drawn size had it.
void shrinkToFit(rt::TextField& field, const DrawnText& drawn, double maxWidth, double minSize = 10);

}  // namespace zz
