#include "runtime/render/Renderer.h"

#include "runtime/display/BitmapCache.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

#include <cairo.h>

#include <algorithm>

namespace rt {

Renderer::Renderer(Stage& stage) : stage_(stage) {}

Renderer::~Renderer() {
    if (surface_) cairo_surface_destroy(surface_);
}

void Renderer::ensureSurface() {
    int w = std::max(1, stage_.stageWidth()), h = std::max(1, stage_.stageHeight());
    if (surface_ && w == width_ && h == height_) return;
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    width_ = w;
    height_ = h;
    stage_.markDirty();
}

bool Renderer::render() {
    ensureSurface();
    if (!stage_.dirty()) return false;
    renderAlways();
    return true;
}

void Renderer::renderAlways() {
    ensureSurface();
    stage_.clearDirty();
    Graphics::nextFrame();
    DisplayObject::BitmapCache::nextFrame();
    cairo_t* cr = createDrawingContext(surface_);
    uint32_t bg = stage_.color();
    cairo_set_source_rgb(cr, ((bg >> 16) & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0, (bg & 0xFF) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    RenderContext ctx;
    ctx.cr = cr;
    ctx.clip = {0, 0, double(width_), double(height_)};
    if (stage_.underlay()) {
        cairo_save(cr);
        stage_.underlay()(ctx);
        cairo_restore(cr);
    }
    renderDisplayObject(ctx, stage_);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    ++framesDrawn_;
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
