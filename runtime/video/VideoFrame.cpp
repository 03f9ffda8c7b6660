/*
 * Draws a decoded picture onto a cairo context and works out the smallest rectangle in which two
 * pictures differ. Both jobs read the pixels in place, in rows of width * 4 bytes, without copying
 * them. Neither keeps anything between calls.
 */
#include "runtime/video/VideoFrame.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace rt {

void paintVideoFrame(cairo_t* cr, const VideoFrame& frame, const Rect& dest, double alpha) {
    if (frame.width <= 0 || frame.height <= 0 || dest.width <= 0 || dest.height <= 0) return;
    // Cairo borrows the frame's pixels and only reads them here, hence the cast. The surface must
    // not outlive the frame, so it ends within this call.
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
    // Repeats the edge pixels outwards; otherwise bilinear scaling would blend the border with
    // transparency and the edges of dest would fade.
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
    const int w = after.width, h = after.height;
    const std::size_t row = std::size_t(w) * 4;
    auto rowOf = [&](const VideoFrame& f, int y) {
        return reinterpret_cast<const std::uint32_t*>(f.pixels.data() + std::size_t(y) * row);
    };
    auto rowDiffers = [&](int y) { return std::memcmp(rowOf(before, y), rowOf(after, y), row) != 0; };
    int y0 = 0, y1 = h - 1;
    while (y0 < h && !rowDiffers(y0)) ++y0;
    // Past this point some row differs, so the search from the bottom needs no bounds check.
    if (y0 == h) return Rect::empty();
    while (!rowDiffers(y1)) --y1;
    // Between the first and the last changed row only the pixels left and right of the columns found so far are
    // still of interest.
    int x0 = w, x1 = -1;
    for (int y = y0; y <= y1; ++y) {
        const std::uint32_t* a = rowOf(before, y);
        const std::uint32_t* b = rowOf(after, y);
        // With w = 10 and a first changed row that differs at columns 3 and 5, x0 becomes 3 and x1
        // becomes 5; later rows compare just columns 0 to 2 and 6 to 9.
        if (x0 > 0 && std::memcmp(a, b, std::size_t(x0) * 4) != 0) {
            int l = 0;
            while (a[l] == b[l]) ++l;
            x0 = l;
        }
        const int from = x1 + 1;
        if (from < w && std::memcmp(a + from, b + from, std::size_t(w - from) * 4) != 0) {
            int r = w - 1;
            while (a[r] == b[r]) --r;
            x1 = r;
        }
    }
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

}  // namespace rt
