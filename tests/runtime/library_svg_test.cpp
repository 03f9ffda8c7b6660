/*
 * Checks the parsers that turn SVG attribute text into geometry and paint. Path data of every kind
 * is expected to come out as moves, lines, cubics and closes in absolute coordinates, so the tests
 * compare against short command lists built by the helpers below. Arcs are judged by the box they
 * cover, transforms by where they send a point, and colours by their packed RGB value. Malformed
 * text must end in a SyntaxError rather than in a partial result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/library/SvgGeometry.h"
#include "runtime/library/SvgPaint.h"
#include "runtime/library/SvgPath.h"

using namespace rt::svg;
using Op = PathCommand::Op;

namespace {

PathCommand move(double x, double y) { return {Op::Move, {{x, y}}}; }
PathCommand line(double x, double y) { return {Op::Line, {{x, y}}}; }
// The two control points come first and the end point last, so the end of a cubic is p[2].
PathCommand cubic(double ax, double ay, double bx, double by, double x, double y) {
    return {Op::Cubic, {{ax, ay}, {bx, by}, {x, y}}};
}
PathCommand close() { return {Op::Close, {}}; }

// ASSERT on the size, because the loop indexes both paths by the first one's length. It leaves
// just this helper, so the caller goes on to its next case.
void expectPathNear(const Path& actual, const Path& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].op, expected[i].op) << what << " command " << i;
        // Compares just the points a command uses: three for a cubic, none for a close, one for a
        // move or line.
        int points = actual[i].op == Op::Cubic ? 3 : actual[i].op == Op::Close ? 0 : 1;
        for (int k = 0; k < points; ++k) {
            EXPECT_NEAR(actual[i].p[k].x, expected[i].p[k].x, 1e-9) << what << " command " << i << " point " << k;
            EXPECT_NEAR(actual[i].p[k].y, expected[i].p[k].y, 1e-9) << what << " command " << i << " point " << k;
        }
    }
}

}  // namespace

TEST(SvgPathData, ParsesEveryCommandRelativeAndAbsolute) {
    struct Case {
        const char* data;
        Path expected;
    };
    // S mirrors the last control: (3, 4) about (5, 6) gives (7, 8). Q becomes a cubic whose
    // controls lie two thirds of the way to its single control: from (0, 0) and (30, 30) towards
    // (30, 0) these are (20, 0) and (30, 10). T mirrors that single control to (30, 60) first,
    // which leads to (30, 50) and (40, 60).
    const Case cases[] = {
        {"M10 20 L30 40", {move(10, 20), line(30, 40)}},
        {"m10 20 l5 5 h10 v-5 z", {move(10, 20), line(15, 25), line(25, 25), line(25, 20), close()}},
        {"M0 0 H5 V7", {move(0, 0), line(5, 0), line(5, 7)}},
        // Pairs after a move are lines, relative after a relative move.
        {"M0 0 10 10", {move(0, 0), line(10, 10)}},
        {"m1 1 2 2", {move(1, 1), line(3, 3)}},
        // Numbers that touch: signs and second decimal points start new numbers; exponents.
        {"M10-5.5.5.5", {move(10, -5.5), line(0.5, 0.5)}},
        {"M0,0 1e1,2E-1", {move(0, 0), line(10, 0.2)}},
        {"M0 0C1 2 3 4 5 6S9 10 11 12", {move(0, 0), cubic(1, 2, 3, 4, 5, 6), cubic(7, 8, 9, 10, 11, 12)}},
        {"M0 0c1 2 3 4 5 6s4 4 6 6", {move(0, 0), cubic(1, 2, 3, 4, 5, 6), cubic(7, 8, 9, 10, 11, 12)}},
        // S without a cubic before it takes the current point as first control.
        {"M1 1S2 2 3 3", {move(1, 1), cubic(1, 1, 2, 2, 3, 3)}},
        {"M0 0Q30 0 30 30", {move(0, 0), cubic(20, 0, 30, 10, 30, 30)}},
        {"M0 0Q30 0 30 30T60 60",
         {move(0, 0), cubic(20, 0, 30, 10, 30, 30), cubic(30, 50, 40, 60, 60, 60)}},
        {"M0 0q30 0 30 30t30 30",
         {move(0, 0), cubic(20, 0, 30, 10, 30, 30), cubic(30, 50, 40, 60, 60, 60)}},
        // Drawing on after a close starts again from the closed subpath's start.
        {"M5 5 L9 9 Z L5 0", {move(5, 5), line(9, 9), close(), move(5, 5), line(5, 0)}},
        {"M5 5 L9 9 z m1 1 l1 0", {move(5, 5), line(9, 9), close(), move(6, 6), line(7, 6)}},
    };
    for (const Case& c : cases) expectPathNear(parsePathData(c.data), c.expected, c.data);
}

// The y axis points down, so a box that starts at -10 means the arc went over the top. The wrong
// sweep or large-arc flag would give another box with the same end points.
TEST(SvgPathData, ArcsBecomeCubicsOnTheRightSide) {
    struct Case {
        const char* data;
        Rect box;
    };
    // A half circle from (0,0) to (20,0): sweep 1 turns clockwise on screen, over the top.
    const Case cases[] = {
        {"M0 0 A10 10 0 0 1 20 0", {0, -10, 20, 10}},
        {"M0 0 A10 10 0 0 0 20 0", {0, 0, 20, 10}},
        {"M0 0a10 10 0 0120 0", {0, -10, 20, 10}},    // flags written without separators
        {"M0 0 A1 1 0 0 1 20 0", {0, -10, 20, 10}},   // radii too small grow to fit
        {"M0 0 A10 10 0 1 1 10 10", {0, -10, 20, 20}},  // three quarters, large arc
        {"M0 0 A20 10 90 0 1 0 40", {0, 0, 10, 40}},      // rotated ellipse, right half
    };
    for (const Case& c : cases) {
        Path path = parsePathData(c.data);
        Rect box = bounds(path);
        EXPECT_NEAR(box.x, c.box.x, 1e-6) << c.data;
        EXPECT_NEAR(box.y, c.box.y, 1e-6) << c.data;
        EXPECT_NEAR(box.width, c.box.width, 1e-6) << c.data;
        EXPECT_NEAR(box.height, c.box.height, 1e-6) << c.data;
        // Guards the back() on the next line, which must not be called on an empty path.
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back().op, Op::Cubic) << c.data;
    }
    // The arc's midpoint lies on the circle.
    Path half = parsePathData("M0 0 A10 10 0 0 1 20 0");
    // A move and two quarter circles. The first quarter ends at the middle of the arc, which is
    // why p[2] of command 1 is checked.
    ASSERT_EQ(half.size(), 3u);
    EXPECT_NEAR(half[1].p[2].x, 10, 1e-9);
    EXPECT_NEAR(half[1].p[2].y, -10, 1e-9);
    EXPECT_EQ(half[2].p[2], (Point{20, 0}));
}

TEST(SvgPathData, RefusesBrokenData) {
    // In order: no move at the start, an unknown letter, half a pair twice, a flag that is neither
    // 0 nor 1, numbers after a close, and a point without digits.
    for (const char* bad : {"L10 10", "M0 0 X5 5", "M0", "M0 0 L1", "M0 0 A1 1 0 2 1 5 5", "M0 0 Z 5 5", "M1 ."}) {
        EXPECT_THROW(parsePathData(bad), SyntaxError) << bad;
    }
}

TEST(SvgShapes, RoundedRectStaysInsideItsBoxAndClampsItsCorners) {
    // The corner radius of 30 is more than half the height of 40, yet the outline must not leave
    // the box.
    Rect box = bounds(rectPath(10, 20, 100, 40, 30, 30));
    EXPECT_NEAR(box.x, 10, 1e-9);
    EXPECT_NEAR(box.y, 20, 1e-9);
    EXPECT_NEAR(box.width, 100, 1e-9);
    EXPECT_NEAR(box.height, 40, 1e-9);
    // Radii larger than half a side are clamped, so the straight top edge has no length left.
    Path pill = rectPath(0, 0, 100, 40, 30, 30);
    // Half the width is 50, so the horizontal radius of 30 stays whole and the top edge runs from
    // 30 to 70.
    EXPECT_EQ(pill[0].p[0], (Point{30, 0}));
    EXPECT_EQ(pill[1].p[0], (Point{70, 0}));
    Path capsule = rectPath(0, 0, 40, 40, 50, 50);
    // Here the radius of 50 is cut to half the side, 20, so the top edge starts and ends at the
    // same point.
    EXPECT_EQ(capsule[0].p[0], capsule[1].p[0]);
    // A rect without width gives no commands at all.
    EXPECT_TRUE(rectPath(0, 0, 0, 10, 0, 0).empty());

    Rect circle = bounds(ellipsePath(5, 5, 10, 4));
    // The centre at 5 less the radius of 10; the height below is twice the radius of 4.
    EXPECT_NEAR(circle.x, -5, 1e-9);
    EXPECT_NEAR(circle.height, 8, 1e-9);
    EXPECT_EQ(polyPath("0,0 10,0 10,10", true).back().op, Op::Close);
    // Coordinates must come in pairs, and a left-over number is refused.
    EXPECT_THROW(polyPath("0,0 10", false), SyntaxError);
}

TEST(SvgTransform, ParsesTransformListsInOrder) {
    struct Case {
        const char* text;
        Point in, out;
    };
    // matrix(1 2 3 4 5 6) takes (1, 1) to (1 + 3 + 5, 2 + 4 + 6) = (9, 12). rotate(90 10 10) turns
    // about that centre: (20, 10) is (10, 0) from it, turns to (0, 10), and ends at (10, 20).
    // Blank text leaves points where they are.
    const Case cases[] = {
        {"translate(10,20)", {1, 1}, {11, 21}},
        {"translate(5)", {1, 1}, {6, 1}},
        {"scale(2)", {1, 1}, {2, 2}},
        {"scale(2 3)", {1, 1}, {2, 3}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"rotate(-90)", {1, 0}, {0, -1}},
        {"rotate(90 10 10)", {20, 10}, {10, 20}},
        {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
        {"skewX(45)", {0, 1}, {1, 1}},
        {"skewY(45)", {1, 0}, {1, 1}},
        // The rightmost transform applies first.
        {"translate(10) scale(2)", {1, 1}, {12, 2}},
        {"scale(2),translate(10)", {1, 1}, {22, 2}},
        {"  ", {3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        Point p = parseTransform(c.text).apply(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-9) << c.text;
        EXPECT_NEAR(p.y, c.out.y, 1e-9) << c.text;
    }
    // The expected matrix has plain zeros, whereas std::cos of a right angle in doubles gives
    // about 6e-17.
    EXPECT_EQ(parseTransform("rotate(90)"), (Affine{0, 1, -1, 0, 0, 0}));
    for (const char* bad : {"rotate(1,2)", "spin(3)", "translate(1", "matrix(1 2 3)", "translate 5"}) {
        EXPECT_THROW(parseTransform(bad), SyntaxError) << bad;
    }
}

TEST(SvgPaint, ParsesColoursAndPaints) {
    struct Case {
        const char* text;
        std::uint32_t rgb;
    };
    // Short hex doubles each digit, so f80 reads as FF8800. 50% of 255 is 127.5 and rounds up to
    // 128, or 0x80. Case and surrounding spaces don't matter.
    const Case cases[] = {
        {"#f80", 0xFF8800}, {"#2B2140", 0x2B2140}, {" #65bdda ", 0x65BDDA}, {"rgb(255, 0, 128)", 0xFF0080},
        {"rgb(100%,0%,50%)", 0xFF0080}, {"white", 0xFFFFFF}, {"Orange", 0xFFA500},
    };
    for (const Case& c : cases) EXPECT_EQ(parseColor(c.text).rgb, c.rgb) << c.text;
    for (const char* bad : {"#12345", "#ggg", "rgb(1,2)", "chartreuse-ish", ""}) {
        EXPECT_THROW(parseColor(bad), SyntaxError) << bad;
    }
    EXPECT_TRUE(parsePaint("none").isNone());
    Paint ref = parsePaint("url(#sky)");
    EXPECT_EQ(ref.kind, Paint::Kind::Gradient);
    // The paint holds just the id, since the parser is given no gradients to look it up in.
    EXPECT_EQ(ref.gradientId, "sky");
    // A reference must point into the same document.
    EXPECT_THROW(parsePaint("url(other.svg#sky)"), SyntaxError);
}

// Properties go to two places: s collects what children inherit, and own takes what concerns this
// element alone, such as opacity.
TEST(SvgPaint, StyleAttributeOverridesAndInherits) {
    InheritedStyle s;
    ElementStyle own;
    applyProperty("stroke", "#2B2140", s, own);
    applyStyleAttribute("fill: #FFC93C ; stroke-width:4px;stroke-linecap:round; opacity: 0.5; font-family: 'Mathlete Bulky'", s, own);
    EXPECT_EQ(s.fill.color.rgb, 0xFFC93Cu);
    // The style text doesn't mention stroke, so the earlier value stays.
    EXPECT_EQ(s.stroke.color.rgb, 0x2B2140u);
    EXPECT_EQ(s.strokeWidth, 4);
    EXPECT_EQ(s.lineCap, LineCap::Round);
    EXPECT_EQ(own.opacity, 0.5);
    // An unknown property is reported by the return value, while a known one with a bad value, or
    // a declaration without a colon, throws.
    EXPECT_FALSE(applyProperty("stroke-dashoffset", "3", s, own));
    EXPECT_THROW(applyStyleAttribute("stroke-linejoin: wobbly", s, own), SyntaxError);
    EXPECT_THROW(applyStyleAttribute("fill", s, own), SyntaxError);
}
