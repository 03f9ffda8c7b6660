#pragma once
#include "runtime/display/Geometry.h"
#include "runtime/display/RenderContext.h"

#include <vector>

namespace rt {

// Where each row of a kept picture holds anything: what a turned painting of it can change.
class PictureRows {
public:
    // Looks at every pixel of the picture (an ARGB32 image).
    void scan(cairo_surface_t* picture);
    void clear() { first_.clear(), last_.clear(); }
    bool scanned() const { return !first_.empty(); }
    struct Box {
        int x0, y0, x1, y1;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // Boxes of target pixels within part that painting the picture through toTarget (its pixels to the target's,
    // filtered bilinearly) can change: bands of rows, each as wide as what the picture holds there.
    void paintedBoxes(const Matrix& toTarget, const Box& part, std::vector<Box>& out) const;

private:
    // Per row, the first and last pixel holding anything (last < first: none).
    std::vector<int> first_, last_;
};

// Paints a kept picture (ARGB32) turned, scaled a little or moved by a fraction of a pixel over ctx's target,
// filtered bilinearly: toTarget maps its pixels to the target's. Each target pixel comes out the same however
// the painting is cut, so only what can change is painted: the part of the stage being drawn, within the clip,
// where the picture holds anything (rows scans the picture when it has not yet). False (nothing painted) when the
// target is not the plain picture of the stage (a group, say) or the clip is not made of whole pixels; the
// caller then paints through Cairo.
bool paintTurnedPicture(const RenderContext& ctx, cairo_surface_t* picture, PictureRows& rows, const Matrix& toTarget);

}  // namespace rt
