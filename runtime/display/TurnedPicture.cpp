/*
 * Paints a turned picture straight into the target's pixels with pixman, touching few pixels
 * beyond those it can change. paintTurnedPicture first checks that the Cairo target and clip are
 * plain enough, then cuts the clip by the area being redrawn. PictureRows keeps the filled span of
 * each picture row, and paintedBoxes carries those spans through the matrix to get target boxes.
 * Pixman composites each box, with Cairo flushed before and told of the changed pixels after.
 */
#include "runtime/display/TurnedPicture.h"

#include "runtime/display/Damage.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {
using Box = PictureRows::Box;
// Rows of the picture taken together, and rows of the target painted together.
constexpr int kStripRows = 4, kBandRows = 8;

// Boxes that don't meet give an inverted box, which empty() reports as empty, so callers test the
// result before using it.
Box cut(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Cairo's clip on the target as whole-pixel boxes; false when it is not made of such boxes.
bool clipBoxes(cairo_t* cr, std::vector<Box>& out) {
    cairo_save(cr);
    // The clip list comes in user coordinates; with the identity matrix these are the target's
    // pixels.
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    bool ok = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; ok && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        ok = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
             r.height == std::floor(r.height);
        // Runs for a fractional box too, so out means something only when the result is true.
        out.push_back({int(r.x), int(r.y), int(r.x + r.width), int(r.y + r.height)});
    }
    // Cairo hands back a list to destroy even when its status is an error.
    cairo_rectangle_list_destroy(list);
    return ok;
}

// Wraps the surface's own pixels without copying them: the surface must outlive the image, and the
// caller unrefs it.
pixman_image_t* imageOf(cairo_surface_t* s) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                                    reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)),
                                    cairo_image_surface_get_stride(s));
}
}  // namespace

void PictureRows::scan(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const uint8_t* data = cairo_image_surface_get_data(picture);
    first_.assign(h, 0);
    last_.assign(h, -1);
    for (int y = 0; y < h; ++y) {
        // Premultiplied: a clear pixel is all zero.
        const auto* row = reinterpret_cast<const uint32_t*>(data + long(y) * stride);
        // A row of five pixels with only the third and fourth filled gives 2 and 3; a clear one
        // gives 5 and 4, which reads as none.
        int l = 0, r = w - 1;
        while (l < w && !row[l]) ++l;
        while (r >= l && !row[r]) --r;
        first_[y] = l, last_[y] = r;
    }
}

// The boxes added for one part never overlap. That matters because they are blended over the
// target, and a half-clear pixel painted twice would come out too strong.
void PictureRows::paintedBoxes(const Matrix& toTarget, const Box& part, std::vector<Box>& out) const {
    if (part.empty() || part.y0 < 0) return;
    // Bands start at multiples of kBandRows, not at the part's top: rows 5 to 19 touch bands 0, 1
    // and 2.
    const int band0 = part.y0 / kBandRows, bands = (part.y1 - 1) / kBandRows - band0 + 1;
    std::vector<double> lo(bands, std::numeric_limits<double>::infinity()), hi(bands, -std::numeric_limits<double>::infinity());
    const int h = int(first_.size());
    for (int s = 0; s < h; s += kStripRows) {
        int l = std::numeric_limits<int>::max(), r = -1;
        for (int y = s; y < std::min(h, s + kStripRows); ++y)
            if (last_[y] >= first_[y]) l = std::min(l, first_[y]), r = std::max(r, last_[y]);
        if (r < l) continue;
        // A target pixel takes the four picture pixels around where its middle lands: it can change when that lies
        // within half a pixel (and one for safety) of a pixel holding anything.
        const double u0 = l - 1.5, u1 = r + 2.5, v0 = s - 1.5, v1 = std::min(h, s + kStripRows) + 1.5;
        const Point q[4] = {toTarget.apply(u0, v0), toTarget.apply(u1, v0), toTarget.apply(u1, v1), toTarget.apply(u0, v1)};
        double top = q[0].y, bottom = q[0].y;
        for (const Point& p : q) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        // Target rows whose middles lie within the quad, by bands.
        const int row0 = std::max(part.y0, int(std::ceil(top - 0.5))), row1 = std::min(part.y1 - 1, int(std::floor(bottom - 0.5)));
        for (int b = row0 / kBandRows; b * kBandRows <= row1; ++b) {
            const double ya = std::max(row0, b * kBandRows) + 0.5, yb = std::min(row1, b * kBandRows + kBandRows - 1) + 0.5;
            if (yb < ya) continue;
            // Where the quad lies between the middles of the band's first and last rows.
            double xa = std::numeric_limits<double>::infinity(), xb = -xa;
            // The quad is convex, so its leftmost and rightmost points within the band are either
            // corners inside it or places where an edge crosses ya or yb.
            for (int i = 0; i < 4; ++i) {
                const Point& p = q[i];
                const Point& n = q[(i + 1) % 4];
                if (p.y >= ya && p.y <= yb) xa = std::min(xa, p.x), xb = std::max(xb, p.x);
                for (double y : {ya, yb})
                    if ((p.y - y) * (n.y - y) < 0) {
                        // The strict sign test above lets only edges with ends on both sides of y
                        // get here, so the divisor is never zero.
                        const double x = p.x + (n.x - p.x) * (y - p.y) / (n.y - p.y);
                        xa = std::min(xa, x), xb = std::max(xb, x);
                    }
            }
            const int i = b - band0;
            if (i < 0 || i >= bands || xb < xa) continue;
            // Several strips can cross one band once turned; the band takes the span that covers
            // them all.
            lo[i] = std::min(lo[i], xa), hi[i] = std::max(hi[i], xb);
        }
    }
    // Neighbouring bands of about the same width are painted as one: each painting costs about as much as this
    // many pixels more.
    constexpr long kPaintingPixels = 1500;
    Box run{0, 0, 0, 0};
    for (int i = 0; i < bands; ++i) {
        if (hi[i] < lo[i]) continue;
        // Keeps at least a pixel to spare on each side: a span from 10.2 to 20.2 becomes x0 8 and
        // x1 22, the latter exclusive.
        const Box b = cut({int(std::floor(lo[i] - 0.5)) - 1, (band0 + i) * kBandRows, int(std::ceil(hi[i] - 0.5)) + 2,
                           (band0 + i + 1) * kBandRows},
                          part);
        if (b.empty()) continue;
        auto area = [](const Box& x) { return long(x.x1 - x.x0) * (x.y1 - x.y0); };
        const Box joined{std::min(run.x0, b.x0), run.y0, std::max(run.x1, b.x1), b.y1};
        // Two bands of 100 by 8 pixels, shifted by 40, join into 140 by 16: 2240 - 800 - 800 = 640
        // extra pixels, so they merge. A gap between bands always ends the run.
        if (!run.empty() && run.y1 == b.y0 && area(joined) - area(run) - area(b) <= kPaintingPixels) {
            run = joined;
            continue;
        }
        if (!run.empty()) out.push_back(run);
        run = b;
    }
    if (!run.empty()) out.push_back(run);
}

bool paintTurnedPicture(const RenderContext& ctx, cairo_surface_t* picture, PictureRows& rows, const Matrix& toTarget) {
    cairo_t* cr = ctx.cr;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (target != cairo_get_target(cr) || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    double offX, offY;
    cairo_surface_get_device_offset(target, &offX, &offY);
    // Pixman addresses the raw pixels and knows nothing of Cairo's device offset, so a shifted
    // target is refused.
    if (offX != 0 || offY != 0) return false;
    std::vector<Box> clip;
    if (!clipBoxes(cr, clip)) return false;

    // Within the clip and, when drawing a part of the stage, within it.
    std::vector<Box> parts;
    for (const Box& c : clip) {
        if (!ctx.cull) {
            parts.push_back(c);
            continue;
        }
        for (const auto& d : ctx.cull->boxes()) {
            const Box p = cut(c, {d.x, d.y, d.x + d.width, d.y + d.height});
            if (!p.empty()) parts.push_back(p);
        }
    }
    // Nothing to paint counts as done; false would send the caller through Cairo for no change.
    if (parts.empty()) return true;
    // The spans are kept in rows for later paintings, so whoever changes the picture's pixels must
    // clear rows first.
    if (!rows.scanned()) rows.scan(picture);
    std::vector<Box> boxes;
    for (const Box& p : parts) rows.paintedBoxes(toTarget, p, boxes);
    if (boxes.empty()) return true;

    // Pixman's transform leads from target to source, hence the inverse.
    const Matrix toPicture = toTarget.inverted();
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(toPicture.a);
    t.matrix[0][1] = pixman_double_to_fixed(toPicture.c);
    t.matrix[0][2] = pixman_double_to_fixed(toPicture.tx);
    t.matrix[1][0] = pixman_double_to_fixed(toPicture.b);
    t.matrix[1][1] = pixman_double_to_fixed(toPicture.d);
    t.matrix[1][2] = pixman_double_to_fixed(toPicture.ty);
    cairo_surface_flush(picture);
    // Cairo may hold back drawing, which has to reach memory before pixman reads and writes it
    // directly.
    cairo_surface_flush(target);
    pixman_image_t* src = imageOf(picture);
    pixman_image_t* dst = imageOf(target);
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    Box all = boxes.front();
    for (const Box& b : boxes) {
        // Source and target origins are the same, so a pixel samples the same picture point
        // whichever box it falls in, and no seams show between boxes.
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, b.x0, b.y0, 0, 0, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    }
    cairo_surface_mark_dirty_rectangle(target, all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0);
    // Frees only the wrappers; the pixels stay with the Cairo surfaces.
    pixman_image_unref(src);
    pixman_image_unref(dst);
    return true;
}

}  // namespace rt
