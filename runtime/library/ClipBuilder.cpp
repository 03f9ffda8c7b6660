/*
 * Turns parsed outlines and text templates into drawing calls and text fields. drawItem() sets
 * fill and line style, replays the path and then closes both, so several items can share one
 * Graphics. TextBuilder::build() formats a field, gives it its text and only then places it, since
 * the position depends on the measured width and on the font's baseline. Baselines are measured
 * once for each face, size and weight and kept in the builder.
 */
#include "runtime/library/ClipBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <pango/pangocairo.h>

#include "runtime/display/Container.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/TextField.h"

namespace rt {

namespace {

void beginGradient(Graphics& g, const svg::Gradient& gradient) {
    std::vector<uint32_t> colors;
    std::vector<double> alphas, ratios;
    for (const svg::GradientStop& s : gradient.stops) {
        colors.push_back(s.color.rgb);
        alphas.push_back(s.color.alpha);
        // Graphics takes stop positions from 0 to 255, so an offset of 0.5 becomes 127.5.
        ratios.push_back(s.offset * 255);
    }
    const Matrix& space = gradient.matrix;
    if (gradient.kind == svg::Gradient::Kind::Linear) {
        g.beginGradientFill(GradientType::Linear, colors, alphas, ratios,
                            space * Matrix::linearGradient(gradient.x1, gradient.y1, gradient.x2, gradient.y2));
        return;
    }
    // The unit circle is turned so that its x axis runs towards the focus, where Graphics moves it.
    double dx = gradient.fx - gradient.cx, dy = gradient.fy - gradient.cy;
    // A radius of zero would divide by zero in the next step.
    double r = std::max(gradient.r, 1e-9);
    // The focus distance is a share of the radius, held below 1 so that the focus stays inside the
    // circle. With the centre at (0, 0), r 100 and the focus at (30, 40), the distance is 50,
    // focal is 0.5 and the angle is about 53.1 degrees.
    double focal = std::min(std::hypot(dx, dy) / r, 0.99);
    double angle = std::atan2(dy, dx) * 180 / 3.14159265358979323846;
    Matrix unit = Matrix::translation(gradient.cx, gradient.cy) * Matrix::rotationDegrees(angle) *
                  Matrix::radialGradient(0, 0, r, r);
    g.beginGradientFill(GradientType::Radial, colors, alphas, ratios, space * unit, focal);
}

}  // namespace

void drawItem(Graphics& g, const svg::DrawItem& item) {
    g.setFillRule(item.fillRule);
    if (item.fill.kind == svg::Paint::Kind::Solid) g.beginFill(item.fill.color.rgb, item.fill.color.alpha);
    else if (item.fill.gradient) beginGradient(g, *item.fill.gradient);
    // Without a solid stroke of some width, the call without arguments keeps an earlier item's
    // line style from being used here.
    if (item.stroke.kind == svg::Paint::Kind::Solid && item.strokeWidth > 0) {
        g.lineStyle(item.strokeWidth, item.stroke.color.rgb, item.stroke.color.alpha, item.lineCap, item.lineJoin,
                    item.miterLimit);
    } else {
        g.lineStyle();
    }
    for (const svg::PathCommand& c : item.path) {
        switch (c.op) {
            case svg::PathCommand::Op::Move: g.moveTo(c.p[0].x, c.p[0].y); break;
            case svg::PathCommand::Op::Line: g.lineTo(c.p[0].x, c.p[0].y); break;
            case svg::PathCommand::Op::Cubic:
                g.cubicCurveTo(c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
                break;
            case svg::PathCommand::Op::Close: g.closePath(); break;
        }
    }
    g.endFill();
    g.lineStyle();
}

DisplayObjectPtr TextBuilder::build(const svg::NodeTemplate& node) {
    const svg::TextTemplate& t = node.text;
    if (!fonts_) {
        if (node.name.empty()) return nullptr;
        return std::make_shared<Container>();
    }
    auto field = std::make_shared<TextField>(*fonts_, t.unicode ? TextField::Kind::Unicode : TextField::Kind::Plain);
    // Starts from the field's own format, so a template without a font keeps the field's default.
    TextFormat format = field->format();
    if (!t.font.empty()) format.font = t.font;
    format.size = t.size;
    format.color = t.color.rgb;
    format.bold = t.bold;
    format.align = t.align == svg::TextAlign::Center ? TextAlign::Center
                   : t.align == svg::TextAlign::Right ? TextAlign::Right
                                                       : TextAlign::Left;
    field->setFormat(format);
    field->setSelectable(false);
    // A label (a clock numeral) is part of the picture: presses go to what it is drawn on.
    if (node.name.empty()) field->setMouseEnabled(false);
    // The format takes the colour without its alpha, so the alpha goes on the field.
    // ClipLibrary::build() later multiplies the element's opacity into it.
    if (t.color.alpha < 1) field->setAlpha(t.color.alpha);

    constexpr double g = TextField::kGutter;
    double x = t.anchor.x;
    if (t.boxWidth > 0) {
        // A box of its own width: one line high, for whatever text code puts in later.
        field->setText("Ag");
        field->setWidth(t.boxWidth);
        field->setHeight(field->textHeight() + 2 * g);
        // Comes after the height is taken from the sample, so an empty text still gets a box one
        // line high.
        field->setText(t.text);
        if (t.align == svg::TextAlign::Center) x -= t.boxWidth / 2;
        else if (t.align == svg::TextAlign::Right) x -= t.boxWidth;
    } else {
        // The box follows the text and keeps its anchor edge (or middle) when the text changes.
        field->setAutoSize(t.align == svg::TextAlign::Center ? AutoSize::Center
                           : t.align == svg::TextAlign::Right ? AutoSize::Right
                                                               : AutoSize::Left);
        field->setText(t.text);
        // Read after the text is set, as the box follows it. Taking a gutter of 2 and a width of
        // 54, the box starts 27 left of the anchor when centred, 52 when right-aligned and 2 when
        // left-aligned; in the last two cases the text's edge, not the box's, meets the anchor.
        double w = field->width();
        if (t.align == svg::TextAlign::Center) x -= w / 2;
        else if (t.align == svg::TextAlign::Right) x -= w - g;
        else x -= g;
    }
    // With the anchor at y 100, a gutter of 2 and a baseline of 12, the box top lands at 86.
    field->setPosition(x, t.anchor.y - g - baseline(format.font, format.size, format.bold));
    return field;
}

// Needs fonts_ to be set; build() returns early without it.
double TextBuilder::baseline(const std::string& font, double size, bool bold) {
    auto key = std::make_tuple(font, size, bold);
    auto found = baselines_.find(key);
    if (found != baselines_.end()) return found->second;
    PangoContext* context = fonts_->createContext();
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = fonts_->describe(font, size, bold, false);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, "0", -1);
    // Pango measures in 1/1024 units, so 12288 becomes 12.
    double value = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    pango_font_description_free(desc);
    g_object_unref(layout);
    g_object_unref(context);
    baselines_.emplace(key, value);
    return value;
}

}  // namespace rt
