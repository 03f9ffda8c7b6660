// Where a kept picture is opaque and where it holds nothing, by cells, against the pixels themselves.
#include "runtime/display/PictureCells.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace rt;

namespace {
// A 100 x 70 picture (cells of 32: the last column and row are partial): opaque from x 0 to 70, half
// transparent from 70 to 80, clear beyond; one clear pixel at (40, 40).
cairo_surface_t* picture() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 70);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 0, 0, 70, 70);
    cairo_set_source_rgb(cr, 0.2, 0.6, 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, 70, 0, 10, 70);
    cairo_set_source_rgba(cr, 0.2, 0.6, 0.3, 0.5);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 40, 40, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}
}  // namespace

TEST(PictureCells, OpaqueOnlyWhereEveryPixelOfEveryCellMetIs) {
    cairo_surface_t* s = picture();
    PictureCells cells;
    cells.scan(s);
    struct Case { int x0, y0, x1, y1; bool opaque; };
    for (Case c : {Case{0, 0, 32, 32, true}, Case{5, 5, 30, 30, true}, Case{0, 0, 64, 32, true},
                   Case{10, 10, 40, 35, false},  // meets the cell with the clear pixel
                   Case{64, 0, 70, 10, false},   // a cell that reaches into the half-transparent band
                   Case{0, 64, 10, 70, true},    // the partial last row, opaque
                   Case{0, 60, 10, 71, false},   // beyond the picture
                   Case{-1, 0, 10, 10, false}, Case{5, 5, 5, 10, false}}) {
        EXPECT_EQ(cells.opaqueOver(c.x0, c.y0, c.x1, c.y1), c.opaque) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    }
    // Drawn again where the clear pixel was: the cell is opaque once more.
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 40, 40, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cells.rescan(s, 40, 40, 41, 41);
    EXPECT_TRUE(cells.opaqueOver(10, 10, 40, 35));
    cairo_surface_destroy(s);
}

TEST(PictureCells, WhatIsShownLeavesOutOnlyCellsThatHoldNothing) {
    cairo_surface_t* s = picture();
    PictureCells cells;
    cells.scan(s);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_A8, 400, 300);
    cairo_t* cr = cairo_create(target);
    // The pixels the added path covers.
    auto shown = [&](int x0, int y0, int x1, int y1, double& area) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_new_path(cr);
        // The picture's corner at (200, 100) on the target.
        bool any = cells.appendShown(cr, 200, 100, x0, y0, x1, y1);
        cairo_fill(cr);
        cairo_surface_flush(target);
        area = 0;
        const unsigned char* d = cairo_image_surface_get_data(target);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) area += d[y * cairo_image_surface_get_stride(target) + x] == 255;
        return any;
    };
    double area;
    // The whole picture: its three columns of cells that hold anything (x 0..96), all rows.
    EXPECT_TRUE(shown(150, 50, 400, 300, area));
    EXPECT_EQ(area, 96.0 * 70);
    // A part within the clear cells only.
    EXPECT_FALSE(shown(296, 110, 300, 120, area));
    // A part across: cut to the part and to the cells that hold anything.
    EXPECT_TRUE(shown(250, 110, 320, 120, area));
    EXPECT_EQ(area, 46.0 * 10);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(s);
}

TEST(PictureCells, AnOpaquePaintingCutByAnyEdgeIsOpaqueWhereverItIsKnownToBe) {
    // An opaque picture painted within a box with edges between pixels, as a scaled video copy is: the cells
    // set from the box's whole pixels are opaque in the pixels too.
    for (double x : {0.0, 0.3, 0.5, 5.75}) {
        const double w = 150.6 - x, h = 80.4;
        const int width = int(std::ceil(x + w)), height = int(std::ceil(h));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(s);
        cairo_rectangle(cr, x, 0.2, w, h - 0.2);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0.4, 0.5, 0.6);
        cairo_paint(cr);
        cairo_destroy(cr);
        PictureCells known, seen;
        known.setOpaqueWithin(width, height, int(std::ceil(x)), 1, int(std::floor(x + w)), int(std::floor(h)));
        seen.scan(s);
        for (int y0 = 0; y0 < height; y0 += 8)
            for (int x0 = 0; x0 < width; x0 += 8)
                if (known.opaqueOver(x0, y0, x0 + 8, y0 + 8))
                    EXPECT_TRUE(seen.opaqueOver(x0, y0, x0 + 8, y0 + 8)) << x << ": " << x0 << "," << y0;
        EXPECT_TRUE(known.opaqueOver(32, 32, 64, 64)) << x;
        EXPECT_FALSE(known.opaqueOver(0, 0, 8, 8)) << x;
        cairo_surface_destroy(s);
    }
}
