/*
 * Runs one video from play() to its end by advancing a play position with the frame clock and
 * asking a separately decoding source for the picture at that position. update() drives it: it
 * moves the position while decoded material is ready, passes the position to the source, turns
 * source events into state changes and reports, then handles the end and picks the picture.
 * Reports run app code that may call play() or close() on this same stream, so generation_ is
 * compared after them before source_ is touched again. The state is changed before the report goes
 * out, so the listener sees the new one.
 */
#include "runtime/video/VideoStream.h"

#include <algorithm>
#include <cstdio>

#include "runtime/animation/FrameClock.h"
#include "runtime/audio/PcmFeed.h"
#include "runtime/host/Log.h"
#include "runtime/video/VideoService.h"
#include "runtime/video/VideoSource.h"

namespace rt {

namespace {
std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}
}  // namespace

VideoStream::VideoStream(VideoService& service) : service_(&service) {}

VideoStream::~VideoStream() {
    stopSource();
    if (service_) service_->forget(this);
}

void VideoStream::log(const std::string& text) const {
    if (service_) service_->log_.write("video", text);
}

void VideoStream::stopSource() {
    source_.reset();  // joins the decoder before its feed goes
    // feed_ is shared, so dropping this reference need not end the feed; it is closed explicitly
    // first.
    if (feed_) feed_->close();
    feed_.reset();
}

void VideoStream::play(const std::string& url) {
    if (source_) {
        log("close " + url_);
        stopSource();
    }
    // Raised before anything else changes, so an update() that is still on the stack, when play()
    // is called from a report, sees the difference and returns.
    ++generation_;
    url_ = url;
    state_ = State::Starting;
    paused_ = false;
    position_ = 0;
    duration_ = 0;
    width_ = height_ = 0;
    stalledMs_ = 0;
    frame_.reset();
    frameChange_ = Rect::empty();
    // The picture has just become null, which is a change too: whoever compares serials must
    // notice it.
    ++frameSerial_;
    log("play " + url);
    if (!service_) return;
    lastNowMs_ = service_->nowMs();
    source_ = service_->openSource(url, feed_);
    // The volume belongs to the stream and outlives its feeds, so a feed just opened has to be
    // given it again.
    if (feed_) feed_->setVolume(volume_);
    // Lets surfaces drop the old video's picture, as frame() is null now. The list is copied
    // because a listener may add or remove listeners while it runs.
    for (auto& l : std::vector<FrameListener>(frameListeners_)) l.fn();
}

void VideoStream::pause() {
    if (!source_ || paused_) return;
    paused_ = true;
    if (feed_) feed_->setPaused(true);
    source_->setClock(position_, true);
    log("pause at " + seconds(position_));
}

void VideoStream::resume() {
    if (!source_ || !paused_) return;
    paused_ = false;
    if (feed_) feed_->setPaused(false);
    // Restarts the time base, so time that passed while paused does not move the position at the
    // next update.
    if (service_) lastNowMs_ = service_->nowMs();
    log("resume at " + seconds(position_));
}

void VideoStream::seek(double s) {
    if (!source_ || state_ == State::Failed) return;
    // Without a duration the end is known once the source has read that far; until then endTime()
    // is negative, end becomes 0 and the target has no upper limit. With a duration of 60,
    // seek(75) goes to 60 and seek(-5) to 0.
    double end = duration_ > 0 ? duration_ : std::max(0.0, source_->endTime());
    double to = std::max(0.0, end > 0 ? std::min(s, end) : s);
    position_ = to;
    stalledMs_ = 0;
    // The source stays open after the end, so seeking back makes an ended video play again without
    // a new play().
    if (state_ == State::Ended) state_ = State::Playing;
    source_->seek(to);
    log("seek " + seconds(to));
}

void VideoStream::close() {
    // Raised even with no source open, and before the early return, so reports still to come from
    // a running update() are dropped.
    ++generation_;
    if (!source_) return;
    log("close " + url_);
    stopSource();
    state_ = State::Idle;
    paused_ = false;
    // The source is gone by now, so listeners find isOpen() false and can tell a close from a new
    // picture; frame_ is kept.
    for (auto& l : std::vector<FrameListener>(frameListeners_)) l.fn();
}

std::int64_t VideoStream::bytesLoaded() const { return source_ ? source_->bytesLoaded() : 0; }
std::int64_t VideoStream::bytesTotal() const { return source_ ? source_->bytesTotal() : 0; }

void VideoStream::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (feed_) feed_->setVolume(volume_);
}

std::uint64_t VideoStream::addFrameListener(std::function<void()> fn) {
    frameListeners_.push_back({nextListenerId_, std::move(fn)});
    return nextListenerId_++;
}

void VideoStream::removeFrameListener(std::uint64_t id) {
    std::erase_if(frameListeners_, [id](const FrameListener& l) { return l.id == id; });
}

void VideoStream::report(const Event& e) {
    if (listener_) {
        Listener copy = listener_;  // the listener may replace itself
        copy(e);
    }
}

bool VideoStream::waiting() const {
    if (!source_) return false;
    if (state_ == State::Starting) return !source_->ready(0);
    // What the next frame will show must be decoded before it runs.
    return state_ == State::Playing && !paused_ && !source_->ready(position_ + 1.0 / FRAME_RATE + 1e-9);
}

void VideoStream::update(double nowMs) {
    // Gives 0 at the first update, when lastNowMs_ is still -1, and when the clock goes backwards,
    // so the position does not jump.
    double dt = lastNowMs_ < 0 ? 0 : std::max(0.0, nowMs - lastNowMs_);
    lastNowMs_ = nowMs;
    if (!source_) return;
    const std::uint64_t generation = generation_;

    // A stream that cannot start or go on for too long fails instead of showing black for ever.
    if (state_ == State::Starting || (state_ == State::Playing && !paused_)) {
        // While starting the step is 0: the wait counts towards the stall limit but the position
        // stands still.
        double step = state_ == State::Playing ? dt / 1000.0 : 0;
        // The position moves on when the target time is decoded, otherwise it holds and the wait
        // adds up. With updates 100 ms apart, the 150th stuck one in a row reaches 15000 and fails
        // the stream; a single ready one sets the count back to 0.
        if (!source_->ready(position_ + step)) {
            stalledMs_ += dt;
            if (stalledMs_ >= STALL_TIMEOUT_MS) {
                state_ = State::Failed;
                if (feed_) feed_->close();
                log("error " + url_ + ": the stream stalled");
                report({Event::Kind::Error, "the stream stalled"});
                return;
            }
        } else {
            stalledMs_ = 0;
            position_ += step;
        }
    }

    source_->setClock(position_, paused_ || state_ != State::Playing);
    for (const SourceEvent& e : source_->takeEvents()) {
        switch (e.kind) {
            case SourceEvent::Kind::Opened:
                // An Opened that arrives in another state, such as after a stall has failed the
                // stream, must not start it.
                if (state_ != State::Starting) break;
                if (pictureTooLarge(e.width, e.height)) {
                    state_ = State::Failed;
                    std::string why = pictureTooLargeText(e.width, e.height);
                    log("error " + url_ + ": " + why);
                    report({Event::Kind::Error, why});
                    break;
                }
                state_ = State::Playing;
                duration_ = e.duration;
                width_ = e.width;
                height_ = e.height;
                log("started " + std::to_string(width_) + "x" + std::to_string(height_) + " duration " +
                    seconds(duration_));
                report({Event::Kind::Started});
                // The Started listener may have closed or replaced the video, and the metadata
                // would then belong to the wrong one.
                if (generation != generation_) return;
                report({Event::Kind::Metadata, {}, duration_, width_, height_});
                break;
            case SourceEvent::Kind::NotFound:
                state_ = State::Failed;
                log("not found " + url_ + ": " + e.message);
                report({Event::Kind::NotFound, e.message});
                break;
            case SourceEvent::Kind::Error:
                state_ = State::Failed;
                log("error " + url_ + ": " + e.message);
                report({Event::Kind::Error, e.message});
                break;
        }
        if (generation != generation_ || !source_) return;
        if (state_ == State::Failed) {
            if (feed_) feed_->close();
            return;
        }
    }

    if (state_ == State::Playing) {
        double end = duration_ > 0 ? duration_ : source_->endTime();
        // With neither a duration nor a known end, end is negative and playback goes on. With a
        // duration of 10 and a position of 10.02, a looping video goes back to 0 and another one
        // stops at exactly 10.
        if (end >= 0 && position_ >= end && (duration_ > 0 || source_->endTime() >= 0)) {
            if (looping_) {
                position_ = 0;
                source_->seek(0);
            } else {
                position_ = end;
                state_ = State::Ended;
                log("ended at " + seconds(position_));
                report({Event::Kind::Ended});
                if (generation != generation_ || !source_) return;
            }
        }
    }

    // Told again because the events and the end check above may have changed the state or moved
    // the position.
    source_->setClock(position_, paused_ || state_ != State::Playing);
    VideoFramePtr picture = source_->frameAt(position_);
    // The source can return the same picture for several updates; comparing pointers keeps
    // listeners from redrawing for nothing.
    if (picture && picture != frame_) {
        // Must come before frame_ is replaced, as it compares the old picture with the new one.
        // Listeners run last, since they read both the picture and the change.
        frameChange_ = frame_ ? changedPixels(*frame_, *picture) : wholePicture(*picture);
        frame_ = std::move(picture);
        ++frameSerial_;
        for (auto& l : std::vector<FrameListener>(frameListeners_)) l.fn();
    }
}

}  // namespace rt
