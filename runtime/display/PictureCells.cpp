/*
 * Grades the square cells of a picture as opaque, clear or mixed, so that a caller can leave out
 * what is clear or what lies hidden beneath. scan sets up the grid from the pixels,
 * setOpaqueWithin from a known rectangle, and rescan refreshes the cells around a repainted area.
 * opaqueOver answers in picture pixels, whereas appendShown and shownArea take target coordinates,
 * with the picture's corner at ox, oy, and share one walk over the cells that are not clear.
 */
#include "runtime/display/PictureCells.h"

#include <cairo.h>

#include <algorithm>

namespace rt {

void PictureCells::clear() {
    width_ = height_ = cols_ = rows_ = 0;
    cells_.clear();
}

// Reads no pixels: cells not wholly inside the rectangle stay mixed, which claims neither that
// they are opaque nor that they are empty. Cutting a cell's end to the picture lets a narrow last
// column pass when x1 equals width_.
void PictureCells::setOpaqueWithin(int width, int height, int x0, int y0, int x1, int y1) {
    width_ = width, height_ = height;
    cols_ = (width_ + kCell - 1) / kCell;
    rows_ = (height_ + kCell - 1) / kCell;
    cells_.assign(size_t(cols_) * rows_, kMixed);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (c * kCell >= x0 && r * kCell >= y0 && std::min(width_, (c + 1) * kCell) <= x1 &&
                std::min(height_, (r + 1) * kCell) <= y1)
                cells_[size_t(r) * cols_ + c] = kOpaque;
}

void PictureCells::scan(cairo_surface_t* picture) {
    width_ = cairo_image_surface_get_width(picture);
    height_ = cairo_image_surface_get_height(picture);
    cols_ = (width_ + kCell - 1) / kCell;
    rows_ = (height_ + kCell - 1) / kCell;
    cells_.assign(size_t(cols_) * rows_, kMixed);
    rescan(picture, 0, 0, width_, height_);
}

void PictureCells::rescan(cairo_surface_t* picture, int x0, int y0, int x1, int y1) {
    if (cols_ == 0) return;
    const int c0 = std::max(0, x0 / kCell), c1 = std::min(cols_, (x1 + kCell - 1) / kCell);
    const int r0 = std::max(0, y0 / kCell), r1 = std::min(rows_, (y1 + kCell - 1) / kCell);
    cairo_surface_flush(picture);
    const uint8_t* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            // Premultiplied: a clear pixel is all zero.
            uint32_t all = 0xFF000000, any = 0;
            const int px1 = std::min(width_, (c + 1) * kCell), py1 = std::min(height_, (r + 1) * kCell);
            for (int y = r * kCell; y < py1; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(data + long(y) * stride);
                for (int x = c * kCell; x < px1; ++x) all &= row[x], any |= row[x];
            }
            // Pixels 0xFF102030 and 0x80000000 leave 0x80 as the common alpha and some bits set in
            // any, hence mixed.
            cells_[size_t(r) * cols_ + c] = (all >> 24) == 0xFF ? kOpaque : any == 0 ? kClear : kMixed;
        }
}

bool PictureCells::opaqueOver(int x0, int y0, int x1, int y1) const {
    if (x0 < 0 || y0 < 0 || x1 > width_ || y1 > height_ || x1 <= x0 || y1 <= y0) return false;
    for (int r = y0 / kCell; r <= (y1 - 1) / kCell; ++r)
        for (int c = x0 / kCell; c <= (x1 - 1) / kCell; ++c)
            if (cells_[size_t(r) * cols_ + c] != kOpaque) return false;
    return true;
}

bool PictureCells::appendShown(cairo_t* cr, int ox, int oy, int x0, int y0, int x1, int y1) const {
    bool any = false;
    forEachShown(ox, oy, x0, y0, x1, y1, [&](int left, int top, int right, int bottom) {
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        any = true;
    });
    // False means that the path of cr was left as it was.
    return any;
}

long PictureCells::shownArea(int ox, int oy, int x0, int y0, int x1, int y1) const {
    long area = 0;
    forEachShown(ox, oy, x0, y0, x1, y1, [&](int left, int top, int right, int bottom) {
        area += long(right - left) * (bottom - top);
    });
    // The rectangles never overlap, so their areas simply add up.
    return area;
}

template <class Fn>
void PictureCells::forEachShown(int ox, int oy, int x0, int y0, int x1, int y1, Fn fn) const {
    // In picture pixels, cut to the picture.
    x0 = std::max(x0 - ox, 0), y0 = std::max(y0 - oy, 0);
    // With ox 100 and a picture 20 wide, x 90..130 becomes 0..20 and reaches fn as 100..120.
    x1 = std::min(x1 - ox, width_), y1 = std::min(y1 - oy, height_);
    // The y1 > y0 test is needed because -1 / kCell rounds to 0: an area ending right at the
    // picture's top would otherwise still visit row 0. The x test below does the same for columns.
    for (int r = y0 / kCell; y1 > y0 && r <= (y1 - 1) / kCell; ++r) {
        const int top = std::max(y0, r * kCell), bottom = std::min(y1, (r + 1) * kCell);
        // Runs of cells in the row that hold anything, as one rectangle each.
        for (int c = x0 / kCell; x1 > x0 && c <= (x1 - 1) / kCell;) {
            if (cells_[size_t(r) * cols_ + c] == kClear) {
                ++c;
                continue;
            }
            const int start = c;
            while (c <= (x1 - 1) / kCell && cells_[size_t(r) * cols_ + c] != kClear) ++c;
            // Cells clear, mixed, opaque, clear give one rectangle over the middle two, cut where
            // the area begins or ends inside a cell.
            const int left = std::max(x0, start * kCell), right = std::min(x1, c * kCell);
            fn(ox + left, oy + top, ox + right, oy + bottom);
        }
    }
}

}  // namespace rt
