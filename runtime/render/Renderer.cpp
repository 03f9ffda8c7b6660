#include "runtime/render/Renderer.h"

#include "runtime/display/BitmapCache.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

#include <cairo.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>

namespace rt {

namespace {
constexpr long kScreenGoneBytes = 2'000'000;
long keptPictureBytes() { return Graphics::tileMemory() + DisplayObject::BitmapCache::memory(); }
}  // namespace

Renderer::Renderer(Stage& stage, Kind kind) : stage_(stage), kind_(kind) {}

Renderer::~Renderer() {
    if (surface_) cairo_surface_destroy(surface_);
    if (scratch_) cairo_surface_destroy(scratch_);
}

void Renderer::ensureSurface() {
    int w = std::max(1, stage_.stageWidth()), h = std::max(1, stage_.stageHeight());
    if (surface_ && w == width_ && h == height_) return;
    if (surface_) cairo_surface_destroy(surface_);
    if (scratch_) cairo_surface_destroy(scratch_);
    scratch_ = nullptr;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    width_ = w;
    height_ = h;
    if (kind_ == Kind::Stage) stage_.markDirty();
}

bool Renderer::render() {
    ensureSurface();
    if (kind_ == Kind::Copy) return draw(true);
    // A drawing painted from a turned picture in the last frame is drawn sharp where it stopped, even on a
    // still stage.
    if (!stage_.dirty() && !redrawTurned_) {
        damage_.clear();
        return false;
    }
    return draw(!damageDrawing_);
}

void Renderer::renderAlways() {
    ensureSurface();
    draw(true);
}

bool Renderer::draw(bool whole) {
    damage_.setSurface(width_, height_);
    damage_.clear();
    if (kind_ == Kind::Stage) {
        const long kept = keptPictureBytes();
        Graphics::nextFrame();
        DisplayObject::BitmapCache::nextFrame();
        // Pictures let go in one frame belong to a screen that has gone, and so do the drawings freed with it:
        // the heap gives that room back instead of keeping it resident.
        if (kept - keptPictureBytes() >= kScreenGoneBytes) malloc_trim(0);
        // The walk runs on every drawing, so that the places it remembers are those of the picture kept.
        DamageWalk::collect(stage_, damage_);
        for (auto& r : redrawNext_) damage_.add(r);
        redrawNext_.clear();
        redrawTurned_ = false;
        // Past half the stage, one drawing of the whole costs less than clipping to the parts.
        whole = whole || stage_.wholeDirty() || damage_.area() * 2 > long(width_) * height_;
        stage_.clearDirty();
    }
    if (whole) {
        damage_.clear();
        damage_.addWhole();
    }
    if (damage_.isEmpty()) return false;

    if (whole) {
        drawPart(surface_, nullptr);
    } else {
        // Cairo's antialiased edges come out a little different when a clip or the edge of the picture cuts
        // a shape, so the shapes that meet a changed part are drawn whole onto a scratch picture of the stage's
        // size (pictures kept between frames are only copied there, within the part) and the part is copied
        // from there.
        if (!scratch_) scratch_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        const int stride = cairo_image_surface_get_stride(surface_);
        uint8_t* to = cairo_image_surface_get_data(surface_);
        for (auto& b : damage_.boxes()) {
            DamageRegion box;
            box.setSurface(width_, height_);
            box.add(Rect{double(b.x), double(b.y), double(b.width), double(b.height)});
            drawPart(scratch_, &box);
            const uint8_t* from = cairo_image_surface_get_data(scratch_);
            for (int y = b.y; y < b.y + b.height; ++y)
                std::memcpy(to + long(y) * stride + 4L * b.x, from + long(y) * stride + 4L * b.x, 4L * b.width);
        }
        cairo_surface_mark_dirty(surface_);
    }
    ++framesDrawn_;
    return true;
}

void Renderer::drawPart(cairo_surface_t* target, const DamageRegion* part) {
    cairo_t* cr = createDrawingContext(target);
    RenderContext ctx;
    ctx.cr = cr;
    ctx.clip = {0, 0, double(width_), double(height_)};
    ctx.cull = part;
    ctx.onStage = true;
    if (kind_ == Kind::Stage) {
        ctx.redrawNext = &redrawNext_;
        ctx.redrawTurned = &redrawTurned_;
    }
    const DisplayObject* cover = nullptr;
    if (part && kind_ == Kind::Stage) {
        const auto& b = part->boxes().front();
        cover = topOpaqueCover(ctx, stage_, Rect{double(b.x), double(b.y), double(b.width), double(b.height)});
        // What lies beneath it is walked as ever but paints nothing, the stage's ground included.
        if (cover) {
            ctx.coveredUntil = &cover;
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_clip(cr);
        }
    }
    uint32_t bg = stage_.color();
    cairo_set_source_rgb(cr, ((bg >> 16) & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0, (bg & 0xFF) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (part) {
        const auto& b = part->boxes().front();
        cairo_rectangle(cr, b.x, b.y, b.width, b.height);
        cairo_fill(cr);
    } else {
        cairo_paint(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (stage_.underlay()) {
        cairo_save(cr);
        stage_.underlay()(ctx);
        cairo_restore(cr);
    }
    if (cover) cairo_restore(cr);
    renderDisplayObject(ctx, stage_);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

const uint8_t* Renderer::pixels() const { return surface_ ? cairo_image_surface_get_data(surface_) : nullptr; }

int Renderer::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }

uint32_t Renderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    uint32_t p = reinterpret_cast<const uint32_t*>(pixels() + y * stride())[x];
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto ch = [&](int s) { return std::min(255u, (((p >> s) & 0xFF) * 255 + a / 2) / a) << s; };
    return a << 24 | ch(16) | ch(8) | ch(0);
}

bool Renderer::savePng(const std::string& path) const {
    return surface_ && cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace rt
