#pragma once
#include <map>
#include <string>
#include <tuple>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"
#include "runtime/library/ClipTemplate.h"

namespace rt {

class Fonts;

// Draws one parsed outline with its fill and stroke.
void drawItem(Graphics& g, const svg::DrawItem& item);

// Builds the text fields of <text> elements: the SVG anchor and baseline become a field box placed so that
// its first line sits on that baseline.
class TextBuilder {
public:
    explicit TextBuilder(const Fonts* fonts) : fonts_(fonts) {}
    // The field, positioned in the element's coordinates (the caller adds the element's transform).
    // Without fonts, a named field is an empty container of that name and a label is left out.
    DisplayObjectPtr build(const svg::NodeTemplate& node);

private:
    // From the top of a line to its baseline, for a face, size and weight.
    double baseline(const std::string& font, double size, bool bold);

    const Fonts* fonts_;
    std::map<std::tuple<std::string, double, bool>, double> baselines_;
};

}  // namespace rt
