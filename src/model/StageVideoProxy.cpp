/*
 * Shows one video stream either on a hardware plane or on the software surface, never knowingly on
 * both. setUp picks the target once there are both a stage and a stream, and tearDown detaches the
 * stream from whichever target is in use. Position and size changes are passed on to a held plane
 * through layOut.
 */
#include "model/StageVideoProxy.h"

#include <cmath>

namespace zz {

StageVideoProxy::StageVideoProxy(rt::VideoService* video, double width, double height)
    // An intro changes on most frames and is seen once: a kept scaled copy would only be memory.
    : rt::VideoSurface(width, height, false), video_(video) {}

// The plane's listener captures this, so it must be removed before the object goes.
StageVideoProxy::~StageVideoProxy() { dropPlane(); }

void StageVideoProxy::attachNetStream(rt::VideoStreamPtr stream) {
    if (stream == stream_) return;
    stream_ = std::move(stream);
    // tearDown looks at what is attached, not at stream_, so it can run after the new stream is
    // stored.
    tearDown();
    setUp();
}

void StageVideoProxy::onStageChanged(bool added) {
    rt::VideoSurface::onStageChanged(added);
    if (added) {
        setUp();
        layOut();
    } else {
        tearDown();
    }
}

void StageVideoProxy::setUp() {
    if (!stage() || !stream_) return;
    if (!plane_ && video_ && video_->planeCount() > 0) {
        plane_ = video_->plane(0);
        renderStateListener_ = plane_->addRenderStateListener([this](bool available) {
            if (available) return;
            // The plane stopped rendering: show the stream here, or on a plane offered again.
            tearDown();
            dropPlane();
            setUp();
        });
        layOut();
    }
    if (plane_ && plane_->available()) {
        plane_->attachStream(stream_);
        return;
    }
    // A plane that is not available is given up at once, and the surface draws the stream itself.
    dropPlane();
    attachStream(stream_);
}

void StageVideoProxy::tearDown() {
    if (plane_) {
        rt::Rect v = plane_->viewport();
        // The plane is shrunk to nothing but keeps its position.
        plane_->setViewport({v.x, v.y, 0, 0});
        plane_->attachStream(nullptr);
    } else if (attachedStream()) {
        attachStream(nullptr);
        clear();
    }
}

void StageVideoProxy::dropPlane() {
    if (plane_) plane_->removeRenderStateListener(renderStateListener_);
    plane_ = nullptr;
    renderStateListener_ = 0;
}

void StageVideoProxy::layOut() {
    if (plane_) plane_->setViewport({x(), y(), width(), height()});
}

void StageVideoProxy::setX(double v) {
    if (v == x()) return;
    rt::VideoSurface::setX(v);
    layOut();
}

void StageVideoProxy::setY(double v) {
    if (v == y()) return;
    rt::VideoSurface::setY(v);
    layOut();
}

void StageVideoProxy::setWidth(double w) {
    if (w == width()) return;
    setBoxSize(w, boxHeight());
    layOut();
}

void StageVideoProxy::setHeight(double h) {
    if (h == height()) return;
    setBoxSize(boxWidth(), h);
    layOut();
}

int StageVideoProxy::videoWidth() const {
    // A fractional box is rounded to the nearest integer: 320.5 gives 321.
    return plane_ ? plane_->videoWidth() : static_cast<int>(std::lround(boxWidth()));
}

int StageVideoProxy::videoHeight() const {
    return plane_ ? plane_->videoHeight() : static_cast<int>(std::lround(boxHeight()));
}

}  // namespace zz
