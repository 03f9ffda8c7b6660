/*
 * Shows one stream's picture in a viewport and tells the stage what to redraw. The stream's frame
 * listener drives the redraws, while the size reports wait for update(), which compares the
 * stream's size with the last one reported. Attaching a stream or changing the availability clears
 * that size, so the next known size is reported afresh.
 */
#include "runtime/video/VideoPlane.h"

#include <cairo.h>

#include "runtime/display/RenderContext.h"

namespace rt {

void VideoPlane::setViewport(const Rect& r) {
    if (r.x == viewport_.x && r.y == viewport_.y && r.width == viewport_.width && r.height == viewport_.height) return;
    viewport_ = r;
    changed_();
}

void VideoPlane::attachStream(VideoStreamPtr stream) {
    if (stream == stream_) return;
    // The old stream must let go of the listener before stream_ is replaced, as the id belongs to
    // that stream.
    if (stream_) stream_->removeFrameListener(frameListener_);
    stream_ = std::move(stream);
    frameListener_ = stream_ ? stream_->addFrameListener([this] { showNextPicture(); }) : 0;
    const VideoFramePtr frame = stream_ ? stream_->frame() : nullptr;
    picture_.show(frame, frame ? wholePicture(*frame) : Rect::empty());
    reportedWidth_ = reportedHeight_ = 0;
    changed_();
}

void VideoPlane::showNextPicture() {
    // A closed stream shows nothing on the plane.
    if (!stream_->isOpen()) {
        picture_.show(nullptr, Rect::empty());
        changed_();
        return;
    }
    const VideoFramePtr& frame = stream_->frame();
    // A copy of the pointer, not a reference: show() replaces the picture it is compared with
    // below.
    const VideoFramePtr before = picture_.frame();
    const Rect& change = stream_->frameChange();
    picture_.show(frame, frame ? change : Rect::empty());
    if (!frame || !before || before->width != frame->width || before->height != frame->height) {
        changed_();
        return;
    }
    // With a 640x360 picture in a 1280x720 viewport, a change at x = 10, 4 wide, shows from x =
    // 18, 12 wide, before the extra margin.
    Rect area = ScaledVideo::showingArea(*frame, viewport_, change);
    if (!area.isEmpty()) damaged_(area.inflated(2));
}

std::uint64_t VideoPlane::addRenderStateListener(RenderStateListener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void VideoPlane::removeRenderStateListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void VideoPlane::report(bool available) {
    // Walks a copy, because a listener may add or remove listeners while it runs.
    for (auto& l : std::vector<Listener>(listeners_)) l.fn(available);
}

void VideoPlane::update() {
    if (!available_ || !stream_) return;
    int w = stream_->videoWidth(), h = stream_->videoHeight();
    if (w == reportedWidth_ && h == reportedHeight_) return;
    reportedWidth_ = w;
    reportedHeight_ = h;
    // A size of 0 is noted without a report, so the same size coming back later counts as new.
    if (w > 0 && h > 0) report(true);
}

void VideoPlane::setAvailable(bool available) {
    if (available == available_) return;
    available_ = available;
    reportedWidth_ = reportedHeight_ = 0;
    if (!available) report(false);
    changed_();
}

void VideoPlane::paint(RenderContext& ctx) const {
    if (!available_ || !stream_ || !stream_->isOpen() || viewport_.width <= 0 || viewport_.height <= 0) return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToPart(ctx);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    picture_.paint(ctx, viewport_, 1.0);
}

}  // namespace rt
