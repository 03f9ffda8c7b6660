#include "runtime/display/BitmapCache.h"
#include "runtime/display/Container.h"
#include "runtime/display/Damage.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/OutlinePicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace rt {

namespace {
constexpr int kMaxCacheSide = 4096;
constexpr double kCacheMargin = 64;  // pixels beyond the visible area a cached picture holds, room to move
constexpr unsigned long kCacheKeepFrames = 60;
unsigned long cacheFrame = 1;
long cacheBytes = 0;  // of all cached pictures: asked for twice a frame, so counted as they come and go

long surfaceBytes(cairo_surface_t* s) { return long(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s); }

// Never destroyed: objects that outlive main (statics of a test or benchmark) still let go of their pictures.
std::vector<DisplayObject::BitmapCache*>& allCaches() {
    static auto* caches = new std::vector<DisplayObject::BitmapCache*>;
    return *caches;
}

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// Runs draw with an empty clip: everything it would draw comes out as before, but paints nothing.
template <class Draw>
void paintingNothing(cairo_t* cr, Draw draw) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_clip(cr);
    draw();
    cairo_restore(cr);
}

bool beneathCover(const RenderContext& ctx) { return ctx.coveredUntil && *ctx.coveredUntil; }

// The object's own content, noting which object asked the stage's next drawing to draw something again.
void drawOwn(RenderContext& ctx, const DisplayObject& o) {
    const size_t asked = ctx.redrawNext ? ctx.redrawNext->size() : 0;
    if (beneathCover(ctx)) {
        RenderContext hidden = ctx;
        hidden.needsScratch = nullptr;  // it paints nothing anyway
        paintingNothing(ctx.cr, [&] { o.draw(hidden); });
    } else if (o.drawsWithinPart() || mayPaintBeyondPart(ctx)) {
        o.draw(ctx);
    }
    if (ctx.redrawNext && ctx.redrawNextFrom && ctx.redrawNext->size() > asked)
        ctx.redrawNextFrom->resize(ctx.redrawNext->size(), &o);
}

// A container above the object the stage's drawing is split at: of its own content and its children, only
// what lies on the side being drawn.
void drawBodyOfSplit(RenderContext& ctx, const DisplayObject& o) {
    const auto& path = *ctx.backdropPath;
    const bool before = ctx.backdropOnly;
    if (before) drawOwn(ctx, o);
    const auto* c = o.asContainer();
    if (!c) return;
    const DisplayObject* next = path[ctx.backdropLevel + 1];
    const bool nextIsSplit = ctx.backdropLevel + 2 == path.size();
    RenderContext plain = ctx;
    plain.backdropPath = nullptr;
    RenderContext kept = plain;
    kept.leftAsDrawn = true;
    bool passed = false;
    for (auto& child : c->children()) {
        if (child.get() == next) {
            passed = true;
            if (nextIsSplit) {
                if (before) return;
                renderDisplayObject(plain, *child);
            } else {
                RenderContext deeper = ctx;
                ++deeper.backdropLevel;
                renderDisplayObject(deeper, *child);
            }
        } else if (before != passed) {
            renderDisplayObject(plain, *child);
        } else if (!before) {
            renderDisplayObject(kept, *child);
        } else {
            return;
        }
    }
}

// The object's own content, then its children, all in ctx.matrix.
void drawBody(RenderContext& ctx, const DisplayObject& o) {
    setMatrix(ctx.cr, ctx.matrix);
    if (ctx.backdropPath) return drawBodyOfSplit(ctx, o);
    drawOwn(ctx, o);
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) renderDisplayObject(ctx, *child);
}

// Surface area that drawing o through m may touch.
void paintedArea(const DisplayObject& o, const Matrix& m, Rect& out) {
    out.add(m.apply(o.paintBounds()));
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            if (child->visible()) paintedArea(*child, m * child->transformMatrix(), out);
}

// Whether the cached picture serves a drawing through ctx.matrix as it is; dx, dy: its move in whole pixels.
// A move alone reuses the picture, placed on the nearest whole pixel, so that a scrolling cached strip is never
// drawn again while it scrolls, as long as the picture covers what now shows.
bool cacheReusable(const RenderContext& ctx, const DisplayObject::BitmapCache& cache, bool valid, double& dx, double& dy) {
    const Matrix& m = ctx.matrix;
    const Matrix& was = cache.drawnWith;
    dx = std::round(m.tx - was.tx), dy = std::round(m.ty - was.ty);
    if (!valid || !cache.surface || m.a != was.a || m.b != was.b || m.c != was.c || m.d != was.d) return false;
    Rect full = cache.full, covered = cache.covered;
    full.x += dx, full.y += dy, covered.x += dx, covered.y += dy;
    Rect needed = full.intersection(ctx.clip);
    return needed.isEmpty() || covered.intersection(needed) == needed;
}

void drawCached(RenderContext& ctx, const DisplayObject& o, DisplayObject::BitmapCache& cache, bool valid) {
    cache.lastUsed = cacheFrame;
    const Matrix& m = ctx.matrix;
    double dx, dy;
    if (!cacheReusable(ctx, cache, valid, dx, dy)) {
        cache.release();
        dx = dy = 0;
        Rect dev = Rect::empty();
        paintedArea(o, m, dev);
        dev = dev.inflated(2);
        cache.full = dev;
        // Only the part that can show, with room to move before it has to be drawn again.
        dev = dev.intersection(ctx.clip.inflated(kCacheMargin));
        if (dev.isEmpty()) return;
        int x0 = int(std::floor(dev.x)), y0 = int(std::floor(dev.y));
        int w = std::min(kMaxCacheSide, int(std::ceil(dev.right())) - x0);
        int h = std::min(kMaxCacheSide, int(std::ceil(dev.bottom())) - y0);
        if (w <= 0 || h <= 0) return;
        cache.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cacheBytes += surfaceBytes(cache.surface);
        cairo_t* cc = createDrawingContext(cache.surface);
        RenderContext sub;
        sub.cr = cc;
        sub.clip = {0, 0, double(w), double(h)};
        sub.matrix = Matrix::translation(-x0, -y0) * m;
        sub.surfaceFromStage = Matrix::translation(-x0, -y0) * ctx.surfaceFromStage;
        drawBody(sub, o);
        cairo_destroy(cc);
        cache.cells.scan(cache.surface);
        cache.drawnWith = m;
        cache.originX = x0;
        cache.originY = y0;
        cache.covered = {double(x0), double(y0), double(w), double(h)};
    }
    if (!cache.surface) return;
    copyKeptPicture(ctx, cache.surface, cache.cells, cache.originX + int(dx), cache.originY + int(dy),
                    ctx.color.alphaMultiplier);
}

// The one object below root (root included) that draws anything, with its transform relative to root;
// null when none or several draw.
const DisplayObject* soleDrawing(const DisplayObject& root, const Matrix& toRoot, Matrix& found, int& count) {
    const DisplayObject* result = nullptr;
    if (!root.contentBounds().isEmpty()) {
        ++count;
        found = toRoot;
        result = &root;
    }
    if (auto* c = root.asContainer())
        for (auto& child : c->children()) {
            if (!child->visible()) continue;
            if (auto* r = soleDrawing(*child, toRoot * child->transformMatrix(), found, count)) result = r;
            if (count > 1) return nullptr;
        }
    return count == 1 ? result : nullptr;
}

// Adds the surface boxes of the current path's segments, a pixel wider on each side (its antialiased edge). A
// curve lies within its control points, so it needs no flattening.
void addEdgeBoxes(cairo_t* cr, std::vector<Rect>& out) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_restore(cr);
    Point start, last;
    Rect box;  // of the segment being read
    auto from = [&](Point p) { box = {p.x, p.y, 0, 0}; };
    auto through = [&](Point p) {
        const double x0 = std::min(box.x, p.x), y0 = std::min(box.y, p.y);
        box = {x0, y0, std::max(box.right(), p.x) - x0, std::max(box.bottom(), p.y) - y0};
        last = p;
    };
    auto closeOutline = [&] {  // the fill closes an outline left open, too
        if (last == start) return;
        from(last);
        through(start);
        out.push_back(box.inflated(1));
    };
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        auto point = [&](int k) { return Point{d[k].point.x, d[k].point.y}; };
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                closeOutline();
                start = last = point(1);
                break;
            case CAIRO_PATH_LINE_TO:
            case CAIRO_PATH_CURVE_TO:
                from(last);
                for (int k = 1; k < d->header.length; ++k) through(point(k));
                out.push_back(box.inflated(1));
                break;
            case CAIRO_PATH_CLOSE_PATH: closeOutline(); break;
        }
    }
    closeOutline();
    cairo_path_destroy(path);
}

// Sets the mask's outline as Cairo's path when it is a single plain fill.
bool appendMaskPath(RenderContext& mc, const DisplayObject& mask) {
    Matrix rel;
    int count = 0;
    const DisplayObject* leaf = soleDrawing(mask, Matrix{}, rel, count);
    if (!leaf) return false;
    RenderContext lc = mc;
    lc.matrix = mc.matrix * rel;
    setMatrix(mc.cr, lc.matrix);
    cairo_new_path(mc.cr);
    return leaf->appendClipPath(lc);
}

Matrix maskMatrix(const RenderContext& parentCtx, const DisplayObject& mask) {
    if (mask.parent()) return parentCtx.surfaceFromStage * mask.concatenatedMatrix();
    return parentCtx.matrix * mask.transformMatrix();
}
}  // namespace

bool masksByClipPath(const DisplayObject& mask) {
    // Never destroyed, like the pictures' list: only a place to build a path on.
    static cairo_surface_t* const scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    RenderContext mc;
    mc.cr = cr;
    mc.maskMode = true;
    const bool clips = appendMaskPath(mc, mask);
    cairo_destroy(cr);
    return clips;
}

void clipToPart(RenderContext& ctx) {
    if (!ctx.cull) return;
    cairo_matrix_t saved;
    cairo_get_matrix(ctx.cr, &saved);
    cairo_identity_matrix(ctx.cr);
    for (auto& b : ctx.cull->boxes()) cairo_rectangle(ctx.cr, b.x, b.y, b.width, b.height);
    cairo_clip(ctx.cr);
    cairo_set_matrix(ctx.cr, &saved);
}

// Whether an edge of the outlines clipped to passes within a part drawn.
bool outlineCrossesPart(const RenderContext& ctx) {
    if (!ctx.outlineClip || !ctx.outlineEdges || !ctx.cull) return false;
    for (auto& b : ctx.cull->boxes()) {
        const Rect box{double(b.x), double(b.y), double(b.width), double(b.height)};
        for (const Rect& edge : *ctx.outlineEdges)
            if (edge.x < box.right() && box.x < edge.right() && edge.y < box.bottom() && box.y < edge.bottom()) return true;
    }
    return false;
}

namespace {
// Copies the picture through the outline's picture in place of Cairo's clip to the outline, which is the only
// clip held: within the part, where the picture holds anything.
void copyThroughOutline(RenderContext& ctx, cairo_surface_t* picture, const PictureCells& cells, int ox, int oy,
                        cairo_surface_t* outline, int outlineX, int outlineY) {
    const int x0 = std::max(ox, outlineX), y0 = std::max(oy, outlineY);
    const int x1 = std::min(ox + cairo_image_surface_get_width(picture), outlineX + cairo_image_surface_get_width(outline));
    const int y1 = std::min(oy + cairo_image_surface_get_height(picture), outlineY + cairo_image_surface_get_height(outline));
    if (x1 <= x0 || y1 <= y0) return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    bool any = false;
    if (!ctx.cull) {
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        any = true;
    } else {
        for (auto& b : ctx.cull->boxes()) {
            const int bx0 = std::max(b.x, x0), by0 = std::max(b.y, y0);
            const int bx1 = std::min(b.x + b.width, x1), by1 = std::min(b.y + b.height, y1);
            if (bx1 <= bx0 || by1 <= by0) continue;
            if (cells.shownArea(ox, oy, bx0, by0, bx1, by1) * 4 > long(bx1 - bx0) * (by1 - by0) * 3) {
                cairo_rectangle(cr, bx0, by0, bx1 - bx0, by1 - by0);
                any = true;
            } else {
                any |= cells.appendShown(cr, ox, oy, bx0, by0, bx1, by1);
            }
        }
    }
    if (any) {
        cairo_clip(cr);
        cairo_set_source_surface(cr, picture, ox, oy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_pattern_t* mask = cairo_pattern_create_for_surface(outline);
        cairo_matrix_t at;
        cairo_matrix_init_translate(&at, -outlineX, -outlineY);
        cairo_pattern_set_matrix(mask, &at);
        cairo_pattern_set_filter(mask, CAIRO_FILTER_NEAREST);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}
}  // namespace

void copyKeptPicture(RenderContext& ctx, cairo_surface_t* picture, const PictureCells& cells, int ox, int oy, double alpha) {
    if (ctx.paintsNothing) return;
    if (ctx.outline && alpha >= 1 && !beneathCover(ctx))
        if (cairo_surface_t* outline = ctx.outline->picture()) {
            cairo_surface_flush(picture);
            copyThroughOutline(ctx, picture, cells, ox, oy, outline, ctx.outline->x(), ctx.outline->y());
            return;
        }
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, picture, ox, oy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (!ctx.cull) {
        if (alpha >= 1) cairo_paint(cr);
        else cairo_paint_with_alpha(cr, alpha);
    } else if (outlineCrossesPart(ctx)) {
        if (!mayPaintBeyondPart(ctx)) {
            cairo_restore(cr);
            return;
        }
        // Painted through the outline over the picture's whole width, in the part's rows only: Cairo cuts the
        // outline's edges at the top and bottom of what it paints without moving them, but at its sides it puts
        // in edges of its own, which shift the antialiased edge pixels by a shade.
        cairo_surface_flush(picture);
        const int width = cairo_image_surface_get_width(picture), stride = cairo_image_surface_get_stride(picture);
        uint8_t* data = cairo_image_surface_get_data(picture);
        for (auto& b : ctx.cull->boxes()) {
            const int y0 = std::max(b.y, oy), y1 = std::min(b.y + b.height, oy + cairo_image_surface_get_height(picture));
            if (y1 <= y0 || b.x >= ox + width || b.x + b.width <= ox) continue;
            cairo_surface_t* rows = cairo_image_surface_create_for_data(data + long(y0 - oy) * stride, CAIRO_FORMAT_ARGB32,
                                                                        width, y1 - y0, stride);
            cairo_set_source_surface(cr, rows, ox, y0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            if (alpha >= 1) cairo_paint(cr);
            else cairo_paint_with_alpha(cr, alpha);
            cairo_set_source_rgb(cr, 0, 0, 0);  // lets go of the rows before they do
            cairo_surface_destroy(rows);
        }
    } else {
        // Only where it holds anything within the part (copying clear pixels changes nothing), as whole-pixel
        // rectangles, which Cairo copies one by one; each costs a little, so only when a good part is clear.
        cairo_new_path(cr);
        bool any = false;
        for (auto& b : ctx.cull->boxes()) {
            const int x0 = std::max(b.x, ox), y0 = std::max(b.y, oy);
            const int x1 = std::min(b.x + b.width, ox + cairo_image_surface_get_width(picture));
            const int y1 = std::min(b.y + b.height, oy + cairo_image_surface_get_height(picture));
            if (x1 <= x0 || y1 <= y0) continue;
            if (ctx.outlineClip || cells.shownArea(ox, oy, x0, y0, x1, y1) * 4 > long(x1 - x0) * (y1 - y0) * 3) {
                cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
                any = true;
            } else {
                any |= cells.appendShown(cr, ox, oy, x0, y0, x1, y1);
            }
        }
        if (any && alpha >= 1) {
            cairo_fill(cr);
        } else if (any) {
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

cairo_t* createDrawingContext(cairo_surface_t* target) {
    cairo_t* cr = cairo_create(target);
    // A quarter pixel is finer than the eye can tell and flattens curves into fewer edges than the default;
    // the fast antialiasing looks the same on our flat shapes and rasterises about a quarter faster.
    cairo_set_tolerance(cr, 0.25);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    return cr;
}

void renderDisplayObjectContent(RenderContext& ctx, const DisplayObject& o) { drawBody(ctx, o); }

DisplayObject::BitmapCache::BitmapCache() { allCaches().push_back(this); }

DisplayObject::BitmapCache::~BitmapCache() {
    release();
    auto& caches = allCaches();
    caches.erase(std::find(caches.begin(), caches.end(), this));
}

void DisplayObject::releasePictures() {
    if (cache_) cache_->release();
    releaseOwnPictures();
    if (auto* c = asContainer())
        for (auto& child : c->children()) child->releasePictures();
}

void DisplayObject::BitmapCache::release() {
    if (surface) {
        cacheBytes -= surfaceBytes(surface);
        cairo_surface_destroy(surface);
    }
    surface = nullptr;
}

void DisplayObject::BitmapCache::nextFrame() {
    ++cacheFrame;
    OutlinePicture::nextFrame(cacheFrame);
    for (auto* cache : allCaches())
        if (cache->surface && cache->lastUsed + kCacheKeepFrames < cacheFrame) cache->release();
}

long DisplayObject::BitmapCache::memory() { return cacheBytes; }

namespace {

// Whether the mask, clipped to as an outline, leaves every pixel of the box as it is: the box lies inside the
// outline, with no edge of it within 2 px.
bool maskKeepsWhole(const RenderContext& ctx, const DisplayObject& mask, const Rect& box) {
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    RenderContext mc = ctx;
    mc.cull = nullptr;
    mc.redrawNext = nullptr;
    mc.matrix = maskMatrix(ctx, mask);
    mc.maskMode = true;
    mc.color = ColorTransform{};
    bool inside = appendMaskPath(mc, mask);
    if (inside) {
        cairo_identity_matrix(cr);
        // What keeps all the pixels that can change whole keeps any box of them whole (remembered from frame to
        // frame, unlike a box of its own).
        const Rect within = box.intersection(ctx.clip);
        inside = (within == box && OutlinePicture(cr).keepsWhole(ctx.clip)) || outlineKeepsWhole(cr, box);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    return inside;
}

// Whether the object lies inside root's subtree (root included).
bool holds(const DisplayObject& root, const DisplayObject* o) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}
}  // namespace

const DisplayObject* topOpaqueCover(const RenderContext& ctx, const DisplayObject& o, const Rect& box) {
    if (o.drawn_ && !ctx.cull->meets(o.drawnArea_)) return nullptr;
    if (!o.visible_ || o.isMask()) return nullptr;
    ColorTransform own = o.colorTransform_;
    own.alphaMultiplier *= o.alpha_;
    if (!(ctx.color.concat(own) == ColorTransform{})) return nullptr;
    RenderContext sub = ctx;
    sub.matrix = ctx.matrix * o.transformMatrix();
    double det = sub.matrix.determinant();
    if (det == 0 || !std::isfinite(det) || !std::isfinite(sub.matrix.tx) || !std::isfinite(sub.matrix.ty)) return nullptr;
    const DisplayObject* mask = o.mask_.get();
    if (mask) {
        Rect mb = maskMatrix(ctx, *mask).apply(mask->getBounds(nullptr)).intersection(ctx.clip);
        if (mb.isEmpty() || mb.width <= 0 || mb.height <= 0) return nullptr;
        sub.clip = mb;
    }
    // An outline that leaves the box whole changes nothing there; a mask drawn as a picture blends. Only asked
    // once something under it would cover the box: building the outline costs more than the search.
    auto throughMask = [&](const DisplayObject* found) {
        return found && (!mask || maskKeepsWhole(ctx, *mask, box)) ? found : nullptr;
    };
    if (o.cacheAsBitmap_) {
        double dx, dy;
        if (!o.cache_ || !cacheReusable(sub, *o.cache_, o.cacheValid_, dx, dy)) return nullptr;
        const int x = o.cache_->originX + int(dx), y = o.cache_->originY + int(dy);
        const int bx = int(box.x), by = int(box.y);
        return throughMask(o.cache_->cells.opaqueOver(bx - x, by - y, bx + int(box.width) - x, by + int(box.height) - y) ? &o : nullptr);
    }
    // Over a backdrop, what is drawn before its split is in its picture already: only the split object and what
    // comes after it are looked into. o is the path's object at backdropLevel.
    const auto* path = ctx.backdropPath;
    const DisplayObject* next = path && ctx.backdropLevel + 1 < path->size() ? (*path)[ctx.backdropLevel + 1] : nullptr;
    sub.backdropPath = nullptr;
    if (auto* c = o.asContainer())
        for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) {
            if (it->get() != next) {
                if (auto* found = topOpaqueCover(sub, **it, box)) return throughMask(found);
                continue;
            }
            RenderContext deeper = sub;
            deeper.backdropPath = path;
            deeper.backdropLevel = ctx.backdropLevel + 1;
            return throughMask(topOpaqueCover(deeper, **it, box));
        }
    if (next) return nullptr;
    return throughMask(o.paintsOpaque(sub, box) ? &o : nullptr);
}

void renderDisplayObject(RenderContext& ctx, const DisplayObject& o) {
    // Outside the part drawn, with no cached picture to keep fresh: nothing to do.
    const bool leftAsDrawn = ctx.leftAsDrawn || (ctx.cull && o.drawn_ && !ctx.cull->meets(o.drawnArea_));
    if (leftAsDrawn && !o.cachedPictures_) return;
    if (!o.visible_) return;
    if (o.isMask() && !ctx.maskMode) return;  // a mask shows only through what it masks
    Matrix m = ctx.matrix * o.transformMatrix();
    // A squashed or broken transform would put Cairo in an error state that spoils the rest of the frame.
    double det = m.determinant();
    if (det == 0 || !std::isfinite(det) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return;
    ColorTransform own = o.colorTransform_;
    own.alphaMultiplier *= o.alpha_;
    ColorTransform ct = ctx.color.concat(own);
    if (!ctx.maskMode && !(ct.alphaMultiplier > 0) && !(ct.alphaOffset > 0)) return;  // NaN included

    if (leftAsDrawn) {
        // Left as it is on the kept picture; the cached pictures it would have used stay as fresh as if drawn,
        // so that a later drawing is the same as with the whole stage drawn every frame.
        struct Keep {
            static void caches(const DisplayObject& d, const ColorTransform& color) {
                if (d.cacheAsBitmap_ && color.isAlphaOnly()) {
                    if (d.cache_) d.cache_->lastUsed = cacheFrame;
                    return;
                }
                if (auto* c = d.asContainer())
                    for (auto& child : c->children()) {
                        if (!child->cachedPictures_ || !child->visible_ || child->isMask()) continue;
                        ColorTransform mine = child->colorTransform_;
                        mine.alphaMultiplier *= child->alpha_;
                        ColorTransform cc = color.concat(mine);
                        if (cc.alphaMultiplier > 0 || cc.alphaOffset > 0) caches(*child, cc);
                    }
            }
        };
        Keep::caches(o, ct);
        return;
    }
    // Beneath the opaque picture that covers the part, and not holding it: paints nothing.
    if (beneathCover(ctx) && !holds(o, *ctx.coveredUntil)) {
        RenderContext hidden = ctx;
        hidden.coveredUntil = nullptr;
        hidden.paintsNothing = true;
        hidden.needsScratch = nullptr;
        paintingNothing(ctx.cr, [&] { renderDisplayObject(hidden, o); });
        return;
    }

    RenderContext sub = ctx;
    sub.matrix = m;
    sub.color = ct;
    cairo_t* cr = ctx.cr;

    const DisplayObject* mask = ctx.maskMode ? nullptr : o.mask_.get();
    bool grouped = false;
    std::vector<Rect> outlineEdges;
    std::optional<OutlinePicture> outline;
    if (mask) {
        Matrix mm = maskMatrix(ctx, *mask);
        Rect mb = mm.apply(mask->getBounds(nullptr));
        mb = mb.intersection(ctx.clip);
        if (mb.isEmpty() || mb.width <= 0 || mb.height <= 0) return;
        sub.clip = mb;
        cairo_save(cr);
        RenderContext mc = ctx;
        mc.cull = nullptr;
        mc.redrawNext = nullptr;
        mc.backdropPath = nullptr;
        mc.matrix = mm;
        mc.maskMode = true;
        mc.color = ColorTransform{};
        if (appendMaskPath(mc, *mask)) {
            outline.emplace(cr);
            if (outline->keepsWhole(ctx.clip)) {
                // An outline that leaves every pixel that can change as it is (a round window larger than the
                // stage) is not clipped to at all.
                cairo_new_path(cr);
            } else {
                if (ctx.cull) {
                    if (ctx.outlineEdges) outlineEdges = *ctx.outlineEdges;
                    addEdgeBoxes(cr, outlineEdges);
                    sub.outlineEdges = &outlineEdges;
                }
                // Within another clip, an outline is clipped to as ever.
                sub.outline = ctx.clipped ? nullptr : &*outline;
                sub.clipped = true;
                cairo_clip(cr);
                sub.outlineClip = true;
            }
        } else {
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, std::floor(mb.x), std::floor(mb.y), std::ceil(mb.right()) - std::floor(mb.x),
                            std::ceil(mb.bottom()) - std::floor(mb.y));
            cairo_clip(cr);
            // The group is painted over the whole of the mask's box.
            mayPaintBeyondPart(ctx);
            cairo_push_group(cr);
            grouped = true;
            sub.clipped = true;
            sub.outline = nullptr;
        }
    }

    // Everything beneath it was left unpainted: from here on the part is drawn as ever.
    if (ctx.coveredUntil && *ctx.coveredUntil == &o) *ctx.coveredUntil = nullptr;
    // The cached picture is composed with an alpha alone; under a tint it is drawn the ordinary way.
    if (o.cacheAsBitmap_ && !ctx.maskMode && ct.isAlphaOnly()) {
        if (!o.cache_) o.cache_ = std::make_unique<DisplayObject::BitmapCache>();
        drawCached(sub, o, *o.cache_, o.cacheValid_);
        o.cacheValid_ = true;
    } else {
        drawBody(sub, o);
    }

    if (mask) {
        if (grouped) {
            cairo_pattern_t* content = cairo_pop_group(cr);
            cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
            RenderContext mc = ctx;
            mc.cull = nullptr;
            mc.redrawNext = nullptr;
            mc.backdropPath = nullptr;
            mc.matrix = maskMatrix(ctx, *mask);
            mc.maskMode = true;
            mc.color = ColorTransform{};
            drawBody(mc, *mask);
            cairo_pattern_t* alpha = cairo_pop_group(cr);
            cairo_identity_matrix(cr);
            cairo_set_source(cr, content);
            cairo_mask(cr, alpha);
            cairo_pattern_destroy(alpha);
            cairo_pattern_destroy(content);
        }
        cairo_restore(cr);
    }
}

}  // namespace rt
