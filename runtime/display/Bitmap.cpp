/*
 * Paints shared pixel data into a Cairo context and keeps itself registered with that data. While
 * registered, it is invalidated whenever the pixels change, so swapping or dropping the data must
 * go through detach and attach. Drawing picks the cheapest route that fits: nothing, a plain mask
 * rectangle, a direct paint, or a paint of a recoloured copy.
 */
#include "runtime/display/Bitmap.h"

#include <cairo.h>

namespace rt {

Bitmap::Bitmap(BitmapDataPtr data, bool smoothing) : smoothing_(smoothing) { setBitmapData(std::move(data)); }

Bitmap::~Bitmap() {
    // The data holds a raw pointer to this object, which would dangle if it stayed registered.
    if (data_) data_->detach(this);
}

void Bitmap::setBitmapData(BitmapDataPtr data) {
    // Setting the same data again must not attach twice or cause a redraw.
    if (data == data_) return;
    if (data_) data_->detach(this);
    data_ = std::move(data);
    if (data_) data_->attach(this);
    invalidate();
}

void Bitmap::setSmoothing(bool v) {
    if (v == smoothing_) return;
    smoothing_ = v;
    invalidate();
}

Rect Bitmap::contentBounds() const { return data_ ? data_->rect() : Rect::empty(); }

// The right and bottom edges are outside: at width 10, x = 9.9 hits and x = 10 does not.
// Transparent pixels hit too.
bool Bitmap::hitTestContent(double x, double y) const {
    return data_ && x >= 0 && y >= 0 && x < data_->width() && y < data_->height();
}

void Bitmap::draw(RenderContext& ctx) const {
    if (!data_) return;
    cairo_t* cr = ctx.cr;
    if (ctx.matrix.apply(data_->rect()).inflated(1).intersection(ctx.clip).isEmpty()) return;
    // A mask counts by its bounds here; the pixels' own alpha plays no part.
    if (ctx.maskMode) {
        cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        return;
    }
    const ColorTransform& ct = ctx.color;
    if (ct.isAlphaOnly()) {
        if (ct.alphaMultiplier <= 0) return;
        cairo_set_source_surface(cr, data_->surface(), 0, 0);
        // The filter belongs to the source pattern, so it must be set after the source, which
        // installs a new pattern.
        cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_FAST);
        // The pattern does not repeat, so painting covers just the bitmap.
        if (ct.alphaMultiplier >= 1) cairo_paint(cr);
        else cairo_paint_with_alpha(cr, ct.alphaMultiplier);
        return;
    }
    // A full colour transform: paint a transformed copy.
    int w = data_->width(), h = data_->height();
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    uint8_t* td = cairo_image_surface_get_data(tmp);
    int ts = cairo_image_surface_get_stride(tmp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = data_->getPixel32(x, y);
            uint32_t q = ct.apply(p);
            uint32_t a = q >> 24;
            // getPixel32 gives unpremultiplied colour but ARGB32 stores it premultiplied, so the
            // result is scaled by its alpha, rounding to nearest: channel 200 at alpha 128 becomes
            // 100.
            auto ch = [&](int s) { return ((((q >> s) & 0xFF) * a + 127) / 255) << s; };
            reinterpret_cast<uint32_t*>(td + y * ts)[x] = a << 24 | ch(16) | ch(8) | ch(0);
        }
    cairo_surface_mark_dirty(tmp);
    cairo_set_source_surface(cr, tmp, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_FAST);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_surface_destroy(tmp);
}

}  // namespace rt
