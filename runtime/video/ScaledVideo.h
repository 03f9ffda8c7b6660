#pragma once
#include "runtime/display/Geometry.h"
#include "runtime/display/PictureCells.h"
#include "runtime/video/VideoFrame.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

struct RenderContext;

// A video picture as it shows on a drawing surface: scaled once per new picture (and then only where it
// changed), so that a drawing, whole or in parts, only copies it. Looks as paintVideoFrame paints.
class ScaledVideo {
public:
    // Without a kept copy the picture is scaled again at each drawing, only in the tiles of it that are drawn:
    // no memory, for pictures that change on almost every drawing.
    explicit ScaledVideo(bool keepCopy = true) : keepCopy_(keepCopy) {}
    ~ScaledVideo();
    ScaledVideo(const ScaledVideo&) = delete;
    ScaledVideo& operator=(const ScaledVideo&) = delete;

    // The picture to show from now on (null: none); changed: where it differs from the one shown before
    // (picture pixels; wholePicture() when that is not known).
    void show(VideoFramePtr frame, const Rect& changed);
    const VideoFramePtr& frame() const { return frame_; }
    // Lets the scaled copy go; the picture stays.
    void release();

    // Paints the picture stretched into dest (local coordinates of ctx.matrix) at the alpha; a drawing of a
    // part of the stage copies only within it.
    void paint(RenderContext& ctx, const Rect& dest, double alpha) const;
    // Whether paint(ctx, dest, 1) would copy a scaled copy that is opaque over the whole box (whole target
    // pixels). Brings the copy up to date first, as the painting would.
    bool paintsOpaque(const RenderContext& ctx, const Rect& dest, const Rect& box) const;

    // The part of dest that shows the picture pixels changed (bilinear neighbours included).
    static Rect showingArea(const VideoFrame& frame, const Rect& dest, const Rect& changed);

private:
    // What the scaled copy depends on: the scale, dest, and where dest lies within a pixel.
    struct Key {
        double a = 0, d = 0, fx = 0, fy = 0;
        Rect dest;
        int width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };
    void update(const Key& key, const Matrix& toCopy) const;
    // Where a kept copy of the picture lies on the target (x0, y0, w, h); false when the picture is painted straight.
    bool copyPlace(const RenderContext& ctx, const Rect& dest, int& x0, int& y0, int& w, int& h) const;

    bool keepCopy_;
    VideoFramePtr frame_;
    mutable Rect pending_ = Rect::empty();  // picture pixels changed since the copy was made
    mutable cairo_surface_t* copy_ = nullptr;
    mutable Key key_;
    mutable PictureCells cells_;  // of the copy
};

}  // namespace rt
