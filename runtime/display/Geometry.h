#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle; an empty one (width or height below 0) takes the size of what is added to it.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static Rect empty() { return {0, 0, -1, -1}; }
    bool isEmpty() const { return width < 0 || height < 0; }
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(double px, double py) const {
        return !isEmpty() && px >= x && py >= y && px <= right() && py <= bottom();
    }
    void add(double px, double py) {
        if (isEmpty()) { *this = {px, py, 0, 0}; return; }
        double l = std::min(x, px), t = std::min(y, py), r = std::max(right(), px), b = std::max(bottom(), py);
        *this = {l, t, r - l, b - t};
    }
    void add(const Rect& o) {
        if (o.isEmpty()) return;
        add(o.x, o.y);
        add(o.right(), o.bottom());
    }
    Rect inflated(double by) const {
        return isEmpty() ? *this : Rect{x - by, y - by, width + 2 * by, height + 2 * by};
    }
    Rect intersection(const Rect& o) const {
        if (isEmpty() || o.isEmpty()) return empty();
        double l = std::max(x, o.x), t = std::max(y, o.y), r = std::min(right(), o.right()),
               b = std::min(bottom(), o.bottom());
        if (r < l || b < t) return empty();
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rect&) const = default;
};

// An affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotationDegrees(double deg);
    // The box a gradient spans, as in the usual authoring tools: the unit gradient (-819.2..819.2) is scaled
    // to width x height, turned by `radians` and moved to (left, top).
    static Matrix gradientBox(double width, double height, double radians = 0, double left = 0, double top = 0);
    // A linear gradient running from (x1, y1) to (x2, y2).
    static Matrix linearGradient(double x1, double y1, double x2, double y2);
    // A radial gradient centred on (cx, cy) with radii rx, ry.
    static Matrix radialGradient(double cx, double cy, double rx, double ry);

    // this after other: (this * other)(p) = this(other(p)).
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point apply(Point p) const { return apply(p.x, p.y); }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const;
    bool isIdentity() const { return *this == Matrix{}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    bool operator==(const Matrix&) const = default;
};

// Colour multipliers and offsets (offsets in 0..255), applied to unpremultiplied channels.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // A colour transform that paints everything in one RGB colour, keeping alpha.
    static ColorTransform tint(uint32_t rgb);

    // this applied after inner.
    ColorTransform concat(const ColorTransform& inner) const;
    // Applies to a 0xAARRGGBB colour.
    uint32_t apply(uint32_t argb) const;
    // Applies to an RGB colour with a separate alpha in 0..1; results in 0..1.
    void apply(uint32_t rgb, double alpha, double& r, double& g, double& b, double& a) const;
    bool isIdentity() const { return *this == ColorTransform{}; }
    // Only the alpha multiplier differs from identity.
    bool isAlphaOnly() const {
        ColorTransform t = *this;
        t.alphaMultiplier = 1;
        return t.isIdentity();
    }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
