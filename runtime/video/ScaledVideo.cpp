#include "runtime/video/ScaledVideo.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/display/Damage.h"
#include "runtime/display/RenderContext.h"

namespace rt {

namespace {
// A larger copy costs more memory than painting straight from the picture each time.
constexpr int kMaxCopySide = 4096;
constexpr int kTileWidth = 128, kTileHeight = 64;

struct Box {
    int x0, y0, x1, y1;
};

// Paints the picture stretched into dest through m, in the tiles of a width x height grid whose corner lies at
// the device pixel (gx, gy), those that meet one of the boxes (grid pixels) only. Cairo's scaled pixels depend a
// little on the extent of each drawing, so the picture is always painted in the same whole tiles: a pixel comes
// out the same whether its tile is painted alone or with all the others.
void paintTiles(cairo_t* cr, const VideoFrame& frame, const Rect& dest, const Matrix& m, int gx, int gy, int width,
                int height, const std::vector<Box>& boxes, bool clear, double alpha, const Box& opaque = {0, 0, 0, 0}) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    for (int ty = 0; ty < height; ty += kTileHeight)
        for (int tx = 0; tx < width; tx += kTileWidth) {
            const int tw = std::min(kTileWidth, width - tx), th = std::min(kTileHeight, height - ty);
            if (std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                    return b.x0 < tx + tw && tx < b.x1 && b.y0 < ty + th && ty < b.y1;
                }))
                continue;
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, gx + tx, gy + ty, tw, th);
            cairo_clip(cr);
            // The picture is opaque: where it covers the whole tile it replaces what was there anyway.
            const bool covered = opaque.x0 <= tx && opaque.y0 <= ty && tx + tw <= opaque.x1 && ty + th <= opaque.y1;
            if (clear && !covered) {
                cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                cairo_paint(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            }
            cairo_set_matrix(cr, &cm);
            paintVideoFrame(cr, frame, dest, alpha);
            cairo_restore(cr);
        }
}
}  // namespace

ScaledVideo::~ScaledVideo() { release(); }

void ScaledVideo::release() {
    if (copy_) cairo_surface_destroy(copy_);
    copy_ = nullptr;
    key_ = {};
    cells_.clear();
}

void ScaledVideo::show(VideoFramePtr frame, const Rect& changed) {
    if (!frame) {
        frame_.reset();
        pending_ = Rect::empty();
        release();
        return;
    }
    if (frame_ && (frame_->width != frame->width || frame_->height != frame->height)) pending_.add(wholePicture(*frame));
    frame_ = std::move(frame);
    pending_.add(changed);
}

Rect ScaledVideo::showingArea(const VideoFrame& frame, const Rect& dest, const Rect& changed) {
    if (changed.isEmpty() || frame.width <= 0 || frame.height <= 0) return Rect::empty();
    // A bilinear pixel blends its picture pixel with the next one: one pixel more on each side.
    double sx = dest.width / frame.width, sy = dest.height / frame.height;
    Rect area{dest.x + (changed.x - 1) * sx, dest.y + (changed.y - 1) * sy, (changed.width + 2) * sx,
              (changed.height + 2) * sy};
    return area.intersection(dest);
}

void ScaledVideo::update(const Key& key, const Matrix& toCopy) const {
    int x0 = 0, y0 = 0, x1 = key.width, y1 = key.height;
    if (copy_ && key == key_) {
        if (pending_.isEmpty()) return;
        Rect area = toCopy.apply(showingArea(*frame_, key.dest, pending_)).inflated(1);
        pending_ = Rect::empty();
        if (area.isEmpty()) return;
        x0 = std::max(0, int(std::floor(area.x)));
        y0 = std::max(0, int(std::floor(area.y)));
        x1 = std::min(key.width, int(std::ceil(area.right())));
        y1 = std::min(key.height, int(std::ceil(area.bottom())));
    } else if (!copy_ || key.width != key_.width || key.height != key_.height) {
        if (copy_) cairo_surface_destroy(copy_);
        copy_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, key.width, key.height);
    }
    pending_ = Rect::empty();
    key_ = key;
    if (x1 <= x0 || y1 <= y0) return;
    // A video picture is opaque: the copy is, but for the edge pixels that dest only partly covers.
    const Rect d = toCopy.apply(key.dest);
    const Box opaque{int(std::ceil(d.x)), int(std::ceil(d.y)), int(std::floor(d.right())), int(std::floor(d.bottom()))};
    cairo_t* cr = createDrawingContext(copy_);
    paintTiles(cr, *frame_, key.dest, toCopy, 0, 0, key.width, key.height, {{x0, y0, x1, y1}}, true, 1.0, opaque);
    cairo_destroy(cr);
    cairo_surface_flush(copy_);
    if (x0 == 0 && y0 == 0 && x1 == key.width && y1 == key.height)
        cells_.setOpaqueWithin(key.width, key.height, opaque.x0, opaque.y0, opaque.x1, opaque.y1);
}

bool ScaledVideo::copyPlace(const RenderContext& ctx, const Rect& dest, int& x0, int& y0, int& w, int& h) const {
    const Matrix& m = ctx.matrix;
    if (!frame_ || frame_->width <= 0 || frame_->height <= 0 || dest.width <= 0 || dest.height <= 0) return false;
    if (ctx.maskMode || m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) return false;
    Rect device = m.apply(dest);
    x0 = int(std::floor(device.x)), y0 = int(std::floor(device.y));
    w = int(std::ceil(device.right())) - x0, h = int(std::ceil(device.bottom())) - y0;
    return w > 0 && h > 0 && w <= kMaxCopySide && h <= kMaxCopySide;
}

bool ScaledVideo::paintsOpaque(const RenderContext& ctx, const Rect& dest, const Rect& box) const {
    int x0, y0, w, h;
    if (!keepCopy_ || !(ctx.color.alphaMultiplier >= 1) || !copyPlace(ctx, dest, x0, y0, w, h)) return false;
    const Matrix& m = ctx.matrix;
    Matrix toCopy{m.a, 0, 0, m.d, m.tx - x0, m.ty - y0};
    update(Key{m.a, m.d, toCopy.tx, toCopy.ty, dest, w, h}, toCopy);
    const int bx = int(box.x) - x0, by = int(box.y) - y0;
    return cells_.opaqueOver(bx, by, bx + int(box.width), by + int(box.height));
}

void ScaledVideo::paint(RenderContext& ctx, const Rect& dest, double alpha) const {
    if (!frame_ || frame_->width <= 0 || frame_->height <= 0 || dest.width <= 0 || dest.height <= 0) return;
    const Matrix& m = ctx.matrix;
    cairo_t* cr = ctx.cr;
    // Only a picture that stays upright is kept scaled; anything else is painted straight.
    if (ctx.maskMode || m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) {
        if (mayPaintBeyondPart(ctx)) paintVideoFrame(cr, *frame_, dest, alpha);
        return;
    }
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    Rect device = m.apply(dest);
    int x0 = int(std::floor(device.x)), y0 = int(std::floor(device.y));
    int w = int(std::ceil(device.right())) - x0, h = int(std::ceil(device.bottom())) - y0;
    if (w <= 0 || h <= 0) return;
    // Only the scaled copy keeps to the part; the picture itself is painted in whole tiles.
    if ((!keepCopy_ || w > kMaxCopySide || h > kMaxCopySide) && !mayPaintBeyondPart(ctx)) return;
    if (w > kMaxCopySide || h > kMaxCopySide) {
        paintVideoFrame(cr, *frame_, dest, alpha);
        return;
    }
    if (!keepCopy_) {
        // Straight from the picture, in whole tiles: a drawing of a part paints the tiles that meet it.
        std::vector<Box> boxes;
        if (ctx.cull)
            for (auto& b : ctx.cull->boxes()) boxes.push_back({b.x - x0, b.y - y0, b.x + b.width - x0, b.y + b.height - y0});
        else
            boxes.push_back({0, 0, w, h});
        paintTiles(cr, *frame_, dest, m, x0, y0, w, h, boxes, false, alpha);
        cairo_set_matrix(cr, &saved);
        return;
    }
    // A move by whole pixels leaves the scaled copy as it is.
    Matrix toCopy{m.a, 0, 0, m.d, m.tx - x0, m.ty - y0};
    update(Key{m.a, m.d, toCopy.tx, toCopy.ty, dest, w, h}, toCopy);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    clipToPart(ctx);
    cairo_set_source_surface(cr, copy_, x0, y0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace rt
