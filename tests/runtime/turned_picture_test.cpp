// A picture painted turned is painted only near what it holds, and each pixel comes out the same however the
// painting is cut into parts.
#include <gtest/gtest.h>

#include <cairo.h>
#include <pixman.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/display/Damage.h"
#include "runtime/display/TurnedPicture.h"

namespace {

using rt::Matrix;

// Side of the square target in pixels. The grounds, the reference composite, the damage region and
// the pixel loops all share it, and the parts listed in the cases must fit in it: {290, 300, 60,
// 60} ends at 350 and 360.
constexpr int kSide = 400;

// Each call gives a new surface with the same bytes, which the caller destroys. The colour is
// translucent, so a pixel blended twice or not at all can show in its alpha as well as in its
// colour. The flush is needed before the bytes are read directly.
cairo_surface_t* ground() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0.4, 0.7, 0.9, 0.8);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// The same painting as one piece of the whole target, straight through pixman: the reference.
void paintWhole(cairo_surface_t* target, cairo_surface_t* picture, const Matrix& toTarget) {
    // Pixman's transform leads from target pixels back to picture pixels, hence the inverse. For a
    // plain move by (90.3, 40.7) its translation is (-90.3, -40.7).
    const Matrix inv = toTarget.inverted();
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    // The first row is a, c, tx because x' = a*x + c*y + tx; b and c are easily swapped here. The
    // values become 16.16 fixed point, and the last row stays 0 0 1 from the identity.
    t.matrix[0][0] = pixman_double_to_fixed(inv.a), t.matrix[0][1] = pixman_double_to_fixed(inv.c);
    t.matrix[0][2] = pixman_double_to_fixed(inv.tx), t.matrix[1][0] = pixman_double_to_fixed(inv.b);
    t.matrix[1][1] = pixman_double_to_fixed(inv.d), t.matrix[1][2] = pixman_double_to_fixed(inv.ty);
    auto image = [](cairo_surface_t* s) {
        // The pixman image borrows the surface's memory, so the composite writes straight into the
        // cairo surface and the unrefs below leave the pixels alone.
        return pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                                        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)),
                                        cairo_image_surface_get_stride(s));
    };
    pixman_image_t *src = image(picture), *dst = image(target);
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kSide, kSide);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    // The pixels were written without cairo knowing, so it must be told before it uses the surface
    // again.
    cairo_surface_mark_dirty(target);
}

TEST(TurnedPicture, PaintsOnlyNearWhatThePictureHoldsAndTheSameInAnyPart) {
    // A toothbrush leaning across an otherwise clear picture, with a faint speck in a far corner.
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 300);
    cairo_t* pc = cairo_create(picture);
    cairo_set_line_width(pc, 18);
    cairo_set_line_cap(pc, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(pc, 0.9, 0.25, 0.2, 0.9);
    cairo_move_to(pc, 30, 270), cairo_line_to(pc, 200, 30);
    cairo_stroke(pc);
    cairo_set_source_rgba(pc, 1, 1, 1, 0.02);
    cairo_rectangle(pc, 232, 292, 1, 1);
    cairo_fill(pc);
    cairo_destroy(pc);
    cairo_surface_flush(picture);
    // Counts pixels that are not fully clear, soft edges and the speck included. White at alpha
    // 0.02 is about 5 of 255, so the speck is faint but not zero.
    long held = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 240; ++x)
            held += reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture))[x] != 0;

    struct Case {
        std::string name;
        Matrix toTarget;
        rt::Rect part;  // empty: the whole target
    };
    const Matrix at = Matrix::translation(90.3, 40.7);
    const std::vector<Case> cases = {
        {"moved by a fraction", at, rt::Rect::empty()},
        {"turned", at * Matrix::rotationDegrees(7), rt::Rect::empty()},
        {"turned the other way and shrunk", at * Matrix::rotationDegrees(-11) * Matrix::scaling(0.87, 0.87), rt::Rect::empty()},
        {"stretched", at * Matrix::scaling(1.02, 0.9), rt::Rect::empty()},
        {"turned, a part across the brush", at * Matrix::rotationDegrees(7), {150, 100, 90, 77}},
        {"turned, a part at the speck", at * Matrix::rotationDegrees(7), {290, 300, 60, 60}},
        {"shrunk, a part of one pixel", at * Matrix::scaling(0.9, 0.9), {200, 160, 1, 1}},
    };
    for (const Case& c : cases) {
        cairo_surface_t *expected = ground(), *painted = ground();
        paintWhole(expected, picture, c.toTarget);
        rt::DamageRegion part;
        part.setSurface(kSide, kSide);
        rt::RenderContext ctx;
        ctx.cr = cairo_create(painted);
        // An empty part leaves the cull as the context sets it. Otherwise the context holds a
        // pointer to this iteration's region, which outlives the painting.
        if (!c.part.isEmpty()) {
            part.add(c.part);
            ctx.cull = &part;
        }
        rt::PictureRows rows;
        ASSERT_TRUE(rt::paintTurnedPicture(ctx, picture, rows, c.toTarget)) << c.name;
        cairo_destroy(ctx.cr);
        // Within the part, as the whole painting; outside it, untouched.
        cairo_surface_t* untouched = ground();
        int differing = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // The part is half open: for {200, 160, 1, 1} just the pixel (200, 160) is
                // compared with the reference, and its neighbours must still equal the bare
                // ground.
                const bool inside = c.part.isEmpty() || (x >= c.part.x && x < c.part.right() && y >= c.part.y && y < c.part.bottom());
                auto px = [&](cairo_surface_t* s) {
                    // The stride is in bytes, so the row offset is added before the cast to 32-bit
                    // pixels.
                    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
                };
                // Pixels must match bit for bit, with no tolerance. They are counted so that a bad
                // case gives one failure and not up to 160000.
                differing += px(painted) != px(inside ? expected : untouched);
            }
        EXPECT_EQ(differing, 0) << c.name;
        // Bands of rows about as wide as the brush, less than half the picture's bounds.
        std::vector<rt::PictureRows::Box> boxes;
        rows.paintedBoxes(c.toTarget, {0, 0, kSide, kSide}, boxes);
        long area = 0;
        for (auto& b : boxes) area += long(b.x1 - b.x0) * (b.y1 - b.y0);
        // For the plain move the bounds are 240 x 300 = 72000 pixels, so the boxes must stay under
        // about 36000. They must also exceed the pixels held, even in the cases that shrink the
        // picture; too small an area would mean something was left out.
        const rt::Rect bounds = c.toTarget.apply(rt::Rect{0, 0, 240, 300});
        EXPECT_LT(area, bounds.width * bounds.height / 2) << c.name;
        EXPECT_GT(area, held) << c.name;
        for (auto* s : {expected, painted, untouched}) cairo_surface_destroy(s);
    }
    cairo_surface_destroy(picture);
}

}  // namespace
