/*
 * Owns the video planes, keeps track of the live streams and opens their sources, either faked
 * from a manifest or decoded by FFmpeg. Regular calls to poll() drive it: availability reports go
 * out first, then the streams update, then the planes. The streams belong to their callers; the
 * list here holds bare pointers, so a stream has to be forgotten before it is gone.
 */
#include "runtime/video/VideoService.h"

#include <algorithm>

#include "runtime/animation/FrameClock.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/PcmFeed.h"
#include "runtime/display/Stage.h"
#include "runtime/host/Log.h"
#include "runtime/video/FakeSource.h"
#include "runtime/video/VideoSource.h"

namespace rt {

VideoService::VideoService(Log& log, FrameClock& clock, Stage& stage, Mixer* mixer, std::optional<VideoManifest> fake,
                           int planes)
    : log_(log), clock_(clock), stage_(stage), mixer_(mixer), fake_(std::move(fake)),
      signal_(std::make_shared<VideoSignal>()) {
    setPlaneCount(planes);
    for (auto& a : availability_) a.pending = true;
    stage_.setUnderlay([this](RenderContext& ctx) {
        for (int i = 0; i < planeCount_; ++i) planes_[i]->paint(ctx);
    });
}

VideoService::~VideoService() {
    // The underlay captures this service, so it is taken off the stage before the planes go.
    stage_.setUnderlay({});
    for (VideoStream* s : streams_) {
        s->stopSource();
        // A stream still held elsewhere outlives the service and must not reach back into it.
        s->service_ = nullptr;
    }
}

double VideoService::nowMs() const { return clock_.nowMs(); }

VideoStreamPtr VideoService::createStream() {
    VideoStreamPtr stream(new VideoStream(*this));
    streams_.push_back(stream.get());
    return stream;
}

void VideoService::forget(VideoStream* stream) { std::erase(streams_, stream); }

std::unique_ptr<VideoSource> VideoService::openSource(const std::string& url, std::shared_ptr<PcmFeed>& feed) {
    // The feed stays null for a fake source or without a mixer.
    feed.reset();
    if (fake_) return openFakeSource(url, fake_->find(url));
    if (mixer_) feed = mixer_->openFeed(48000, 2, "video " + url);
    return openFfmpegSource({url, feed, signal_});
}

VideoPlane* VideoService::plane(int index) {
    return index >= 0 && index < planeCount_ ? planes_[index].get() : nullptr;
}

void VideoService::setPlaneCount(int count) {
    count = std::max(0, count);
    // Planes are added but not destroyed when the count shrinks: going from 2 to 1 keeps both
    // objects, so a pointer from plane(1) stays valid, though that plane is now unavailable and
    // plane(1) gives null.
    while (static_cast<int>(planes_.size()) < count)
        planes_.push_back(std::unique_ptr<VideoPlane>(new VideoPlane([this] { stage_.markDirty(); }, [this](const Rect& r) { stage_.addDamage(r); })));
    bool changed = count != planeCount_;
    planeCount_ = count;
    for (int i = 0; i < static_cast<int>(planes_.size()); ++i) planes_[i]->setAvailable(i < count);
    // Listeners hear of the change at the next poll(), not from within this call.
    if (changed)
        for (auto& a : availability_) a.pending = true;
}

std::uint64_t VideoService::addAvailabilityListener(AvailabilityListener fn) {
    availability_.push_back({nextId_, std::move(fn), true});
    return nextId_++;
}

void VideoService::removeAvailabilityListener(std::uint64_t id) {
    std::erase_if(availability_, [id](const Availability& a) { return a.id == id; });
}

void VideoService::poll() {
    std::vector<std::uint64_t> due;
    for (auto& a : availability_)
        if (a.pending) {
            // Cleared before the call, so a listener that changes the plane count is marked again
            // for the next poll.
            a.pending = false;
            due.push_back(a.id);
        }
    for (std::uint64_t id : due) {
        auto it = std::find_if(availability_.begin(), availability_.end(), [id](auto& a) { return a.id == id; });
        if (it == availability_.end()) continue;
        // A listener may remove itself, or add others and move the list, while it runs; the copy
        // keeps the running function alive.
        AvailabilityListener fn = it->fn;
        fn(planeCount_ > 0);
    }
    double now = clock_.nowMs();
    // A report may make or drop streams, even the one reporting: walk a copy, skip the ones gone
    // meanwhile, and keep each alive until its update has returned.
    std::vector<VideoStream*> streams = streams_;
    for (VideoStream* s : streams)
        if (std::find(streams_.begin(), streams_.end(), s) != streams_.end()) {
            VideoStreamPtr keep = s->shared_from_this();
            s->update(now);
        }
    // Comes after the streams, so that the planes compare the sizes left by this round of updates.
    for (int i = 0; i < planeCount_; ++i) planes_[i]->update();
}

bool VideoService::busy() const {
    return std::any_of(streams_.begin(), streams_.end(), [](const VideoStream* s) { return s->waiting(); });
}

bool VideoService::waitForEvents(std::chrono::milliseconds timeout) {
    std::unique_lock lock(signal_->mutex);
    signal_->cv.wait_for(lock, timeout, [this] {
        // Sources take their own locks only; they never hold one while they notify.
        return !busy();
    });
    // True when no stream is waiting any more, false when the timeout ran out first.
    return !busy();
}

}  // namespace rt
