#pragma once
#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Where a kept picture is wholly opaque, in cells of 32 x 32 pixels, worked out when the picture is drawn: a
// drawing of a changed part lying under opaque pixels leaves out what is beneath them.
class OpaqueCells {
public:
    // Looks at every pixel of the picture (an ARGB32 or RGB24 image).
    void scan(cairo_surface_t* picture);
    // Looks again at the cells that meet the picture pixels x0..x1, y0..y1 (drawn again there).
    void rescan(cairo_surface_t* picture, int x0, int y0, int x1, int y1);
    void clear();
    // Whether every picture pixel x0..x1, y0..y1 lies on the picture and is opaque.
    bool cover(int x0, int y0, int x1, int y1) const;

private:
    static constexpr int kCell = 32;
    int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
    std::vector<uint8_t> opaque_;
};

}  // namespace rt
