#pragma once
#include <string_view>
#include <vector>

#include "runtime/library/SvgGeometry.h"

namespace rt::svg {

// Every SVG outline reduces to these four: quadratic curves and arcs become cubics.
struct PathCommand {
    enum class Op { Move, Line, Cubic, Close };
    Op op = Op::Move;
    // Move/Line: p[0]. Cubic: control points p[0], p[1], end p[2].
    Point p[3];
    bool operator==(const PathCommand&) const = default;
};

using Path = std::vector<PathCommand>;

// Path data in absolute coordinates; every command of SVG 1.1, relative or absolute.
Path parsePathData(std::string_view data);

Path rectPath(double x, double y, double width, double height, double rx, double ry);
Path ellipsePath(double cx, double cy, double rx, double ry);
// "x,y x,y ..." of polyline and polygon; polygons close.
Path polyPath(std::string_view points, bool close);

Path transformed(const Path& path, const Affine& m);
// The tight box of the outline (curve extremes, not control points); Rect::empty() for an empty path.
Rect bounds(const Path& path);

}  // namespace rt::svg
