/*
 * Rasterises an outline once into an alpha image and shares it, through a short process-wide list,
 * with later objects whose path and fill rule are equal. The constructor copies the path out of
 * the Cairo context as plain numbers and works out its pixel box. kept() looks those numbers up,
 * and picture() and keepsWhole() fill in the entry it returns when first needed. nextFrame sets
 * the frame number that eviction and expiry go by, so it needs rising numbers. The list has no
 * lock, so calls belong on one thread.
 */
#include "runtime/display/OutlinePicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/display/RenderContext.h"

namespace rt {

namespace {
// Larger outlines (a game's round window opening over the stage, new every frame) are clipped to as ever: their
// pictures would cost more memory than they save time.
constexpr int kMaxSide = 1024;
// At one byte a pixel, 512 x 512 just fits, while 600 x 500 is refused although both sides are
// below kMaxSide.
constexpr long kMaxPixels = 256 * 1024;
constexpr size_t kMaxKept = 8;  // all of them together: 2 MB at most
constexpr unsigned long kKeepFrames = 60;
unsigned long currentFrame = 0;
long made = 0;

void appendPath(cairo_t* cr, const std::vector<double>& path) {
    for (size_t i = 0; i + 1 < path.size();) {
        const int type = int(path[i]), points = int(path[i + 1]);
        const double* p = &path[i + 2];
        switch (type) {
            case CAIRO_PATH_MOVE_TO: cairo_move_to(cr, p[0], p[1]); break;
            case CAIRO_PATH_LINE_TO: cairo_line_to(cr, p[0], p[1]); break;
            case CAIRO_PATH_CURVE_TO: cairo_curve_to(cr, p[0], p[1], p[2], p[3], p[4], p[5]); break;
            case CAIRO_PATH_CLOSE_PATH: cairo_close_path(cr); break;
        }
        // Two header numbers, then two for each point: a curve with 3 points takes 8.
        i += 2 + 2 * points;
    }
}

// Whether segment a-b meets the rectangle r.
bool segmentMeets(Point a, Point b, const Rect& r) {
    // Cuts the segment's range 0..1 at each side in turn. From (0,5) to (10,5) against x 4..6, y
    // 4..6, the left side raises t0 to 0.4 and the right lowers t1 to 0.6; a range is left, so
    // they meet. A segment parallel to a side has p 0 there and is decided by q alone.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.x, r.right() - a.x, a.y - r.y, r.bottom() - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}
}  // namespace

struct OutlinePicture::Kept {
    std::vector<double> path;
    int fillRule;
    cairo_surface_t* picture = nullptr;
    Rect wholeBox = Rect::empty();  // the last box asked about, and the answer
    bool keepsWhole = false;
    unsigned long lastUsed = 0;
};

// Never destroyed, like the other lists of kept pictures.
std::vector<OutlinePicture::Kept*>& OutlinePicture::keptList() {
    static auto* list = new std::vector<Kept*>;
    return *list;
}

void OutlinePicture::destroy(Kept* k) {
    if (k->picture) cairo_surface_destroy(k->picture);
    delete k;
}

// With the box's middle inside the fill and no edge crossing the box, the fill cannot change
// within it, so one point answers for all. The margin keeps antialiased edge pixels out as well.
bool outlineKeepsWhole(cairo_t* cr, const Rect& box) {
    if (!cairo_in_fill(cr, box.x + box.width / 2, box.y + box.height / 2)) return false;
    const Rect around = box.inflated(2);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    Point start{0, 0}, at{0, 0};
    bool open = false, inside = true;
    for (int i = 0; i < flat->num_data && inside; i += flat->data[i].header.length) {
        const cairo_path_data_t& d = flat->data[i];
        const Point p = d.header.type == CAIRO_PATH_CLOSE_PATH ? start : Point{flat->data[i + 1].point.x, flat->data[i + 1].point.y};
        if (d.header.type == CAIRO_PATH_MOVE_TO) {
            // A fill closes every outline.
            if (open) inside = !segmentMeets(at, start, around);
            start = p;
            open = true;
        } else {
            inside = !segmentMeets(at, p, around);
        }
        at = p;
    }
    // No MOVE_TO follows the last outline, so its closing edge is tested here.
    if (inside && open) inside = !segmentMeets(at, start, around);
    cairo_path_destroy(flat);
    return inside;
}

OutlinePicture::OutlinePicture(cairo_t* cr) {
    cairo_save(cr);
    // Cairo hands the path out through the inverse of the current matrix, so identity yields
    // surface pixels; save and restore leave the path itself alone.
    cairo_identity_matrix(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_restore(cr);
    fillRule_ = int(cairo_get_fill_rule(cr));
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    if (path->status == CAIRO_STATUS_SUCCESS)
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            const cairo_path_data_t* d = &path->data[i];
            const int points = d->header.length - 1;
            path_.push_back(d->header.type);
            path_.push_back(points);
            for (int k = 1; k <= points; ++k) {
                const double x = d[k].point.x, y = d[k].point.y;
                path_.push_back(x);
                path_.push_back(y);
                // A curve lies within its control points.
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    cairo_path_destroy(path);
    // An empty path leaves the bounds infinite. Returning here or below leaves width_ and height_
    // at 0, which makes picture() give null, while keepsWhole() still works from path_.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    // A pixel more on each side for the antialiased edge.
    const double left = std::floor(x0) - 1, top = std::floor(y0) - 1, width = std::ceil(x1) + 1 - left,
                 height = std::ceil(y1) + 1 - top;
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) return;
    // An outline from x 10.3 to 20.5 gives x0_ 9 and width_ 13.
    x0_ = int(left), y0_ = int(top), width_ = int(width), height_ = int(height);
}

OutlinePicture::~OutlinePicture() {
    if (owned_) cairo_surface_destroy(picture_);
}

// Finds or adds this outline's entry and marks it as used now. When the list is full, the entry
// unused for longest gives way; if even that one was used in this frame, the result is null and
// the caller does without. A picture borrowed in this frame therefore stays valid through it.
OutlinePicture::Kept* OutlinePicture::kept() const {
    auto& list = keptList();
    for (Kept* k : list)
        if (k->fillRule == fillRule_ && k->path == path_) {
            k->lastUsed = currentFrame;
            return k;
        }
    if (list.size() >= kMaxKept) {
        auto oldest = std::min_element(list.begin(), list.end(),
                                       [](const Kept* a, const Kept* b) { return a->lastUsed < b->lastUsed; });
        // One used in this frame may be in use still.
        if ((*oldest)->lastUsed == currentFrame) return nullptr;
        destroy(*oldest);
        list.erase(oldest);
    }
    list.push_back(new Kept{path_, fillRule_});
    list.back()->lastUsed = currentFrame;
    return list.back();
}

bool OutlinePicture::keepsWhole(const Rect& box) const {
    Kept* k = kept();
    if (k && k->wholeBox == box) return k->keepsWhole;
    // cairo_in_fill ignores the surface's size, so one pixel is enough for a context that only
    // holds a path.
    static cairo_surface_t* const scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = createDrawingContext(scratch);
    appendPath(cr, path_);
    cairo_set_fill_rule(cr, cairo_fill_rule_t(fillRule_));
    const bool whole = outlineKeepsWhole(cr, box);
    cairo_destroy(cr);
    if (k) k->wholeBox = box, k->keepsWhole = whole;
    return whole;
}

cairo_surface_t* OutlinePicture::picture() const {
    if (looked_) return picture_;
    looked_ = true;
    if (width_ <= 0 || height_ <= 0) return nullptr;
    Kept* k = kept();
    if (k && k->picture) return picture_ = k->picture;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_);
    ++made;
    cairo_t* cr = createDrawingContext(picture);
    // Must come before appendPath, since Cairo transforms points as they are added. Surface pixel
    // (x0_, y0_) lands on picture pixel (0, 0).
    cairo_translate(cr, -x0_, -y0_);
    appendPath(cr, path_);
    cairo_set_fill_rule(cr, cairo_fill_rule_t(fillRule_));
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture);
    // Without an entry the picture belongs to this object, whose destructor frees it.
    if (k) k->picture = picture;
    else owned_ = true;
    return picture_ = picture;
}

void OutlinePicture::nextFrame(unsigned long frame) {
    currentFrame = frame;
    auto& list = keptList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](Kept* k) {
                                  // A picture last used in frame 100 goes at frame 161. Adding
                                  // rather than subtracting keeps the unsigned numbers from
                                  // wrapping during the first 60 frames.
                                  if (k->lastUsed + kKeepFrames >= frame) return false;
                                  destroy(k);
                                  return true;
                              }),
               list.end());
}

long OutlinePicture::picturesMade() { return made; }

// Entries that hold only a keepsWhole answer count nothing, and pictures owned by an
// OutlinePicture itself are left out.
long OutlinePicture::memory() {
    long bytes = 0;
    for (Kept* k : keptList())
        if (k->picture) bytes += long(cairo_image_surface_get_stride(k->picture)) * cairo_image_surface_get_height(k->picture);
    return bytes;
}

}  // namespace rt
