// Outlined fills: a fill whose edge its outline hides is drawn faster, and every outlined fill comes out exactly
// as Cairo draws an antialiased fill with its outline on top.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/display/RenderContext.h"

namespace {

using rt::LineCap;
using rt::LineJoin;
using rt::Matrix;

// The number of values in p follows the kind: two for Move and Line, six for Cubic (both control
// points, then the end point) and none for Close. The drawing loops index p without checking its
// size, so each command has to carry its full count.
struct Cmd {
    enum Kind { Move, Line, Cubic, Close } kind;
    std::vector<double> p;
};

// The case table below fills this struct by position, so a field added in the middle or a changed
// order would shift the values of its rows.
struct Outlined {
    std::string name;
    std::vector<Cmd> path;
    uint32_t fill = 0xE8A33C;
    double fillAlpha = 1;
    // In the units of the path, before the matrix scales it: width 4 under a scale of 0.5 is 2
    // pixels on the canvas.
    double width = 4;
    uint32_t line = 0x2A2A40;
    double lineAlpha = 1;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    // Paths are built around (0, 0); this moves them to the middle of the 120 pixel canvas.
    Matrix matrix = Matrix::translation(60, 60);
    rt::ColorTransform color;
    bool gradient = false;
};

constexpr int kSide = 120;
// Distance of a cubic's control point from the end of a quarter circle, as a share of the radius:
// radius 10 gives about 5.52.
constexpr double kKappa = 0.5522847498307936;

// Owns a surface and its context, and destroys the context first. The opaque background gives
// every partly covered edge pixel something to blend with, so a difference in coverage shows up in
// the bytes.
struct Canvas {
    Canvas() : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide)), cr(rt::createDrawingContext(surface)) {
        cairo_set_source_rgb(cr, 0.4, 0.74, 0.85);
        cairo_paint(cr);
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, 1, 0, 0, 1, 0, 0);
        cairo_set_matrix(cr, &cm);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Cairo may still hold back drawing, hence the flush before the bytes are read directly. The
    // pointer belongs to the surface and is valid only as long as this canvas lives.
    const unsigned char* pixels() {
        cairo_surface_flush(surface);
        return cairo_image_surface_get_data(surface);
    }
    // Declared before cr because members are initialised in this order and cr is created from it.
    cairo_surface_t* surface;
    cairo_t* cr;
};

// Replaces the context's matrix instead of multiplying onto it, so whatever was set before has no
// effect.
void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

void drawWithGraphics(Canvas& canvas, const Outlined& s) {
    rt::Graphics g;
    // The second colour, its alpha of 1 and the gradient box are repeated in drawReference; a
    // change here has to be made there too.
    if (s.gradient)
        g.beginGradientFill(rt::GradientType::Linear, {s.fill, 0x3366CC}, {s.fillAlpha, 1}, {0, 255},
                            Matrix::gradientBox(60, 60, 0.5, -30, -30));
    else
        g.beginFill(s.fill, s.fillAlpha);
    g.lineStyle(s.width, s.line, s.lineAlpha, s.cap, s.join);
    for (const Cmd& c : s.path) {
        switch (c.kind) {
        case Cmd::Move: g.moveTo(c.p[0], c.p[1]); break;
        case Cmd::Line: g.lineTo(c.p[0], c.p[1]); break;
        case Cmd::Cubic: g.cubicCurveTo(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]); break;
        case Cmd::Close: g.closePath(); break;
        }
    }
    g.endFill();
    rt::RenderContext ctx;
    ctx.cr = canvas.cr;
    ctx.matrix = s.matrix;
    ctx.color = s.color;
    // The transform is handed over twice, in ctx.matrix and in the Cairo context, and both must be
    // the same.
    setMatrix(canvas.cr, s.matrix);
    g.draw(ctx);
}

// What the drawing must look like: Cairo's antialiased fill, the outline drawn over it.
void drawReference(Canvas& canvas, const Outlined& s) {
    cairo_t* cr = canvas.cr;
    setMatrix(cr, s.matrix);
    // A lambda because the path is needed twice: cairo_fill clears the current path, so it is
    // built again before the stroke.
    auto path = [&] {
        cairo_new_path(cr);
        for (const Cmd& c : s.path) {
            switch (c.kind) {
            case Cmd::Move: cairo_move_to(cr, c.p[0], c.p[1]); break;
            case Cmd::Line: cairo_line_to(cr, c.p[0], c.p[1]); break;
            case Cmd::Cubic: cairo_curve_to(cr, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]); break;
            case Cmd::Close: cairo_close_path(cr); break;
            }
        }
    };
    double r, g, b, a;
    path();
    // Areas enclosed twice stay empty. The random polygons below cross themselves, so the result
    // depends on this rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* gradient = nullptr;
    if (s.gradient) {
        // The same gradient as Graphics makes of it.
        gradient = cairo_pattern_create_linear(-819.2, 0, 819.2, 0);
        s.color.apply(s.fill, s.fillAlpha, r, g, b, a);
        cairo_pattern_add_color_stop_rgba(gradient, 0, r, g, b, a);
        s.color.apply(0x3366CC, 1, r, g, b, a);
        cairo_pattern_add_color_stop_rgba(gradient, 1, r, g, b, a);
        // A Cairo pattern matrix leads from the shape's space to the pattern's, the opposite way
        // to the gradient box, hence the inverse.
        Matrix inv = Matrix::gradientBox(60, 60, 0.5, -30, -30).inverted();
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
        cairo_pattern_set_matrix(gradient, &cm);
        cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, gradient);
    } else {
        s.color.apply(s.fill, s.fillAlpha, r, g, b, a);
        cairo_set_source_rgba(cr, r, g, b, a);
    }
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so only the one taken at creation is
    // given up here.
    if (gradient) cairo_pattern_destroy(gradient);
    path();
    // The stroke is made under the shape's matrix, so a stretched shape gets an outline of uneven
    // thickness.
    cairo_set_line_width(cr, s.width);
    cairo_set_line_cap(cr, s.cap == LineCap::Round ? CAIRO_LINE_CAP_ROUND
                           : s.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                      : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, s.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                            : s.join == LineJoin::Miter ? CAIRO_LINE_JOIN_MITER
                                                        : CAIRO_LINE_JOIN_BEVEL);
    // A mitre is cut to a bevel where it would be longer than 3 line widths, which means at angles
    // under about 39 degrees. The points of star(5, true) are about 13 degrees wide and so are
    // bevelled.
    cairo_set_miter_limit(cr, 3);
    s.color.apply(s.line, s.lineAlpha, r, g, b, a);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_stroke(cr);
}

// Bytes that differ between the drawing and its reference.
long differingBytes(const Outlined& s) {
    Canvas drawn, expected;
    drawWithGraphics(drawn, s);
    drawReference(expected, s);
    const unsigned char* p = drawn.pixels();
    const unsigned char* q = expected.pixels();
    long n = 0;
    // Both surfaces have the same format and size and so the same stride: 480 bytes by 120 rows.
    // There is no tolerance, and one wrong pixel can count up to four times.
    for (long i = 0; i < long(cairo_image_surface_get_stride(drawn.surface)) * kSide; ++i) n += p[i] != q[i];
    return n;
}

// Centred on (0, 0). roundRect(60, 40, 10) starts at (-20, -20), runs to (20, -20) and bends to
// (30, -10). With a radius above half a side, the straight parts of that side run backwards.
std::vector<Cmd> roundRect(double w, double h, double r) {
    double x = -w / 2, y = -h / 2, k = r * kKappa, R = x + w, B = y + h;
    return {{Cmd::Move, {x + r, y}},
            {Cmd::Line, {R - r, y}},
            {Cmd::Cubic, {R - r + k, y, R, y + r - k, R, y + r}},
            {Cmd::Line, {R, B - r}},
            {Cmd::Cubic, {R, B - r + k, R - r + k, B, R - r, B}},
            {Cmd::Line, {x + r, B}},
            {Cmd::Cubic, {x + r - k, B, x, B - r + k, x, B - r}},
            {Cmd::Line, {x, y + r}},
            {Cmd::Cubic, {x, y + r - k, x + r - k, y, x + r, y}},
            {Cmd::Close, {}}};
}

std::vector<Cmd> ellipse(double rx, double ry) {
    double kx = rx * kKappa, ky = ry * kKappa;
    return {{Cmd::Move, {rx, 0}},
            {Cmd::Cubic, {rx, ky, kx, ry, 0, ry}},
            {Cmd::Cubic, {-kx, ry, -rx, ky, -rx, 0}},
            {Cmd::Cubic, {-rx, -ky, -kx, -ry, 0, -ry}},
            {Cmd::Cubic, {kx, -ry, rx, -ky, rx, 0}},
            {Cmd::Close, {}}};
}

// A star with sharp points (inner: the radius between them), ending where it began.
std::vector<Cmd> star(double inner, bool close) {
    std::vector<Cmd> path{{Cmd::Move, {30, 0}}};
    // Steps of 36 degrees: odd ones lie on the inner radius, even ones on 30. Step 10 is a full
    // turn and meets the start to within rounding.
    for (int i = 1; i <= 10; ++i) {
        double a = i * M_PI / 5, r = i % 2 ? inner : 30;
        path.push_back({Cmd::Line, {r * std::cos(a), r * std::sin(a)}});
    }
    if (close) path.push_back({Cmd::Close, {}});
    return path;
}

// A square ending at the corner where it began.
std::vector<Cmd> square(bool close) {
    std::vector<Cmd> path{{Cmd::Move, {-25, -25}}, {Cmd::Line, {25, -25}}, {Cmd::Line, {25, 25}},
                          {Cmd::Line, {-25, 25}}, {Cmd::Line, {-25, -25}}};
    // Without Close the corner has two line ends instead of a join. Round caps cover it, while
    // butt caps leave its outer quarter bare.
    if (close) path.push_back({Cmd::Close, {}});
    return path;
}

// The odd fractions keep the centre off whole pixels, so edges cut through pixels even without a
// turn.
Matrix turned(double degrees, double sx = 1, double sy = 1) {
    return Matrix::translation(60.3, 59.6) * Matrix::rotationDegrees(degrees) * Matrix::scaling(sx, sy);
}

// Every kind of outlined fill, those whose edge the outline hides and those it cannot: drawn wrongly without
// antialiasing, each of the latter shows a jagged edge somewhere.
TEST(DisplayOutline, OutlinedFillsLookAsAnAntialiasedFillWithItsOutlineOnTop) {
    rt::ColorTransform halfTint;
    halfTint.redMultiplier = 0.5;
    // A fractional offset, so that the tinted blue falls between two whole colour levels.
    halfTint.blueOffset = 17.7;
    rt::ColorTransform faded;
    // Fades the outline as well as the fill, so the fill's edge shows through the line.
    faded.alphaMultiplier = 0.6;
    // Some rows turn on their numbers. "outline shrunk thin" is 4 * 0.5 = 2 pixels thick where it
    // is thinnest. The tips of ellipse(30, 5) have a radius of 25 / 30, about 0.83, far less than
    // half of the outline's 10.
    std::vector<Outlined> cases = {
        {"round rectangle, turned", roundRect(60, 40, 10), 0xE8A33C, 1, 3, 0x2A2A40, 1, LineCap::Round, LineJoin::Round, turned(30)},
        {"ellipse, stretched", ellipse(30, 18), 0x7CC24E, 1, 4, 0x2E5E1E, 1, LineCap::Round, LineJoin::Round, turned(-20, 1.4, 0.8)},
        {"sharp corners", star(6, true), 0xF2D03B, 1, 5, 0x333333, 1, LineCap::Round, LineJoin::Round, turned(7)},
        {"back at its start, round caps", square(false), 0xF2D03B, 1, 9, 0x333333, 1, LineCap::Round, LineJoin::Round, turned(7)},
        {"half transparent fill", roundRect(60, 40, 10), 0xE8A33C, 0.5, 4, 0x2A2A40, 1, LineCap::Round, LineJoin::Round, turned(12)},
        {"back at its start, butt caps", square(false), 0xF2D03B, 1, 9, 0x333333, 1, LineCap::None, LineJoin::Round, turned(7)},
        {"open", {{Cmd::Move, {-30, 20}}, {Cmd::Cubic, {-20, -40, 20, -40, 30, 20}}}, 0xE8A33C, 1, 4, 0x2A2A40, 1, LineCap::Round, LineJoin::Round, turned(10)},
        {"thin outline", roundRect(60, 40, 10), 0xE8A33C, 1, 2, 0x2A2A40, 1, LineCap::Round, LineJoin::Round, turned(30)},
        {"outline shrunk thin", roundRect(60, 40, 10), 0xE8A33C, 1, 4, 0x2A2A40, 1, LineCap::Round, LineJoin::Round, turned(30, 1, 0.5)},
        {"half transparent outline", roundRect(60, 40, 10), 0xE8A33C, 1, 4, 0x2A2A40, 0.5, LineCap::Round, LineJoin::Round, turned(30)},
        {"points sharper than a mitre", star(5, true), 0xF2D03B, 1, 5, 0x333333, 1, LineCap::Round, LineJoin::Miter, turned(3)},
        {"bend tighter than the outline", ellipse(30, 5), 0xE8A33C, 1, 10, 0x2A2A40, 1, LineCap::Round, LineJoin::Round, turned(21)},
        {"gradient fill", roundRect(60, 40, 10), 0xE8A33C, 1, 4, 0x2A2A40, 1, LineCap::Round, LineJoin::Round, turned(30), {}, true},
    };
    cases.push_back(cases[0]);
    cases.back().name = "tinted between levels";
    cases.back().color = halfTint;
    cases.push_back(cases[0]);
    cases.back().name = "faded";
    cases.back().color = faded;
    for (const Outlined& s : cases) EXPECT_EQ(differingBytes(s), 0) << s.name;
}

// Shapes of every size, turn and stretch with outlines from just wide enough to hide the edge to thick.
TEST(DisplayOutline, RandomOutlinedShapesLookAsAnAntialiasedFillWithItsOutlineOnTop) {
    // The fixed seed repeats the same shapes on each run with the same standard library. A draw
    // added or removed changes the shapes after it.
    std::mt19937 rng(11);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int i = 0; i < 300; ++i) {
        Outlined s;
        double sx = uniform(0.5, 2), sy = sx * uniform(0.6, 1.6);
        s.matrix = turned(uniform(0, 360), sx, sy);
        // Divided by the smaller scale, so the thinnest part of the outline is 2.8 to 8 pixels on
        // the canvas. With scales 0.5 and 0.8, 2.8 becomes 5.6, which is drawn 2.8 and 4.48 thick.
        s.width = uniform(2.8, 8) / std::min(sx, sy);
        s.fill = uint32_t(rng()) & 0xFFFFFF;
        // Every fourth shape is translucent. The kind of shape changes every third, so each kind
        // comes with both alphas.
        s.fillAlpha = i % 4 ? 1 : 0.6;
        if (i % 3 == 0) {
            double w = uniform(8, 60), h = uniform(8, 60);
            // The inner max keeps the upper end from dropping below the lower one. For a side of
            // 10 and width 8 both ends are 8, and the rectangle folds over itself.
            s.path = roundRect(w, h, uniform(s.width, std::max(s.width, std::min(w, h) / 2)));
        } else if (i % 3 == 1) {
            // The scales are at least 0.5 and 0.3, so the width is at most 8 / 0.3, about 26.7,
            // and the range stays below 30.
            s.path = ellipse(uniform(s.width, 30), uniform(s.width, 30));
        } else {
            s.path = {{Cmd::Move, {uniform(-30, 30), uniform(-30, 30)}}};
            // In this branch i % 6 is 2 or 5, which gives 5 or 8 lines and polygons of 6 or 9
            // corners.
            for (int k = 0, n = 3 + i % 6; k < n; ++k) s.path.push_back({Cmd::Line, {uniform(-30, 30), uniform(-30, 30)}});
            s.path.push_back({Cmd::Close, {}});
        }
        EXPECT_EQ(differingBytes(s), 0) << "shape " << i;
    }
}

}  // namespace
