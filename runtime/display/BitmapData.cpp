/*
 * Holds pixels in a Cairo image surface and converts between plain ARGB at the accessors and the
 * premultiplied form in memory. Pixels change in two ways: direct writes to the surface's memory,
 * bracketed by a flush before and a dirty mark after, and drawing through a temporary Cairo
 * context. The changing methods end by invalidating the Bitmaps registered as users, which is what
 * gets the new pixels on screen.
 */
#include "runtime/display/BitmapData.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    auto ch = [&](int shift) { return ((((argb >> shift) & 0xFF) * a + 127) / 255) << shift; };
    return a << 24 | ch(16) | ch(8) | ch(0);
}
// Not an exact inverse of premultiply: channel 200 at alpha 128 is stored as 100 and comes back as
// 199. Alpha 0 yields 0, since the colour is gone and dividing by it is impossible. The cap at 255
// stops a channel larger than its alpha from spilling into the next one.
uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    auto ch = [&](int shift) { return std::min(255u, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
    return a << 24 | ch(16) | ch(8) | ch(0);
}
}  // namespace

// Sizes below 1 become 1, so width() may differ from the width asked for.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), transparent_(transparent) {
    surface_ = cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width_, height_);
    if (!transparent) fill |= 0xFF000000;
    // A new Cairo image surface starts zeroed, so a zero fill needs no work. Opaque data always
    // get here with full alpha and are filled, black by default.
    if (fill != 0) fillRect(rect(), fill);
}

BitmapData::~BitmapData() {
    for (Bitmap* b : users_) b->data_.reset();
    cairo_surface_destroy(surface_);
}

std::shared_ptr<BitmapData> BitmapData::fromPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // Cairo returns an error surface rather than null, and it needs releasing like any other.
        cairo_surface_destroy(s);
        return nullptr;
    }
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    auto bd = std::make_shared<BitmapData>(w, h, true, 0);
    cairo_t* cr = cairo_create(bd->surface_);
    cairo_set_source_surface(cr, s, 0, 0);
    // Replaces the target pixels instead of blending, so the PNG's alpha arrives unchanged
    // whatever format the loader chose.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return bd;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const uint8_t* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    // RGB24 leaves the top byte unused, so its content cannot be taken for alpha.
    if (!transparent_) return p | 0xFF000000;
    return unpremultiply(p);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_);
    uint8_t* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    reinterpret_cast<uint32_t*>(row)[x] = transparent_ ? premultiply(argb) : (argb | 0xFF000000);
    cairo_surface_mark_dirty(surface_);
    markChanged();
}

void BitmapData::fillRect(const Rect& r, uint32_t argb) {
    // Rounds outward to whole pixels, then clips to the picture: x = 1.5 with width 2 fills
    // columns 1, 2 and 3. The fill overwrites rather than blends, so a transparent colour clears.
    int x0 = std::max(0, int(std::floor(r.x))), y0 = std::max(0, int(std::floor(r.y)));
    int x1 = std::min(width_, int(std::ceil(r.right()))), y1 = std::min(height_, int(std::ceil(r.bottom())));
    if (x1 <= x0 || y1 <= y0) return;
    uint32_t p = transparent_ ? premultiply(argb) : (argb | 0xFF000000);
    cairo_surface_flush(surface_);
    uint8_t* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = y0; y < y1; ++y) std::fill_n(reinterpret_cast<uint32_t*>(data + y * stride) + x0, x1 - x0, p);
    cairo_surface_mark_dirty(surface_);
    markChanged();
}

// Stored values matter on transparent data: white at alpha 128 is held as 0x808080 and differs
// from 0xFFFFFF, while a fully transparent pixel, stored as 0, equals black.
long BitmapData::countPixelsNot(uint32_t rgb) const {
    cairo_surface_flush(surface_);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    long n = 0;
    rgb &= 0xFFFFFF;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) n += (row[x] & 0xFFFFFF) != rgb;
    }
    return n;
}

void BitmapData::draw(const DisplayObject& obj, const Matrix& matrix, BlendMode blend) {
    cairo_t* cr = createDrawingContext(surface_);
    RenderContext ctx;
    ctx.cr = cr;
    ctx.clip = rect();
    ctx.matrix = matrix;
    // Stage points land where obj's own space maps them through matrix.
    ctx.surfaceFromStage = matrix * obj.concatenatedMatrix().inverted();
    cairo_matrix_t m;
    cairo_matrix_init(&m, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    cairo_set_matrix(cr, &m);
    if (blend == BlendMode::Erase) {
        // The group merges obj and its children first, so overlapping parts erase once, by their
        // combined alpha. With DEST_OUT, a drawn alpha of 0.25 leaves 75% of what was there.
        cairo_push_group(cr);
        renderDisplayObjectContent(ctx, obj);
        cairo_pop_group_to_source(cr);
        cairo_identity_matrix(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_paint(cr);
    } else {
        renderDisplayObjectContent(ctx, obj);
    }
    cairo_destroy(cr);
    markChanged();
}

void BitmapData::eraseLine(double x1, double y1, double x2, double y2, double thickness) {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Round caps reach half the thickness past both ends, so a line with equal end points still
    // clears a disc.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, thickness);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    markChanged();
}

void BitmapData::eraseCircle(double cx, double cy, double radius) {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_destroy(cr);
    markChanged();
}

void BitmapData::copyPixels(const BitmapData& src, const Rect& r, Point dest) {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, dest.x, dest.y, r.width, r.height);
    cairo_clip(cr);
    // Shifts the source so that r's corner lands on dest: r.x = 10 and dest.x = 3 give an offset
    // of -7, putting source column 10 at 3. The clip keeps the rest of src out; parts of r beyond
    // src's edges come out transparent.
    cairo_set_source_surface(cr, src.surface_, dest.x - r.x, dest.y - r.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    markChanged();
}

bool BitmapData::savePng(const std::string& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void BitmapData::markChanged() {
    for (Bitmap* b : users_) b->invalidate();
}

// Users are raw pointers without ownership; Bitmap attaches when it takes the data and detaches
// before letting go.
void BitmapData::attach(Bitmap* b) { users_.push_back(b); }
void BitmapData::detach(Bitmap* b) { std::erase(users_, b); }

}  // namespace rt
