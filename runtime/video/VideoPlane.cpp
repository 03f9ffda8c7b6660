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
    if (stream_) stream_->removeFrameListener(frameListener_);
    stream_ = std::move(stream);
    frameListener_ = stream_ ? stream_->addFrameListener([this] { changed_(); }) : 0;
    reportedWidth_ = reportedHeight_ = 0;
    changed_();
}

std::uint64_t VideoPlane::addRenderStateListener(RenderStateListener fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void VideoPlane::removeRenderStateListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void VideoPlane::report(bool available) {
    for (auto& l : std::vector<Listener>(listeners_)) l.fn(available);
}

void VideoPlane::update() {
    if (!available_ || !stream_) return;
    int w = stream_->videoWidth(), h = stream_->videoHeight();
    if (w == reportedWidth_ && h == reportedHeight_) return;
    reportedWidth_ = w;
    reportedHeight_ = h;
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
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    if (const auto& frame = stream_->frame()) paintVideoFrame(cr, *frame, viewport_);
}

}  // namespace rt
