/*
 * Builds outlines as lists of move, line, cubic and close commands, and maps or measures them. The
 * path data, rectangle, ellipse and point list functions feed a PathBuilder, which tracks the
 * current point and the open subpath, and then take its result. Quadratic curves and elliptical
 * arcs are converted to cubics on the way in, so transformed and bounds need to handle only those
 * four commands.
 */
#include "runtime/library/SvgPath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace rt::svg {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Control-point distance of a quarter circle drawn as one cubic.
constexpr double kQuarter = 0.5522847498307936;

// Collects commands while keeping two rules: a line or cubic always belongs to a subpath begun by
// a move, and a close is written only for an open subpath. Callers use current() to resolve
// relative coordinates and call take() last, since it moves the path out.
class PathBuilder {
public:
    void moveTo(Point p) {
        path_.push_back({PathCommand::Op::Move, {p}});
        current_ = start_ = p;
        open_ = true;
    }
    void lineTo(Point p) {
        ensureOpen();
        path_.push_back({PathCommand::Op::Line, {p}});
        current_ = p;
    }
    void cubicTo(Point c1, Point c2, Point p) {
        ensureOpen();
        path_.push_back({PathCommand::Op::Cubic, {c1, c2, p}});
        current_ = p;
    }
    void close() {
        // A repeated close adds nothing, so "M0 0L5 0ZZ" holds a single Close.
        if (!open_) return;
        path_.push_back({PathCommand::Op::Close, {}});
        // After a close the pen is back at the subpath's start, which is where a following
        // relative command counts from.
        current_ = start_;
        open_ = false;
    }
    Point current() const { return current_; }
    Path take() { return std::move(path_); }

private:
    // Drawing after a close starts a new subpath at the closed one's start.
    void ensureOpen() {
        // Writes an explicit Move after a Close, which bounds relies on when it finds the start
        // point of a cubic.
        if (!open_) moveTo(current_);
    }
    Path path_;
    Point current_, start_;
    bool open_ = false;
};

// Endpoint arc to cubics, after the SVG implementation notes (centre parameterisation).
void arcTo(PathBuilder& b, double rx, double ry, double xAxisRotation, bool largeArc, bool sweep, Point to) {
    Point from = b.current();
    // An arc that ends where it starts draws nothing; leaving here also avoids a zero denominator
    // in the centre formula below.
    if (from == to) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        b.lineTo(to);
        return;
    }
    double phi = xAxisRotation * kPi / 180;
    double cphi = std::cos(phi), sphi = std::sin(phi);
    double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    // Half the chord, turned into the ellipse's own axes; in this frame the two end points are
    // (x1, y1) and (-x1, -y1).
    double x1 = cphi * dx + sphi * dy;
    double y1 = -sphi * dx + cphi * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the radii are too small to span the end points, so both grow by the same factor.
    // From (0,0) to (10,0) with radii 2, x1 is -5, lambda 25/4 = 6.25 and s 2.5, giving radii of 5
    // and a half circle.
    if (lambda > 1) {
        double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After the scaling above, num should be zero but rounding can leave it slightly negative; max
    // keeps sqrt from returning NaN.
    double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
    // Two ellipses of this size pass through both points; the sign of coef picks the centre that
    // fits the two flags.
    if (largeArc == sweep) coef = -coef;
    double cx1 = coef * rx * y1 / ry;
    double cy1 = -coef * ry * x1 / rx;
    double cx = cphi * cx1 - sphi * cy1 + (from.x + to.x) / 2;
    double cy = sphi * cx1 + cphi * cy1 + (from.y + to.y) / 2;

    auto angle = [](double ux, double uy, double vx, double vy) {
        // Signed angle from u to v, between -pi and pi, from their cross and dot products.
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double dtheta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // Brings the sweep to the side the flag asks for: with sweep set, -90 degrees becomes 270.
    if (!sweep && dtheta > 0) dtheta -= 2 * kPi;
    if (sweep && dtheta < 0) dtheta += 2 * kPi;

    // One cubic per quarter turn at most. The small subtraction stops rounding from adding a
    // piece: a half circle whose ratio comes out a hair above 2 still gets two.
    int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(dtheta) / (kPi / 2) - 1e-9)));
    double delta = dtheta / segments;
    // Handle length for a cubic spanning delta; for 90 degrees it is 4/3 * tan(22.5°), about
    // 0.5523, the same value as kQuarter. It scales the derivative, so a negative delta turns the
    // handles round as well.
    double k = 4.0 / 3.0 * std::tan(delta / 4);
    auto onEllipse = [&](double t) {
        double ex = rx * std::cos(t), ey = ry * std::sin(t);
        return Point{cx + cphi * ex - sphi * ey, cy + sphi * ex + cphi * ey};
    };
    auto derivative = [&](double t) {
        double ex = -rx * std::sin(t), ey = ry * std::cos(t);
        return Point{cphi * ex - sphi * ey, sphi * ex + cphi * ey};
    };
    double t = theta1;
    for (int i = 0; i < segments; ++i) {
        double t2 = t + delta;
        // The last piece ends on the given point itself, not on a computed one, so rounding errors
        // do not carry over into the commands that follow.
        Point p1 = onEllipse(t), p2 = i + 1 == segments ? to : onEllipse(t2);
        Point d1 = derivative(t), d2 = derivative(t2);
        b.cubicTo({p1.x + k * d1.x, p1.y + k * d1.y}, {p2.x - k * d2.x, p2.y - k * d2.y}, p2);
        t = t2;
    }
}

bool isCommand(char c) { return std::string_view("MmLlHhVvCcSsQqTtAaZz").find(c) != std::string_view::npos; }

}  // namespace

// Each turn of the loop handles one command with one set of arguments. If no letter comes next,
// the previous command repeats, so "L1 1 2 2" draws two lines. Bad letters, a missing first move
// and numbers after a close throw SyntaxError.
Path parsePathData(std::string_view data) {
    PathBuilder b;
    NumberScanner scan(data);
    char command = 0;
    // The second control point of the previous curve, for the smooth forms S and T.
    Point lastCubicControl, lastQuadControl;
    char previous = 0;
    while (!scan.atEnd()) {
        char c = scan.peek();
        if (std::isalpha(static_cast<unsigned char>(c))) {
            if (!isCommand(c)) throw SyntaxError(std::string("unknown path command '") + c + "'");
            if (command == 0 && c != 'M' && c != 'm') throw SyntaxError("path data must start with a move");
            command = c;
            scan.advance();
        } else if (command == 0) {
            throw SyntaxError("path data must start with a command");
        } else if (command == 'Z' || command == 'z') {
            throw SyntaxError("numbers after a close command");
        }
        bool relative = std::islower(static_cast<unsigned char>(command));
        // Fixed once per command, so the control points and end point of a relative curve all
        // count from the point where the curve starts.
        Point origin = relative ? b.current() : Point{};
        auto point = [&] {
            // Read in two statements because the order matters: as arguments of one function call,
            // x and y could be evaluated in either order.
            double x = scan.number();
            double y = scan.number();
            return Point{origin.x + x, origin.y + y};
        };
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        switch (upper) {
            case 'M':
                b.moveTo(point());
                // Further pairs after a move are lines.
                command = relative ? 'l' : 'L';
                break;
            case 'L': b.lineTo(point()); break;
            case 'H': {
                double x = scan.number();
                b.lineTo({relative ? origin.x + x : x, b.current().y});
                break;
            }
            case 'V': {
                double y = scan.number();
                b.lineTo({b.current().x, relative ? origin.y + y : y});
                break;
            }
            case 'C': {
                Point c1 = point(), c2 = point(), p = point();
                b.cubicTo(c1, c2, p);
                lastCubicControl = c2;
                break;
            }
            case 'S': {
                Point cur = b.current();
                // The first control point mirrors the last one through the current point: control
                // (2,3) and current point (5,5) give (8,7). After any other command there is
                // nothing to mirror, and the current point itself serves.
                Point c1 = (previous == 'C' || previous == 'S')
                               ? Point{2 * cur.x - lastCubicControl.x, 2 * cur.y - lastCubicControl.y}
                               : cur;
                Point c2 = point(), p = point();
                b.cubicTo(c1, c2, p);
                lastCubicControl = c2;
                break;
            }
            case 'Q':
            case 'T': {
                Point cur = b.current();
                Point q;
                if (upper == 'Q') q = point();
                else q = (previous == 'Q' || previous == 'T')
                             ? Point{2 * cur.x - lastQuadControl.x, 2 * cur.y - lastQuadControl.y}
                             : cur;
                Point p = point();
                // Raises the quadratic to an equal cubic by placing each control point two thirds
                // of the way from an end point to q. From (0,0) with q (3,3) to (6,0), they are
                // (2,2) and (4,2).
                b.cubicTo({cur.x + 2.0 / 3 * (q.x - cur.x), cur.y + 2.0 / 3 * (q.y - cur.y)},
                          {p.x + 2.0 / 3 * (q.x - p.x), p.y + 2.0 / 3 * (q.y - p.y)}, p);
                // Stored for T as well, so in a run of T commands each mirrors the control point
                // worked out for the one before.
                lastQuadControl = q;
                break;
            }
            case 'A': {
                double rx = scan.number(), ry = scan.number(), rot = scan.number();
                // Flags need their own reader because they may be written without a gap: in "0110"
                // the flags are 0 and 1, and 10 is the next number.
                bool large = scan.flag(), sweep = scan.flag();
                arcTo(b, rx, ry, rot, large, sweep, point());
                break;
            }
            case 'Z': b.close(); break;
        }
        // Holds the upper-case letter, so the S and T checks treat relative and absolute curves
        // alike.
        previous = upper;
    }
    return b.take();
}

// Starts on the top edge and runs right, down, left and up. A width or height of zero or less
// gives an empty path, and if either radius is zero the corners are sharp.
Path rectPath(double x, double y, double w, double h, double rx, double ry) {
    PathBuilder b;
    if (w <= 0 || h <= 0) return {};
    // A radius stops at half the side, so opposite corners meet but never overlap: rx 8 on a width
    // of 10 becomes 5.
    rx = std::min(std::max(rx, 0.0), w / 2);
    ry = std::min(std::max(ry, 0.0), h / 2);
    if (rx == 0 || ry == 0) {
        b.moveTo({x, y});
        b.lineTo({x + w, y});
        b.lineTo({x + w, y + h});
        b.lineTo({x, y + h});
        b.close();
        return b.take();
    }
    double kx = rx * kQuarter, ky = ry * kQuarter;
    b.moveTo({x + rx, y});
    b.lineTo({x + w - rx, y});
    b.cubicTo({x + w - rx + kx, y}, {x + w, y + ry - ky}, {x + w, y + ry});
    b.lineTo({x + w, y + h - ry});
    b.cubicTo({x + w, y + h - ry + ky}, {x + w - rx + kx, y + h}, {x + w - rx, y + h});
    b.lineTo({x + rx, y + h});
    b.cubicTo({x + rx - kx, y + h}, {x, y + h - ry + ky}, {x, y + h - ry});
    b.lineTo({x, y + ry});
    b.cubicTo({x, y + ry - ky}, {x + rx - kx, y}, {x + rx, y});
    b.close();
    return b.take();
}

// Four cubics, one per quarter, starting and ending at (cx + rx, cy); a radius of zero or less
// gives an empty path.
Path ellipsePath(double cx, double cy, double rx, double ry) {
    PathBuilder b;
    if (rx <= 0 || ry <= 0) return {};
    double kx = rx * kQuarter, ky = ry * kQuarter;
    b.moveTo({cx + rx, cy});
    b.cubicTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    b.cubicTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    b.cubicTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    b.cubicTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    b.close();
    return b.take();
}

Path polyPath(std::string_view points, bool close) {
    PathBuilder b;
    NumberScanner scan(points);
    bool first = true;
    while (!scan.atEnd()) {
        double x = scan.number();
        // Checked between the two reads so that a leftover x gets its own message.
        if (scan.atEnd()) throw SyntaxError("odd number of coordinates in points");
        double y = scan.number();
        if (first) b.moveTo({x, y});
        else b.lineTo({x, y});
        first = false;
    }
    if (close && !first) b.close();
    return b.take();
}

Path transformed(const Path& path, const Affine& m) {
    Path out = path;
    for (PathCommand& c : out) {
        // Mapping the control points is enough, since an affine map of a cubic is the cubic of the
        // mapped points. Slots that a command does not use are mapped too.
        for (Point& p : c.p) p = m.apply(p);
    }
    return out;
}

// Grows a box over the end points and over the places inside each cubic where x or y turns round.
// A move counts even when nothing is drawn from it.
Rect bounds(const Path& path) {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    auto add = [&](Point p) {
        // The first point sets the box; starting from the zeros would wrongly pull the origin in.
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    // Roots of the derivative of one coordinate of a cubic.
    auto extremes = [](double p0, double p1, double p2, double p3, double out[2]) {
        // Coefficients of the derivative divided by 3, which leaves its roots unchanged. For 0, 1,
        // 1, 0 they are a = 0, b = -2, c = 1, so the only root is 0.5, where the curve reaches
        // 0.75.
        double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
        int n = 0;
        // With a close to zero the derivative is linear and the quadratic formula would divide by
        // almost nothing.
        if (std::fabs(a) < 1e-12) {
            if (std::fabs(b) > 1e-12) out[n++] = -c / b;
        } else {
            double disc = b * b - 4 * a * c;
            if (disc >= 0) {
                double s = std::sqrt(disc);
                out[n++] = (-b + s) / (2 * a);
                out[n++] = (-b - s) / (2 * a);
            }
        }
        return n;
    };
    Point current;
    for (const PathCommand& c : path) {
        switch (c.op) {
            case PathCommand::Op::Move:
            case PathCommand::Op::Line:
                add(c.p[0]);
                current = c.p[0];
                break;
            case PathCommand::Op::Cubic: {
                add(c.p[2]);
                const Point pts[4] = {current, c.p[0], c.p[1], c.p[2]};
                for (int axis = 0; axis < 2; ++axis) {
                    auto v = [&](int i) { return axis == 0 ? pts[i].x : pts[i].y; };
                    double ts[2];
                    int n = extremes(v(0), v(1), v(2), v(3), ts);
                    for (int i = 0; i < n; ++i) {
                        double t = ts[i];
                        // Roots outside the open range lie off the drawn piece, and the ends at 0
                        // and 1 are added as end points.
                        if (t <= 0 || t >= 1) continue;
                        double u = 1 - t;
                        auto at = [&](double a0, double a1, double a2, double a3) {
                            return u * u * u * a0 + 3 * u * u * t * a1 + 3 * u * t * t * a2 + t * t * t * a3;
                        };
                        add({at(pts[0].x, pts[1].x, pts[2].x, pts[3].x), at(pts[0].y, pts[1].y, pts[2].y, pts[3].y)});
                    }
                }
                current = c.p[2];
                break;
            }
            // Adds no point, as the closing line runs between two points already in the box;
            // current can stay because PathBuilder writes a Move before anything drawn next.
            case PathCommand::Op::Close: break;
        }
    }
    if (!any) return Rect::empty();
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace rt::svg
