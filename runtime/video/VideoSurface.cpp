#include "runtime/video/VideoSurface.h"

#include "runtime/display/Container.h"
#include "runtime/display/Damage.h"
#include "runtime/display/Stage.h"

namespace rt {

VideoSurface::VideoSurface(double boxWidth, double boxHeight, bool keepScaledCopy)
    : boxWidth_(boxWidth), boxHeight_(boxHeight), picture_(keepScaledCopy) {}

VideoSurface::~VideoSurface() {
    if (stream_) stream_->removeFrameListener(frameListener_);
}

void VideoSurface::attachStream(VideoStreamPtr stream) {
    if (stream == stream_) return;
    if (stream_) stream_->removeFrameListener(frameListener_);
    stream_ = std::move(stream);
    frameListener_ = 0;
    if (stream_) {
        frameListener_ = stream_->addFrameListener([this] { showNextPicture(); });
        const VideoFramePtr& frame = stream_->frame();
        picture_.show(frame, frame ? wholePicture(*frame) : Rect::empty());
    }
    invalidate();
}

void VideoSurface::showNextPicture() {
    // A closed video's last picture stays; its scaled copy is only memory until the surface is drawn again.
    if (!stream_->isOpen()) return picture_.release();
    const VideoFramePtr& frame = stream_->frame();
    const VideoFramePtr before = picture_.frame();
    const Rect& change = stream_->frameChange();
    picture_.show(frame, frame ? change : Rect::empty());
    Stage* stage = this->stage();
    if (!stage || !frame || !before || before->width != frame->width || before->height != frame->height) {
        invalidate();
        return;
    }
    Rect area = ScaledVideo::showingArea(*frame, {0, 0, boxWidth_, boxHeight_}, change);
    if (area.isEmpty()) return;
    // A cached picture above holds this one and is drawn again as a whole; so is a surface not drawn yet.
    Rect last = DamageWalk::lastArea(*this);
    bool cachedAbove = false;
    for (const DisplayObject* o = this; o && !cachedAbove; o = o->parent()) cachedAbove = o->cacheAsBitmap();
    if (cachedAbove || last.isEmpty()) {
        invalidate();
        return;
    }
    addOwnDamage(concatenatedMatrix().apply(area).inflated(2).intersection(last));
}

void VideoSurface::onStageChanged(bool added) {
    // Off the stage the scaled copy is only memory; the picture itself stays.
    if (!added) picture_.release();
    DisplayObject::onStageChanged(added);
}

void VideoSurface::setBoxSize(double width, double height) {
    boxWidth_ = width;
    boxHeight_ = height;
    invalidate();
}

void VideoSurface::clear() {
    picture_.show(nullptr, Rect::empty());
    invalidate();
}

void VideoSurface::draw(RenderContext& ctx) const {
    picture_.paint(ctx, {0, 0, boxWidth_, boxHeight_}, ctx.color.alphaMultiplier);
}

bool VideoSurface::hitTestContent(double x, double y) const {
    return x >= 0 && y >= 0 && x < boxWidth_ && y < boxHeight_;
}

}  // namespace rt
