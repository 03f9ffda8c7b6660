/*
 * Builds and combines affine matrices and colour transforms. The gradient builders map a fixed
 * square centred on the origin onto the wanted box, line or ellipse, so each puts the centre in
 * tx, ty and the scaling and turning in the other four terms. Colour channels are worked out in
 * 0..255 and clamped only when a transform is applied, not when two are joined.
 */
#include "runtime/display/Geometry.h"

namespace rt {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kGradientHalf = 819.2;  // half the side of the unit gradient square

// Written as v > 0 because a comparison with NaN is false.
double clamp01(double v) { return v > 0 ? (v > 1 ? 1 : v) : 0; }  // NaN gives 0
}  // namespace

Matrix Matrix::rotationDegrees(double deg) {
    // Exact values on the quarter turns keep right angles free of rounding noise.
    double r = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270 here and still meets the exact case
    // below.
    if (r < 0) r += 360;
    double s, c;
    if (r == 0) { s = 0; c = 1; }
    else if (r == 90) { s = 1; c = 0; }
    else if (r == 180) { s = 0; c = -1; }
    else if (r == 270) { s = -1; c = 0; }
    else { s = std::sin(deg * kPi / 180); c = std::cos(deg * kPi / 180); }
    return {c, s, -s, c, 0, 0};
}

Matrix Matrix::gradientBox(double width, double height, double radians, double left, double top) {
    double sx = width / (2 * kGradientHalf), sy = height / (2 * kGradientHalf);
    double cs = std::cos(radians), sn = std::sin(radians);
    // With width 100, sx is 100 / 1638.4, so the square's edge at 819.2 lands 50 from the centre.
    // The turn is about the centre of the box, not its corner.
    return {cs * sx, sn * sx, -sn * sy, cs * sy, left + width / 2, top + height / 2};
}

Matrix Matrix::linearGradient(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    double len = std::hypot(dx, dy);
    // Avoids 0 / 0 when both ends coincide: cs and sn become 0 and every point maps to (x1, y1).
    if (len == 0) len = 1e-9;
    double s = len / (2 * kGradientHalf);
    double cs = dx / len, sn = dy / len;
    return {cs * s, sn * s, -sn * s, cs * s, (x1 + x2) / 2, (y1 + y2) / 2};
}

Matrix Matrix::radialGradient(double cx, double cy, double rx, double ry) {
    return {rx / kGradientHalf, 0, 0, ry / kGradientHalf, cx, cy};
}

Matrix Matrix::inverted() const {
    double det = determinant();
    // A matrix that flattens the plane has no inverse; this result sends every point to (-tx, -ty)
    // instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect Matrix::apply(const Rect& r) const {
    // An empty rectangle has negative size, and transforming its corners would turn it into a real
    // box.
    if (r.isEmpty()) return r;
    Rect out = Rect::empty();
    for (Point p : {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())})
        out.add(p.x, p.y);
    return out;
}

ColorTransform ColorTransform::tint(uint32_t rgb) {
    ColorTransform t;
    // Zero multipliers drop the source colour and leave just the offsets; alphaMultiplier stays 1.
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0;
    t.redOffset = (rgb >> 16) & 0xFF;
    t.greenOffset = (rgb >> 8) & 0xFF;
    t.blueOffset = rgb & 0xFF;
    return t;
}

ColorTransform ColorTransform::concat(const ColorTransform& in) const {
    ColorTransform o;
    o.redMultiplier = redMultiplier * in.redMultiplier;
    o.greenMultiplier = greenMultiplier * in.greenMultiplier;
    o.blueMultiplier = blueMultiplier * in.blueMultiplier;
    o.alphaMultiplier = alphaMultiplier * in.alphaMultiplier;
    // Expands m * (in.m * v + in.o) + o, so the inner offset is scaled too: an inner offset of 100
    // under a multiplier of 0.5 adds 50.
    o.redOffset = redOffset + redMultiplier * in.redOffset;
    o.greenOffset = greenOffset + greenMultiplier * in.greenOffset;
    o.blueOffset = blueOffset + blueMultiplier * in.blueOffset;
    o.alphaOffset = alphaOffset + alphaMultiplier * in.alphaOffset;
    return o;
}

void ColorTransform::apply(uint32_t rgb, double alpha, double& r, double& g, double& b, double& a) const {
    // For example, channel 100 with multiplier 2 and offset 20 gives 220 / 255, while channel 200
    // would give 420 and is clamped to 1.
    r = clamp01((((rgb >> 16) & 0xFF) * redMultiplier + redOffset) / 255.0);
    g = clamp01((((rgb >> 8) & 0xFF) * greenMultiplier + greenOffset) / 255.0);
    b = clamp01(((rgb & 0xFF) * blueMultiplier + blueOffset) / 255.0);
    a = clamp01((alpha * 255.0 * alphaMultiplier + alphaOffset) / 255.0);
}

uint32_t ColorTransform::apply(uint32_t argb) const {
    double r, g, b, a;
    apply(argb & 0xFFFFFF, ((argb >> 24) & 0xFF) / 255.0, r, g, b, a);
    // The channels are already within 0..1, so each rounds to 0..255 and cannot spill into its
    // neighbour when shifted.
    auto byte = [](double v) { return uint32_t(std::lround(v * 255)); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace rt
