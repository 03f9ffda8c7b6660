#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/library/SvgGeometry.h"

namespace rt::svg {

struct Color {
    std::uint32_t rgb = 0;  // 0xRRGGBB
    double alpha = 1;
    bool operator==(const Color&) const = default;
};

// "#rgb", "#rrggbb", "rgb(r, g, b)" with numbers or percentages, and the basic colour keywords.
Color parseColor(std::string_view text);

struct GradientStop {
    double offset = 0;  // 0..1, never below the previous stop's
    Color color;
    bool operator==(const GradientStop&) const = default;
};

// A gradient as it applies to one shape: its geometry lives in gradient space, and `matrix` maps that
// space into the shape's own coordinates (bounding-box units and gradientTransform already folded in).
struct Gradient {
    enum class Kind { Linear, Radial };
    Kind kind = Kind::Linear;
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;        // linear
    double cx = 0.5, cy = 0.5, r = 0.5, fx = 0.5, fy = 0.5;  // radial
    std::vector<GradientStop> stops;
    Affine matrix;
};

struct Paint {
    enum class Kind { None, Solid, Gradient };
    Kind kind = Kind::None;
    Color color;               // Solid
    std::string gradientId;    // Gradient, before it is resolved against the document's defs
    // Gradient, resolved for one shape. Held apart: a parsed screen holds tens of thousands of paints, nearly
    // all of them plain colours.
    std::shared_ptr<const Gradient> gradient;
    bool isNone() const { return kind == Kind::None; }
};

// "none", a colour, or "url(#id)" with an optional fallback colour.
Paint parsePaint(std::string_view text);

// Stroke ends and joins and fill rules as the display tree's Graphics names them (LineCap::None is butt).
using rt::FillRule;
using rt::LineCap;
using rt::LineJoin;

// The presentation properties an element inherits from its groups.
struct InheritedStyle {
    Paint fill = [] { Paint p; p.kind = Paint::Kind::Solid; return p; }();  // black, as SVG says
    double fillOpacity = 1;
    FillRule fillRule = FillRule::NonZero;
    Paint stroke;
    double strokeOpacity = 1;
    double strokeWidth = 1;
    LineCap lineCap = LineCap::None;
    LineJoin lineJoin = LineJoin::Miter;
    double miterLimit = 4;
    bool visible = true;
    std::string fontFamily;
    double fontSize = 16;
    std::string fontWeight;
    std::string textAnchor = "start";
};

// What one element says about itself: its own presentation attributes and style="" declarations.
struct ElementStyle {
    double opacity = 1;
    bool displayNone = false;
    std::optional<bool> visible;  // set when the element names visibility itself
};

// Applies one presentation property ("fill", "stroke-width", ...); false for properties outside our
// subset, which callers ignore. A bad value throws SyntaxError.
bool applyProperty(std::string_view name, std::string_view value, InheritedStyle& inherited, ElementStyle& own);

// Splits a style attribute "fill: red; stroke-width: 4" into its declarations, applying each.
void applyStyleAttribute(std::string_view style, InheritedStyle& inherited, ElementStyle& own);

}  // namespace rt::svg
