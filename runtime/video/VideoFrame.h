#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"

typedef struct _cairo cairo_t;

namespace rt {

// One decoded picture: opaque 32-bit pixels in the drawing surface's layout (B, G, R, A bytes on this
// machine), rows of width * 4 bytes, shown from `time` (seconds into the video) on.
struct VideoFrame {
    VideoFrame(int w, int h, double t) : width(w), height(h), time(t), pixels(std::size_t(w) * h * 4) {}
    int width, height;
    double time;
    std::vector<std::uint8_t> pixels;
};
using VideoFramePtr = std::shared_ptr<const VideoFrame>;

// Paints the frame stretched into dest (in the context's current user space), bilinear, at the alpha.
void paintVideoFrame(cairo_t* cr, const VideoFrame& frame, const Rect& dest, double alpha = 1.0);

// The pixels of after that differ from before (picture pixels): empty when none do, the whole picture when
// the sizes differ.
Rect changedPixels(const VideoFrame& before, const VideoFrame& after);
// The whole picture, in picture pixels.
inline Rect wholePicture(const VideoFrame& frame) { return {0, 0, double(frame.width), double(frame.height)}; }

}  // namespace rt
