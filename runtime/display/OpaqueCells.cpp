/*
 * Sorts a Cairo image into square cells and notes for each whether all its pixels are fully
 * opaque, so that a question about a rectangle reads a few flags instead of pixels. scan sizes the
 * grid and has rescan fill it; cover reads the flags. They describe the picture as last looked at,
 * so a repainted area needs a rescan before cover is asked again.
 */
#include "runtime/display/OpaqueCells.h"

#include <cairo.h>

#include <algorithm>

namespace rt {

void OpaqueCells::clear() {
    width_ = height_ = cols_ = rows_ = 0;
    opaque_.clear();
}

void OpaqueCells::scan(cairo_surface_t* picture) {
    width_ = cairo_image_surface_get_width(picture);
    height_ = cairo_image_surface_get_height(picture);
    // Rounded up: a picture 70 pixels wide gets 3 columns, the last one 6 pixels wide.
    cols_ = (width_ + kCell - 1) / kCell;
    rows_ = (height_ + kCell - 1) / kCell;
    opaque_.assign(size_t(cols_) * rows_, 0);
    rescan(picture, 0, 0, width_, height_);
}

void OpaqueCells::rescan(cairo_surface_t* picture, int x0, int y0, int x1, int y1) {
    if (cols_ == 0) return;
    const int c0 = std::max(0, x0 / kCell), c1 = std::min(cols_, (x1 + kCell - 1) / kCell);
    const int r0 = std::max(0, y0 / kCell), r1 = std::min(rows_, (y1 + kCell - 1) / kCell);
    const bool noAlpha = cairo_image_surface_get_format(picture) == CAIRO_FORMAT_RGB24;
    cairo_surface_flush(picture);
    const uint8_t* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            bool opaque = true;
            const int px1 = std::min(width_, (c + 1) * kCell), py1 = std::min(height_, (r + 1) * kCell);
            // An RGB24 picture skips this loop, as its top byte is undefined.
            for (int y = r * kCell; y < py1 && opaque && !noAlpha; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(data + long(y) * stride);
                uint32_t all = 0xFF000000;
                for (int x = c * kCell; x < px1; ++x) all &= row[x];
                opaque = (all >> 24) == 0xFF;
            }
            opaque_[size_t(r) * cols_ + c] = opaque;
        }
}

// One translucent pixel spoils its whole cell, even when it lies outside the rectangle asked
// about, so false may be too cautious. An empty rectangle gives false.
bool OpaqueCells::cover(int x0, int y0, int x1, int y1) const {
    if (x0 < 0 || y0 < 0 || x1 > width_ || y1 > height_ || x1 <= x0 || y1 <= y0) return false;
    for (int r = y0 / kCell; r <= (y1 - 1) / kCell; ++r)
        for (int c = x0 / kCell; c <= (x1 - 1) / kCell; ++c)
            if (!opaque_[size_t(r) * cols_ + c]) return false;
    return true;
}

}  // namespace rt
