#include "runtime/display/Graphics.h"
#include "runtime/display/Damage.h"
#include "runtime/display/PictureCells.h"
#include "runtime/display/TurnedPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
constexpr double kGradientHalf = 819.2;
constexpr double kKappa = 0.5522847498307936;  // cubic control distance of a quarter circle
constexpr int kCurveSteps = 16;

struct Seg {
    enum Kind : uint8_t { Move, Line, Cubic, Close } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
};

// Segments stored by kind: two numbers for a move or a line, six for a curve, none for a close. A drawing
// holds tens of thousands of them, most of them lines; the numbers handed to Cairo stay the same.
class SegPath {
public:
    void push(const Seg& s) {
        kinds_.push_back(s.kind);
        switch (s.kind) {
        case Seg::Cubic: coords_.insert(coords_.end(), {s.x1, s.y1, s.x2, s.y2, s.x, s.y}); break;
        case Seg::Close: break;
        default: coords_.insert(coords_.end(), {s.x, s.y}); break;
        }
    }
    bool operator==(const SegPath& o) const { return kinds_ == o.kinds_ && coords_ == o.coords_; }
    const std::vector<uint8_t>& kinds() const { return kinds_; }
    const double* coords() const { return coords_.data(); }
    template <class Fn>
    void forEach(Fn fn) const {
        const double* c = coords_.data();
        for (uint8_t k : kinds_) {
            Seg s{Seg::Kind(k)};
            if (k == Seg::Cubic) {
                s.x1 = c[0], s.y1 = c[1], s.x2 = c[2], s.y2 = c[3], s.x = c[4], s.y = c[5];
                c += 6;
            } else if (k != Seg::Close) {
                s.x = c[0], s.y = c[1];
                c += 2;
            }
            fn(s);
        }
    }
    size_t size() const { return kinds_.size(); }
    void shrink() {
        kinds_.shrink_to_fit();
        coords_.shrink_to_fit();
    }

private:
    std::vector<uint8_t> kinds_;
    std::vector<double> coords_;
};

struct Gradient {
    GradientType type = GradientType::Linear;
    std::vector<uint32_t> colors;
    std::vector<double> alphas, ratios;
    Matrix matrix;
    double focal = 0;
    // Cairo's pattern for it, made for one colour transform.
    cairo_pattern_t* pattern = nullptr;
    ColorTransform patternColor;
    bool patternMask = false;

    Gradient() = default;
    Gradient(const Gradient&) = delete;
    Gradient& operator=(const Gradient&) = delete;
    ~Gradient() {
        if (pattern) cairo_pattern_destroy(pattern);
    }
};

struct LineStyle {
    double thickness = 1;
    uint32_t rgb = 0;
    double alpha = 1;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    double miter = 3;
};

double segDistance2(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}
}  // namespace

struct Graphics::Impl {
    // The polylines of an item's outline, one per subpath, kept only once a hit test needs them.
    struct Outline {
        std::vector<std::vector<Point>> polys;
        std::vector<bool> closed;
    };
    // One fill or one line style with the path drawn in it. The screens hold thousands, so what only some
    // need (a gradient, an outline) lies outside.
    struct Item {
        SegPath path;
        std::unique_ptr<Gradient> gradient;  // gradient fills only
        mutable std::unique_ptr<Outline> outline;
        mutable Rect box = Rect::empty();  // derived, built on first use
        double alpha = 1;                  // of the fill's colour or of the line
        double thickness = 1, miter = 3;   // lines only
        uint32_t rgb = 0;
        FillRule rule = FillRule::EvenOdd;  // fills only
        LineCap cap = LineCap::Round;
        LineJoin join = LineJoin::Round;
        bool isFill = true;
        mutable bool flattened = false;
        // Derived from the path on first drawing.
        enum Trait : uint8_t { Known = 1, Finite = 2, OpenEnd = 4, BackAtStartUnclosed = 8, HasArea = 16 };
        mutable uint8_t traits = 0;
        mutable float bend = -1;  // the smallest radius of curvature of its curves, once known

        // A line or a curve to draw (not only moves).
        bool hasArea() const { return pathTraits() & HasArea; }
        uint8_t pathTraits() const;
        double tightestBend() const;
        // Works out the box, and with keepOutline the outline too.
        void flatten(bool keepOutline = false) const;
    };

    // The last picture drawn, kept to be copied while the drawing, its colours and its scale stay the same.
    struct Tile {
        cairo_surface_t* surface = nullptr;
        Matrix matrix;
        ColorTransform color;
        int x0 = 0, y0 = 0;
        // Cut to what can show (a drawing larger than the stage, or under a mask): the tile holds only that
        // part, so it serves only the same matrix and the same cut.
        bool cut = false;
        Rect cutTo;
        unsigned long behindChangesSince = 0;  // the frame it first met a changed part of the stage
        long bytes = 0;
        PictureCells cells;
        PictureRows rows;  // looked at once it is painted turned
        // What the drawing was last drawn with, tile or not.
        bool seen = false;
        Matrix lastMatrix;
        ColorTransform lastColor;
        unsigned long firstSeen = 0;  // the frame since which it has been drawn so
        unsigned long changedBefore = 0;  // the frame of the change before that
        unsigned long colorsChanged = 0;  // the last frame it was drawn in other colours than before
        // All tiles with a picture, most recently used first, so the least used give way when memory runs short.
        Tile* prev = nullptr;
        Tile* next = nullptr;
        unsigned long lastUsed = 0;
        // Let go of after it went unused, then wanted again (a hint's frames, played every few seconds): from
        // then on kept longer between uses.
        bool wentUnused = false;
        bool keptLong = false;
        void drop();
        void touch();
        ~Tile() { drop(); }
    };
    mutable Tile tile;
    std::vector<Item> items;
    // paintBounds(), asked for several times a frame; worked out again after a change.
    mutable Rect paintBox;
    mutable bool paintBoxKnown = false;
    // Path segments, and the areas of the items' bounds added up (local units): what rasterising it costs.
    mutable size_t segments = 0;
    mutable double layeredArea = -1;
    int fillItem = -1;
    int lineItem = -1;
    LineStyle curLine;
    double penX = 0, penY = 0, startX = 0, startY = 0;

    void add(const Seg& s) {
        for (int i : {fillItem, lineItem})
            if (i >= 0) {
                items[i].path.push(s);
                items[i].flattened = false;
                items[i].traits = 0;
                items[i].bend = -1;
                paintBoxKnown = false;
                layeredArea = -1;
                items[i].outline.reset();
            }
    }
    void startLineItem() {
        Item it;
        it.isFill = false;
        it.thickness = curLine.thickness;
        it.rgb = curLine.rgb;
        it.alpha = curLine.alpha;
        it.cap = curLine.cap;
        it.join = curLine.join;
        it.miter = curLine.miter;
        it.path.push({Seg::Move, 0, 0, 0, 0, penX, penY});
        items.push_back(std::move(it));
        lineItem = int(items.size()) - 1;
    }
};

void Graphics::Impl::Item::flatten(bool keepOutline) const {
    if (flattened && (outline || !keepOutline)) return;
    flattened = true;
    auto o = std::make_unique<Outline>();
    auto& polys = o->polys;
    auto& closed = o->closed;
    Point pen{0, 0};
    path.forEach([&](const Seg& s) {
        switch (s.kind) {
        case Seg::Move:
            polys.push_back({{s.x, s.y}});
            closed.push_back(false);
            pen = {s.x, s.y};
            break;
        case Seg::Line:
            if (polys.empty()) { polys.push_back({pen}); closed.push_back(false); }
            polys.back().push_back({s.x, s.y});
            pen = {s.x, s.y};
            break;
        case Seg::Cubic: {
            if (polys.empty()) { polys.push_back({pen}); closed.push_back(false); }
            for (int i = 1; i <= kCurveSteps; ++i) {
                double t = double(i) / kCurveSteps, u = 1 - t;
                double px = u * u * u * pen.x + 3 * u * u * t * s.x1 + 3 * u * t * t * s.x2 + t * t * t * s.x;
                double py = u * u * u * pen.y + 3 * u * u * t * s.y1 + 3 * u * t * t * s.y2 + t * t * t * s.y;
                polys.back().push_back({px, py});
            }
            pen = {s.x, s.y};
            break;
        }
        case Seg::Close:
            if (!polys.empty()) {
                closed.back() = true;
                pen = polys.back().front();
                polys.push_back({pen});
                closed.push_back(false);
            }
            break;
        }
    });
    box = Rect::empty();
    for (auto& p : polys)
        if (p.size() > 1)
            for (auto& pt : p) box.add(pt.x, pt.y);
    outline = keepOutline ? std::move(o) : nullptr;
}

namespace {
// The smallest radius of curvature along a cubic, sampled finely enough for the outlines of drawn art.
double tightestRadius(Point p0, Point p1, Point p2, Point p3) {
    constexpr int kSteps = 32;
    double tightest = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= kSteps; ++i) {
        double t = double(i) / kSteps, u = 1 - t;
        double dx = 3 * (u * u * (p1.x - p0.x) + 2 * u * t * (p2.x - p1.x) + t * t * (p3.x - p2.x));
        double dy = 3 * (u * u * (p1.y - p0.y) + 2 * u * t * (p2.y - p1.y) + t * t * (p3.y - p2.y));
        double ddx = 6 * (u * (p2.x - 2 * p1.x + p0.x) + t * (p3.x - 2 * p2.x + p1.x));
        double ddy = 6 * (u * (p2.y - 2 * p1.y + p0.y) + t * (p3.y - 2 * p2.y + p1.y));
        double speed = std::hypot(dx, dy), turn = std::abs(dx * ddy - dy * ddx);
        // Where the curve stands still (a control point on an end point) its neighbours tell the bend.
        if (speed < 1e-9 || turn == 0) continue;
        tightest = std::min(tightest, speed * speed * speed / turn);
    }
    return tightest;
}
}  // namespace

uint8_t Graphics::Impl::Item::pathTraits() const {
    if (traits & Known) return traits;
    uint8_t found = Known | Finite;
    Point start{0, 0}, pen{0, 0};
    bool drawing = false;  // the current subpath has a line or a curve
    auto endSubpath = [&](bool closed) {
        if (drawing && !closed) found |= pen.x == start.x && pen.y == start.y ? BackAtStartUnclosed : OpenEnd;
        drawing = false;
    };
    path.forEach([&](const Seg& s) {
        for (double v : {s.x1, s.y1, s.x2, s.y2, s.x, s.y})
            if (!std::isfinite(v)) found &= ~Finite;
        switch (s.kind) {
        case Seg::Move:
            endSubpath(false);
            start = pen = {s.x, s.y};
            break;
        case Seg::Line:
        case Seg::Cubic:
            drawing = true;
            found |= HasArea;
            pen = {s.x, s.y};
            break;
        case Seg::Close:
            endSubpath(true);
            pen = start;
            break;
        }
    });
    endSubpath(false);
    traits = found;
    return traits;
}

double Graphics::Impl::Item::tightestBend() const {
    if (bend >= 0) return bend;
    double tightest = std::numeric_limits<double>::infinity();
    Point pen{0, 0}, start{0, 0};
    path.forEach([&](const Seg& s) {
        if (s.kind == Seg::Cubic) tightest = std::min(tightest, tightestRadius(pen, {s.x1, s.y1}, {s.x2, s.y2}, {s.x, s.y}));
        if (s.kind == Seg::Move) start = {s.x, s.y};
        pen = s.kind == Seg::Close ? start : Point{s.x, s.y};
    });
    bend = float(std::min(tightest, double(std::numeric_limits<float>::max())));
    return bend;
}

Graphics::Graphics() : impl_(std::make_unique<Impl>()) {}
Graphics::~Graphics() = default;

void Graphics::changed() {
    impl_->tile.wentUnused = false;
    impl_->paintBoxKnown = false;
    impl_->layeredArea = -1;
    impl_->tile.drop();
    impl_->tile.seen = false;
    if (onChange_) onChange_(owner_);
}

void Graphics::clear() {
    impl_ = std::make_unique<Impl>();
    changed();
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    endFill();
    auto& im = *impl_;
    Impl::Item it;
    it.rgb = rgb & 0xFFFFFF;
    it.alpha = alpha;
    it.rule = fillRule_;
    it.path.push({Seg::Move, 0, 0, 0, 0, im.penX, im.penY});
    im.items.push_back(std::move(it));
    im.fillItem = int(im.items.size()) - 1;
    if (im.lineItem >= 0) im.startLineItem();  // lines drawn from here on lie above this fill
    changed();
}

void Graphics::beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 const Matrix& matrix, double focalPoint) {
    beginFill(0, 1);
    auto& f = *(impl_->items[impl_->fillItem].gradient = std::make_unique<Gradient>());
    f.type = type;
    f.colors = colors;
    f.alphas = alphas;
    f.ratios = ratios;
    f.matrix = matrix;
    f.focal = std::clamp(focalPoint, -1.0, 1.0);
}

void Graphics::endFill() { impl_->fillItem = -1; }

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha, LineCap caps, LineJoin joins,
                         double miterLimit) {
    auto& im = *impl_;
    if (!std::isfinite(thickness)) {
        im.lineItem = -1;
        return;
    }
    im.curLine = {std::max(0.0, thickness), rgb & 0xFFFFFF, alpha, caps, joins, miterLimit};
    im.startLineItem();
    changed();
}

void Graphics::moveTo(double x, double y) {
    auto& im = *impl_;
    im.penX = im.startX = x;
    im.penY = im.startY = y;
    im.add({Seg::Move, 0, 0, 0, 0, x, y});
}

void Graphics::lineTo(double x, double y) {
    auto& im = *impl_;
    im.add({Seg::Line, 0, 0, 0, 0, x, y});
    im.penX = x;
    im.penY = y;
    changed();
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    auto& im = *impl_;
    double x0 = im.penX, y0 = im.penY;
    im.add({Seg::Cubic, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
            y + 2.0 / 3 * (cy - y), x, y});
    im.penX = x;
    im.penY = y;
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    auto& im = *impl_;
    im.add({Seg::Cubic, c1x, c1y, c2x, c2y, x, y});
    im.penX = x;
    im.penY = y;
    changed();
}

void Graphics::closePath() {
    auto& im = *impl_;
    im.add({Seg::Close});
    im.penX = im.startX;
    im.penY = im.startY;
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    closePath();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo(cx + rx, cy);
    cubicCurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicCurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicCurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicCurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    closePath();
}

void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (eh < 0) eh = ew;
    double rx = std::clamp(ew / 2, 0.0, std::abs(w) / 2), ry = std::clamp(eh / 2, 0.0, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
    double kx = rx * kKappa, ky = ry * kKappa, r = x + w, b = y + h;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    cubicCurveTo(r - rx + kx, y, r, y + ry - ky, r, y + ry);
    lineTo(r, b - ry);
    cubicCurveTo(r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(x + rx, b);
    cubicCurveTo(x + rx - kx, b, x, b - ry + ky, x, b - ry);
    lineTo(x, y + ry);
    cubicCurveTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    closePath();
}

void Graphics::drawPath(const std::vector<int>& commands, const std::vector<double>& data, FillRule winding) {
    auto& im = *impl_;
    if (im.fillItem >= 0) im.items[im.fillItem].rule = winding;
    size_t i = 0;
    auto has = [&](size_t n) { return i + n <= data.size(); };
    for (int c : commands) {
        switch (c) {
        case PATH_MOVE_TO: if (!has(2)) return; moveTo(data[i], data[i + 1]); i += 2; break;
        case PATH_LINE_TO: if (!has(2)) return; lineTo(data[i], data[i + 1]); i += 2; break;
        case PATH_CURVE_TO: if (!has(4)) return; curveTo(data[i], data[i + 1], data[i + 2], data[i + 3]); i += 4; break;
        case PATH_CUBIC_TO:
            if (!has(6)) return;
            cubicCurveTo(data[i], data[i + 1], data[i + 2], data[i + 3], data[i + 4], data[i + 5]);
            i += 6;
            break;
        default: break;
        }
    }
}

void Graphics::compact() {
    impl_->items.shrink_to_fit();
    for (auto& it : impl_->items) it.path.shrink();
}

bool Graphics::empty() const {
    for (auto& it : impl_->items)
        if (it.hasArea()) return false;
    return true;
}

Rect Graphics::bounds() const {
    Rect r = Rect::empty();
    for (auto& it : impl_->items) {
        it.flatten();
        if (it.box.isEmpty()) continue;
        r.add(it.isFill ? it.box : it.box.inflated(it.thickness / 2));
    }
    return r;
}

Rect Graphics::paintBounds() const {
    if (impl_->paintBoxKnown) return impl_->paintBox;
    Rect r = Rect::empty();
    for (auto& it : impl_->items) {
        it.flatten();
        if (it.box.isEmpty()) continue;
        if (it.isFill) {
            r.add(it.box);
            continue;
        }
        // Square caps reach out by half the width along the diagonal, mitred corners up to the limit.
        double reach = it.join == LineJoin::Miter ? std::max(it.miter, 1.5) : 1.5;
        r.add(it.box.inflated(it.thickness / 2 * reach));
    }
    impl_->paintBox = r;
    impl_->paintBoxKnown = true;
    return r;
}

Rect Graphics::rect() const {
    Rect r = Rect::empty();
    for (auto& it : impl_->items) {
        it.flatten();
        r.add(it.box);
    }
    return r;
}

bool Graphics::hitTest(double x, double y) const {
    Point p{x, y};
    for (auto& it : impl_->items) {
        it.flatten(true);
        if (it.box.isEmpty()) continue;
        if (it.isFill) {
            if (!it.box.contains(x, y)) continue;
            int winding = 0, crossings = 0;
            for (auto& poly : it.outline->polys) {
                size_t n = poly.size();
                if (n < 3) continue;
                for (size_t i = 0; i < n; ++i) {
                    Point a = poly[i], b = poly[(i + 1) % n];
                    if ((a.y <= y) != (b.y <= y)) {
                        double xs = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                        if (xs > x) {
                            ++crossings;
                            winding += b.y > a.y ? 1 : -1;
                        }
                    }
                }
            }
            if (it.rule == FillRule::EvenOdd ? (crossings & 1) : winding != 0) return true;
        } else {
            double half = std::max(it.thickness / 2, 0.5);
            if (!it.box.inflated(half).contains(x, y)) continue;
            for (size_t k = 0; k < it.outline->polys.size(); ++k) {
                auto& poly = it.outline->polys[k];
                size_t n = poly.size();
                for (size_t i = 0; i + 1 < n; ++i)
                    if (segDistance2(p, poly[i], poly[i + 1]) <= half * half) return true;
                if (it.outline->closed[k] && n > 1 && segDistance2(p, poly[n - 1], poly[0]) <= half * half) return true;
            }
        }
    }
    return false;
}

namespace {
void setColor(cairo_t* cr, const RenderContext& ctx, uint32_t rgb, double alpha) {
    if (ctx.maskMode) return cairo_set_source_rgba(cr, 0, 0, 0, 1);
    double r, g, b, a;
    ctx.color.apply(rgb, alpha, r, g, b, a);
    cairo_set_source_rgba(cr, r, g, b, a);
}

// finite: no NaN or infinity in the path (Cairo stops drawing altogether at one).
void appendPath(cairo_t* cr, const SegPath& path, bool finite) {
    cairo_new_path(cr);
    if (finite) {
        const double* c = path.coords();
        for (uint8_t k : path.kinds()) {
            switch (k) {
            case Seg::Move: cairo_move_to(cr, c[0], c[1]); c += 2; break;
            case Seg::Line: cairo_line_to(cr, c[0], c[1]); c += 2; break;
            case Seg::Cubic: cairo_curve_to(cr, c[0], c[1], c[2], c[3], c[4], c[5]); c += 6; break;
            case Seg::Close: cairo_close_path(cr); break;
            }
        }
        return;
    }
    path.forEach([&](const Seg& s) {
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.x1) || !std::isfinite(s.y1) ||
            !std::isfinite(s.x2) || !std::isfinite(s.y2))
            return;
        switch (s.kind) {
        case Seg::Move: cairo_move_to(cr, s.x, s.y); break;
        case Seg::Line: cairo_line_to(cr, s.x, s.y); break;
        case Seg::Cubic: cairo_curve_to(cr, s.x1, s.y1, s.x2, s.y2, s.x, s.y); break;
        case Seg::Close: cairo_close_path(cr); break;
        }
    });
}

cairo_pattern_t* makeGradient(const Gradient& f, const RenderContext& ctx) {
    cairo_pattern_t* p = f.type == GradientType::Linear
                             ? cairo_pattern_create_linear(-kGradientHalf, 0, kGradientHalf, 0)
                             : cairo_pattern_create_radial(f.focal * kGradientHalf, 0, 0, 0, 0, kGradientHalf);
    size_t n = std::min({f.colors.size(), f.alphas.size(), f.ratios.size()});
    for (size_t i = 0; i < n; ++i) {
        double r, g, b, a;
        if (ctx.maskMode) { r = g = b = 0; a = 1; }
        else ctx.color.apply(f.colors[i], f.alphas[i], r, g, b, a);
        cairo_pattern_add_color_stop_rgba(p, std::clamp(f.ratios[i], 0.0, 255.0) / 255.0, r, g, b, a);
    }
    cairo_matrix_t m;
    Matrix inv = f.matrix.inverted();
    cairo_matrix_init(&m, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
    cairo_pattern_set_matrix(p, &m);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    return p;
}
}  // namespace

namespace {
using Item = Graphics::Impl::Item;

// The least any direction is stretched by the matrix.
double smallestScale(const Matrix& m) {
    double sum = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d, det = m.determinant();
    return std::sqrt(std::max(0.0, (sum - std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2));
}

// An opaque outline this wide on the target covers with its full colour every pixel the edge of its fill
// touches (the antialiased edge reaches 1.4 px from the outline's middle), as long as its joins are round, every
// part of the path is closed and no bend is tighter than the outline is wide (tighter bends leave Cairo's outline
// with thin gaps). The fill's edge then never shows, so it is filled without antialiasing: twice as fast, and the
// same pixels.
constexpr double kMinHidingOutline = 2.8;

bool outlineHidesFillEdge(cairo_t* cr, const RenderContext& ctx, const Item& fill, const Item& line) {
    if (line.join != LineJoin::Round || !(line.thickness > 0) || fill.gradient) return false;
    if (cairo_get_antialias(cr) != CAIRO_ANTIALIAS_FAST) return false;
    uint8_t traits = fill.pathTraits();
    if (!(traits & Item::Finite) || (traits & Item::OpenEnd)) return false;
    if ((traits & Item::BackAtStartUnclosed) && line.cap != LineCap::Round) return false;
    if (fill.tightestBend() < line.thickness) return false;
    if (smallestScale(ctx.matrix) * line.thickness < kMinHidingOutline) return false;
    if (ctx.maskMode) return true;
    double r, g, b, a;
    ctx.color.apply(line.rgb, line.alpha, r, g, b, a);
    return a >= 1;
}
}  // namespace

bool Graphics::appendClipPath(RenderContext& ctx) const {
    const Impl::Item* fill = nullptr;
    for (auto& it : impl_->items) {
        if (!it.hasArea()) continue;
        if (!it.isFill || fill) return false;
        fill = &it;
    }
    if (!fill) return false;
    appendPath(ctx.cr, fill->path, fill->pathTraits() & Impl::Item::Finite);
    cairo_set_fill_rule(ctx.cr, fill->rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                     : CAIRO_FILL_RULE_WINDING);
    return true;
}

namespace {
constexpr double kMaxTileArea = 512 * 512;
constexpr double kMinTurnedScale = 0.85, kMaxTurnedScale = 1.03;
// A drawing that grows past its picture gets one this much larger than it is now, which it can grow into (and
// which, painted smaller, stays sharp).
constexpr double kGrowthAhead = 1.15;
constexpr size_t kMinTurnedSegments = 120;
// Cairo's cost goes with the area each fill and outline covers, a turned painting's with the drawing's own: a
// drawing of layered shapes at least this many times its area, and at least kMinLayeredPixels large, paints faster
// from its picture (a button of two outlined discs and a mark on top: 0.17 ms rasterised, 0.03 ms painted).
constexpr double kLayersWorthTurning = 2.5, kMinLayeredPixels = 10000;
// All tiles together stay below this; beyond it the least recently used make room, and when every tile is
// in use in this frame, drawings are drawn directly.
constexpr long kTileBudgetBytes = 48L << 20;
// A tile not drawn for this many frames belongs to a screen that has gone (or to a drawing inside a cached
// picture) and gives its memory back; coming back costs one drawing.
constexpr unsigned long kTileKeepFrames = 60;
// A drawing that came back after its picture was let go (an animation played again every few seconds) keeps its
// next picture this long between uses, while all such pictures together stay below the budget: room for the
// picture of a background as large as the stage behind the animation (4.5 MB in a 1400 x 800 window) with the
// animation's own frames.
constexpr unsigned long kLongKeepFrames = 450;
constexpr long kLongKeptBudgetBytes = 8L << 20;
long tileBytes = 0;
long longKeptBytes = 0;
long tilesMade = 0;
unsigned long tileFrame = 1;
Graphics::Impl::Tile* newestTile = nullptr;
Graphics::Impl::Tile* oldestTile = nullptr;

void unlink(Graphics::Impl::Tile* t) {
    (t->prev ? t->prev->next : newestTile) = t->next;
    (t->next ? t->next->prev : oldestTile) = t->prev;
    t->prev = t->next = nullptr;
}

bool makeRoom(long bytes) {
    while (tileBytes + bytes > kTileBudgetBytes && oldestTile && oldestTile->lastUsed < tileFrame)
        oldestTile->drop();
    return tileBytes + bytes <= kTileBudgetBytes;
}
bool isWhole(double v) { return std::abs(v - std::round(v)) < 1e-7; }
void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}
}  // namespace

// Small drawings are drawn into a tile of their own and copied: rasterising a small path onto the whole
// picture costs Cairo several times more, and an unchanged tile is reused on the next frame.
void Graphics::Impl::Tile::drop() {
    if (!surface) return;
    cairo_surface_destroy(surface);
    surface = nullptr;
    rows.clear();
    tileBytes -= bytes;
    if (keptLong) longKeptBytes -= bytes;
    keptLong = false;
    bytes = 0;
    unlink(this);
}

void Graphics::Impl::Tile::touch() {
    lastUsed = tileFrame;
    if (newestTile == this) return;
    if (prev || next || oldestTile == this) unlink(this);
    next = newestTile;
    if (newestTile) newestTile->prev = this;
    newestTile = this;
    if (!oldestTile) oldestTile = this;
}

void Graphics::nextFrame() {
    ++tileFrame;
    // From the least recently used on, as far as those unused for long.
    for (Impl::Tile* t = oldestTile; t && t->lastUsed + kTileKeepFrames < tileFrame;) {
        Impl::Tile* newer = t->prev;
        if (!t->keptLong || t->lastUsed + kLongKeepFrames < tileFrame) {
            t->drop();
            t->wentUnused = true;
        }
        t = newer;
    }
}
void Graphics::letGoOfLongKeptUnused() {
    for (Impl::Tile* t = oldestTile; t && t->lastUsed < tileFrame;) {
        Impl::Tile* newer = t->prev;
        if (t->keptLong) t->drop();
        t = newer;
    }
}

long Graphics::tileMemory() { return tileBytes; }
long Graphics::picturesMade() { return tilesMade; }
void Graphics::releasePicture() { impl_->tile.drop(); }

namespace {
bool sameMatrixAndColor(const RenderContext& ctx, const Matrix& was, const ColorTransform& color, bool exactly) {
    const Matrix& m = ctx.matrix;
    bool placed = exactly ? m.tx == was.tx && m.ty == was.ty : isWhole(m.tx - was.tx) && isWhole(m.ty - was.ty);
    return m.a == was.a && m.b == was.b && m.c == was.c && m.d == was.d && placed && ctx.color == color;
}

struct TileUse {
    bool cut;
    Rect shown;
    bool same;  // the tile kept serves this drawing as it is
};

TileUse tileUse(const Graphics::Impl::Tile& t, const RenderContext& ctx, const Rect& dev) {
    const Rect& c = ctx.clip;
    TileUse u;
    u.cut = dev.x < c.x || dev.y < c.y || dev.right() > c.right() || dev.bottom() > c.bottom();
    u.shown = u.cut ? dev.intersection(c) : dev;
    u.same = t.surface && sameMatrixAndColor(ctx, t.matrix, t.color, t.cut) && (!t.cut || t.cutTo == u.shown);
    return u;
}
}  // namespace

bool Graphics::drawTiled(RenderContext& ctx, const Rect& dev) const {
    auto& t = impl_->tile;
    const Matrix& m = ctx.matrix;
    auto matches = [&](const Matrix& was, const ColorTransform& color) { return sameMatrixAndColor(ctx, was, color, false); };
    auto exactly = [&](const Matrix& was, const ColorTransform& color) { return sameMatrixAndColor(ctx, was, color, true); };
    const auto [cut, shown, same] = tileUse(t, ctx, dev);
    if (!same) {
        // A drawing cut by the stage's edge shows another part after a move: only the same place is steady.
        bool known = t.seen && (cut ? exactly(t.lastMatrix, t.lastColor) : matches(t.lastMatrix, t.lastColor));
        if (!known) {
            if (t.seen && !(t.lastColor == ctx.color)) t.colorsChanged = tileFrame;
            t.seen = true;
            t.lastMatrix = m;
            t.lastColor = ctx.color;
            t.changedBefore = t.firstSeen;
            t.firstSeen = tileFrame;
        }
        // Turning or swaying from frame to frame, it is drawn from its picture of an earlier frame, turned; once it
        // holds still it is drawn sharp again (the stage's next drawing draws it again, as a whole drawing would).
        bool moving = t.firstSeen == tileFrame;
        bool grew = false;
        if (moving && ctx.onStage && !cut && t.surface && !t.cut && t.color == ctx.color && worthTurning(m) &&
            drawTurned(ctx, m, shown, grew))
            return true;
        t.drop();
        // Large drawings and drawings cut by an edge are kept only where the stage's own picture is drawn (not
        // inside cached pictures, which keep them already), once they hold still: a background behind
        // something that moves is then copied instead of rasterised again for every changed part.
        bool large = shown.width * shown.height > kMaxTileArea;
        if (large || cut) {
            if (!ctx.onStage || shown.isEmpty()) return false;
            // Only behind something that changes: a screen where nothing moves keeps no such picture. Found
            // in a drawing of changed parts, it is drawn whole once more before it is kept, as a whole
            // drawing of the stage (which cannot tell) would from then on.
            if (!t.behindChangesSince) {
                if (!ctx.cull) return false;
                t.behindChangesSince = tileFrame;
                if (ctx.redrawNext) ctx.redrawNext->push_back(shown);
            }
            if (t.behindChangesSince >= tileFrame) return false;
        }
        // A drawing that turns or scales every frame is cheaper drawn straight; a tile pays once it has held
        // still from one frame to the next. A tile's pixels may differ a little from a straight drawing's, so
        // the stage's next drawing draws it again, as a drawing of the whole stage would.
        if (!known || t.firstSeen >= tileFrame) {
            if (ctx.redrawNext) ctx.redrawNext->push_back(shown);
            // Moving for a second frame in a row: an animation, drawn from this frame's picture from now on. Not
            // while its colours change too (a character lit up as it hops): a picture serves only its own colours.
            bool animating = moving && t.colorsChanged != tileFrame && t.changedBefore + 1 == tileFrame &&
                             ctx.onStage && !cut && worthTurning(m);
            if (!animating) return false;
        }
        // Grown past its last picture: the next one leaves room to grow further.
        Matrix made = m;
        Rect madeShown = shown;
        if (grew) {
            const Matrix ahead = m * Matrix::scaling(kGrowthAhead, kGrowthAhead);
            const Rect d = ahead.apply(paintBounds()).inflated(2);
            const Rect& c = ctx.clip;
            if (d.x >= c.x && d.y >= c.y && d.right() <= c.right() && d.bottom() <= c.bottom() &&
                d.width * d.height <= kMaxTileArea)
                made = ahead, madeShown = d;
            else
                grew = false;
        }
        int x0 = int(std::floor(madeShown.x)), y0 = int(std::floor(madeShown.y));
        int w = int(std::ceil(madeShown.right())) - x0, h = int(std::ceil(madeShown.bottom())) - y0;
        if (w <= 0 || h <= 0) return true;
        if (!makeRoom(4L * w * h)) return false;
        t.bytes = 4L * w * h;
        tileBytes += t.bytes;
        if (t.wentUnused && longKeptBytes + t.bytes <= kLongKeptBudgetBytes) {
            t.keptLong = true;
            longKeptBytes += t.bytes;
        }
        t.wentUnused = false;
        t.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        ++tilesMade;
        cairo_t* tc = createDrawingContext(t.surface);
        RenderContext tctx = ctx;
        tctx.cr = tc;
        tctx.cull = nullptr;
        tctx.redrawNext = nullptr;
        tctx.redrawTurned = nullptr;
        tctx.onStage = false;
        tctx.outline = nullptr;
        tctx.needsScratch = nullptr;
        tctx.clip = {0, 0, double(w), double(h)};
        tctx.matrix = Matrix::translation(-x0, -y0) * made;
        setMatrix(tc, tctx.matrix);
        drawDirect(tctx);
        cairo_destroy(tc);
        t.cells.scan(t.surface);
        t.matrix = made;
        t.color = ctx.color;
        t.x0 = x0;
        t.y0 = y0;
        t.cut = cut;
        t.cutTo = madeShown;
        if (grew) {
            bool again = false;
            return drawTurned(ctx, m, shown, again);
        }
    }
    t.touch();
    copyKeptPicture(ctx, t.surface, t.cells, t.x0 + int(std::round(m.tx - t.matrix.tx)),
                    t.y0 + int(std::round(m.ty - t.matrix.ty)), 1);
    return true;
}

// A few plain outlines over a small area rasterise faster than a turned picture is filtered.
bool Graphics::worthTurning(const Matrix& m) const {
    auto& im = *impl_;
    if (im.layeredArea < 0) {
        im.segments = 0;
        im.layeredArea = 0;
        for (auto& it : im.items) {
            im.segments += it.path.size();
            if (!it.hasArea()) continue;
            it.flatten();
            im.layeredArea += it.box.width * it.box.height;
        }
    }
    if (im.segments >= kMinTurnedSegments) return true;
    const Rect box = paintBounds();
    const double scale = std::abs(m.determinant()), own = box.width * box.height * scale;
    return own >= kMinLayeredPixels && im.layeredArea * scale >= kLayersWorthTurning * own;
}

bool Graphics::drawTurned(RenderContext& ctx, const Matrix& m, const Rect& shown, bool& grew) const {
    auto& t = impl_->tile;
    // From the picture's pixels to where they go now: turns and moves, and scales that keep the picture sharp
    // (made smaller by a little, larger by hardly anything: a drawing that grows gets a new picture, so one
    // that pulses ends up with a picture of its largest size).
    Matrix rel = m * t.matrix.inverted();
    double sx = std::hypot(rel.a, rel.b), sy = std::hypot(rel.c, rel.d);
    auto keepsSharp = [](double scale) { return scale >= kMinTurnedScale && scale <= kMaxTurnedScale; };
    if (!(rel.determinant() > 0) || !keepsSharp(sx) || !keepsSharp(sy)) {
        grew = rel.determinant() > 0 && std::max(sx, sy) > kMaxTurnedScale && std::min(sx, sy) >= kMinTurnedScale;
        return false;
    }
    t.touch();
    if (ctx.redrawNext) ctx.redrawNext->push_back(shown);
    if (ctx.redrawTurned) *ctx.redrawTurned = true;
    if (paintTurnedPicture(ctx, t.surface, t.rows, rel * Matrix::translation(t.x0, t.y0))) return true;
    if (!mayPaintBeyondPart(ctx)) return true;
    cairo_t* cr = ctx.cr;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    // Not clipped to the changed part: Cairo's filtered pixels come out the same only when the picture is painted
    // whole.
    setMatrix(cr, rel);
    cairo_set_source_surface(cr, t.surface, t.x0, t.y0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_set_matrix(cr, &saved);
    return true;
}

bool Graphics::showsAnything(const RenderContext& ctx) const {
    auto shows = [&](double alpha) { return alpha * 255 * ctx.color.alphaMultiplier + ctx.color.alphaOffset > 0; };
    for (auto& it : impl_->items) {
        if (!it.hasArea()) continue;
        if (!it.gradient) {
            if (shows(it.alpha)) return true;
        } else {
            for (double a : it.gradient->alphas)
                if (shows(a)) return true;
        }
    }
    return false;
}

bool Graphics::shownOnTarget(const RenderContext& ctx, Rect& dev) const {
    if (impl_->items.empty() || ctx.maskMode) return false;
    // Wholly outside what can change (off the stage, outside a mask), or all transparent (the click areas
    // that only take presses): nothing to do.
    if (!showsAnything(ctx)) return false;
    Rect local = paintBounds();
    if (local.isEmpty()) return false;
    dev = ctx.matrix.apply(local).inflated(2);
    return !dev.isEmpty() && !dev.intersection(ctx.clip).isEmpty();
}

void Graphics::draw(RenderContext& ctx) const {
    if (impl_->items.empty()) return;
    if (ctx.maskMode) return drawDirect(ctx);
    Rect dev;
    if (!shownOnTarget(ctx, dev)) return;
    if (!drawTiled(ctx, dev)) drawDirect(ctx);
}

bool Graphics::paintsOpaque(const RenderContext& ctx, const Rect& box) const {
    Rect dev;
    if (!shownOnTarget(ctx, dev)) return false;
    auto& t = impl_->tile;
    if (!tileUse(t, ctx, dev).same) return false;
    const int x = t.x0 + int(std::round(ctx.matrix.tx - t.matrix.tx)), y = t.y0 + int(std::round(ctx.matrix.ty - t.matrix.ty));
    const int bx = int(box.x), by = int(box.y);
    if (!t.cells.opaqueOver(bx - x, by - y, bx + int(box.width) - x, by + int(box.height) - y)) return false;
    // Drawn from it in this frame: no other drawing's tile may take its room before then.
    t.touch();
    return true;
}

void Graphics::drawDirect(RenderContext& ctx) const {
    // Cairo's edges of a shape cut by the part come out otherwise than of the whole shape.
    if (!mayPaintBeyondPart(ctx)) return;
    cairo_t* cr = ctx.cr;
    const auto& items = impl_->items;
    // A fill and the outline drawn with it hold the same path: it is handed to Cairo once for both.
    bool pathSet = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const Impl::Item& it = items[i];
        if (!it.hasArea()) continue;
        if (it.isFill) {
            Gradient* g = it.gradient.get();
            if (!ctx.maskMode && !g && it.alpha * ctx.color.alphaMultiplier <= 0 && ctx.color.alphaOffset <= 0)
                continue;
            double gdet = g ? g->matrix.determinant() : 1;
            // A gradient squeezed to nothing shows its last colour, as a pattern Cairo cannot invert would spoil
            // the whole frame.
            if (g && (gdet == 0 || !std::isfinite(gdet)) && (g->colors.empty() || g->alphas.empty())) continue;
            if (!pathSet) appendPath(cr, it.path, it.pathTraits() & Impl::Item::Finite);
            cairo_set_fill_rule(cr, it.rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            if (g && (gdet == 0 || !std::isfinite(gdet))) {
                setColor(cr, ctx, g->colors.back(), g->alphas.back());
            } else if (g) {
                if (!g->pattern || !(g->patternColor == ctx.color) || g->patternMask != ctx.maskMode) {
                    if (g->pattern) cairo_pattern_destroy(g->pattern);
                    g->pattern = makeGradient(*g, ctx);
                    g->patternColor = ctx.color;
                    g->patternMask = ctx.maskMode;
                }
                cairo_set_source(cr, g->pattern);
            } else {
                setColor(cr, ctx, it.rgb, it.alpha);
            }
            bool outlineNext = i + 1 < items.size() && !items[i + 1].isFill && items[i + 1].path == it.path;
            bool edgeHidden = outlineNext && outlineHidesFillEdge(cr, ctx, it, items[i + 1]);
            if (edgeHidden) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            if (outlineNext) cairo_fill_preserve(cr);
            else cairo_fill(cr);
            if (edgeHidden) cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
            pathSet = outlineNext;
        } else {
            const Impl::Item& l = it;
            if (!pathSet) appendPath(cr, it.path, it.pathTraits() & Impl::Item::Finite);
            pathSet = false;
            double width = l.thickness;
            if (width <= 0) {
                double ux = 1, uy = 0;
                cairo_device_to_user_distance(cr, &ux, &uy);
                width = std::hypot(ux, uy);
            }
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, l.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                   : l.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                              : CAIRO_LINE_CAP_BUTT);
            cairo_set_line_join(cr, l.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                    : l.join == LineJoin::Miter ? CAIRO_LINE_JOIN_MITER
                                                                : CAIRO_LINE_JOIN_BEVEL);
            cairo_set_miter_limit(cr, std::max(1.0, l.miter));
            setColor(cr, ctx, l.rgb, l.alpha);
            cairo_stroke(cr);
        }
    }
}

}  // namespace rt
