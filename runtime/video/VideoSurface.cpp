#include "runtime/video/VideoSurface.h"

namespace rt {

VideoSurface::VideoSurface(double boxWidth, double boxHeight) : boxWidth_(boxWidth), boxHeight_(boxHeight) {}

VideoSurface::~VideoSurface() {
    if (stream_) stream_->removeFrameListener(frameListener_);
}

void VideoSurface::attachStream(VideoStreamPtr stream) {
    if (stream == stream_) return;
    if (stream_) stream_->removeFrameListener(frameListener_);
    stream_ = std::move(stream);
    frameListener_ = 0;
    if (stream_) {
        frameListener_ = stream_->addFrameListener([this] {
            shown_ = stream_->frame();
            invalidate();
        });
        shown_ = stream_->frame();
    }
    invalidate();
}

void VideoSurface::setBoxSize(double width, double height) {
    boxWidth_ = width;
    boxHeight_ = height;
    invalidate();
}

void VideoSurface::clear() {
    shown_.reset();
    invalidate();
}

void VideoSurface::draw(RenderContext& ctx) const {
    if (!shown_) return;
    paintVideoFrame(ctx.cr, *shown_, {0, 0, boxWidth_, boxHeight_}, ctx.color.alphaMultiplier);
}

bool VideoSurface::hitTestContent(double x, double y) const {
    return x >= 0 && y >= 0 && x < boxWidth_ && y < boxHeight_;
}

}  // namespace rt
