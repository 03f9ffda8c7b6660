#pragma once
#include <cstdint>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Where a kept picture is wholly opaque and where wholly clear, in cells of 32 x 32 pixels, worked out when the
// picture is drawn: a drawing of a changed part lying under opaque pixels leaves out what is beneath them, and
// the picture is copied only where it holds anything.
class PictureCells {
public:
    // Looks at every pixel of the picture (an ARGB32 image).
    void scan(cairo_surface_t* picture);
    // Looks again at the cells that meet the picture pixels x0..x1, y0..y1 (drawn again there).
    void rescan(cairo_surface_t* picture, int x0, int y0, int x1, int y1);
    void clear();
    // For a width x height picture known to be opaque within the pixels x0..x1, y0..y1 and to hold something
    // everywhere: the cells wholly within are opaque, without looking at the pixels.
    void setOpaqueWithin(int width, int height, int x0, int y0, int x1, int y1);
    // Whether every picture pixel x0..x1, y0..y1 lies on the picture and is opaque.
    bool opaqueOver(int x0, int y0, int x1, int y1) const;
    // Adds to cr's path the parts of the target pixels x0..x1, y0..y1 that hold anything of the picture, its
    // corner placed at the target pixel (ox, oy); false when none do.
    bool appendShown(cairo_t* cr, int ox, int oy, int x0, int y0, int x1, int y1) const;
    // The pixels appendShown() would cover.
    long shownArea(int ox, int oy, int x0, int y0, int x1, int y1) const;

private:
    // Calls fn(x0, y0, x1, y1) with target rectangles, one for each run of cells in a row that hold anything.
    template <class Fn>
    void forEachShown(int ox, int oy, int x0, int y0, int x1, int y1, Fn fn) const;
    enum : uint8_t { kMixed, kOpaque, kClear };
    static constexpr int kCell = 32;
    int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
    std::vector<uint8_t> cells_;
};

}  // namespace rt
