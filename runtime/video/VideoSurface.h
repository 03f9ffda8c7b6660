#pragma once
#include <cstdint>

#include "runtime/display/DisplayObject.h"
#include "runtime/video/ScaledVideo.h"
#include "runtime/video/VideoStream.h"

namespace rt {

// A software video surface in the display tree: the attached stream's picture stretched over the
// surface's box (width × height given at creation, at its origin); nothing where there is none.
// Scaling the surface scales the box, as for any display object. A new picture redraws the stage only
// where it differs from the one before.
class VideoSurface : public DisplayObject {
public:
    // keepScaledCopy: the picture is scaled once per new picture and then only copied (see ScaledVideo);
    // without, it is scaled again in each drawing that meets it, and costs no memory.
    explicit VideoSurface(double boxWidth = 320, double boxHeight = 240, bool keepScaledCopy = true);
    ~VideoSurface() override;

    // Null detaches; clear() also drops the picture shown last.
    void attachStream(VideoStreamPtr stream);
    const VideoStreamPtr& attachedStream() const { return stream_; }
    void clear();

    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBoxSize(double width, double height);

    void draw(RenderContext& ctx) const override;
    bool drawsWithinPart() const override { return true; }
    bool paintsOpaque(const RenderContext& ctx, const Rect& box) const override {
        return picture_.paintsOpaque(ctx, {0, 0, boxWidth_, boxHeight_}, box);
    }
    Rect contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    bool hitTestContent(double x, double y) const override;

protected:
    void onStageChanged(bool added) override;

private:
    void showNextPicture();

    double boxWidth_, boxHeight_;
    VideoStreamPtr stream_;
    std::uint64_t frameListener_ = 0;
    ScaledVideo picture_;
};

}  // namespace rt
