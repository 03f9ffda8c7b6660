#pragma once
#include <vector>

#include "runtime/display/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// A mask's outline rasterised once into an alpha picture, through which kept pictures are copied. Cairo's clip
// to an outline rasterises it again for every painting through it (five strips of a scrolling board: five times
// a frame), and a little differently for each extent painted; the picture's coverage is the same whatever part
// of it is used, and stays from frame to frame while the outline does not move.
class OutlinePicture {
public:
    // The outline is Cairo's current path of cr, read in surface pixels, filled by cr's fill rule.
    explicit OutlinePicture(cairo_t* cr);
    ~OutlinePicture();
    OutlinePicture(const OutlinePicture&) = delete;
    OutlinePicture& operator=(const OutlinePicture&) = delete;

    // The picture, made on first use or found among those kept; null when the outline is too large to keep
    // as one (then it is clipped to as ever).
    cairo_surface_t* picture() const;
    int x() const { return x0_; }
    int y() const { return y0_; }
    // Whether clipping to the outline leaves every pixel of box (surface pixels) as it is; remembered with the
    // picture.
    bool keepsWhole(const Rect& box) const;

    // Lets go of the pictures no outline used for a while.
    static void nextFrame(unsigned long frame);
    static long memory();
    // How many pictures of outlines were made so far.
    static long picturesMade();

private:
    struct Kept;
    static std::vector<Kept*>& keptList();
    static void destroy(Kept* k);
    Kept* kept() const;

    std::vector<double> path_;  // the path's data, headers included as numbers, for comparing outlines
    int fillRule_ = 0;
    int x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;
    mutable cairo_surface_t* picture_ = nullptr;  // owned by the list of those kept, unless owned_
    mutable bool owned_ = false;
    mutable bool looked_ = false;
};

// Whether cr's current path (surface pixels, identity matrix), filled, leaves every pixel of box as it is: the
// box lies inside the outline, with no edge of it within 2 px. Leaves the path in place.
bool outlineKeepsWhole(cairo_t* cr, const Rect& box);

}  // namespace rt
