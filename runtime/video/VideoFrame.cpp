#include "runtime/video/VideoFrame.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace rt {

void paintVideoFrame(cairo_t* cr, const VideoFrame& frame, const Rect& dest, double alpha) {
    if (frame.width <= 0 || frame.height <= 0 || dest.width <= 0 || dest.height <= 0) return;
    cairo_surface_t* image = cairo_image_surface_create_for_data(const_cast<unsigned char*>(frame.pixels.data()),
                                                                 CAIRO_FORMAT_RGB24, frame.width, frame.height,
                                                                 frame.width * 4);
    cairo_save(cr);
    cairo_rectangle(cr, dest.x, dest.y, dest.width, dest.height);
    cairo_clip(cr);
    cairo_translate(cr, dest.x, dest.y);
    cairo_scale(cr, dest.width / frame.width, dest.height / frame.height);
    cairo_set_source_surface(cr, image, 0, 0);
    // The default filter costs a frame's whole budget when scaling up; bilinear does not.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

Rect changedPixels(const VideoFrame& before, const VideoFrame& after) {
    if (before.width != after.width || before.height != after.height) return wholePicture(after);
    const std::size_t row = std::size_t(after.width) * 4;
    int x0 = after.width, x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < after.height; ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(before.pixels.data() + y * row);
        const auto* b = reinterpret_cast<const std::uint32_t*>(after.pixels.data() + y * row);
        if (std::memcmp(a, b, row) == 0) continue;
        if (y0 < 0) y0 = y;
        y1 = y;
        int l = 0, r = after.width - 1;
        while (a[l] == b[l]) ++l;
        while (a[r] == b[r]) --r;
        x0 = std::min(x0, l);
        x1 = std::max(x1, r);
    }
    if (y0 < 0) return Rect::empty();
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

}  // namespace rt
