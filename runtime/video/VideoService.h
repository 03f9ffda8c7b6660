#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/video/VideoManifest.h"
#include "runtime/video/VideoPlane.h"
#include "runtime/video/VideoStream.h"

namespace rt {

class Log;
class FrameClock;
class Stage;
class Mixer;
class VideoSource;
struct VideoSignal;

// The app's video: streams, the stage's hardware planes and their availability reports. Real
// streams decode with FFmpeg on threads of their own; with a manifest every stream is the headless
// fake instead. Pictures and reports reach the app from poll(), which the host calls once a frame;
// every start, pause, seek, end and failure is written to the run log under "video".
// The service outlives its streams' use: streams left over when it goes stop working quietly.
class VideoService {
public:
    using AvailabilityListener = std::function<void(bool hardwarePlaneOffered)>;

    // mixer may be null (no sound); planes: how many hardware planes the stage offers.
    VideoService(Log& log, FrameClock& clock, Stage& stage, Mixer* mixer, std::optional<VideoManifest> fake = {},
                 int planes = 1);
    ~VideoService();
    VideoService(const VideoService&) = delete;
    VideoService& operator=(const VideoService&) = delete;

    VideoStreamPtr createStream();
    bool isFake() const { return fake_.has_value(); }

    // The planes the stage offers now; index 0 is the first.
    int planeCount() const { return planeCount_; }
    VideoPlane* plane(int index);
    // The stage's offer changes: every availability listener hears a report, and planes no longer
    // offered report that rendering is unavailable.
    void setPlaneCount(int count);
    // The first report comes soon after: from the next poll.
    std::uint64_t addAvailabilityListener(AvailabilityListener fn);
    void removeAvailabilityListener(std::uint64_t id);

    // Host side: reports, positions, pictures. Once a frame.
    void poll();
    // Headless: whether a stream waits for its decoder before the next frame can show it, and a
    // wait for that (real time); true once nothing waits any more.
    bool busy() const;
    bool waitForEvents(std::chrono::milliseconds timeout);

private:
    friend class VideoStream;
    std::unique_ptr<VideoSource> openSource(const std::string& url, std::shared_ptr<PcmFeed>& feed);
    void forget(VideoStream* stream);
    double nowMs() const;

    Log& log_;
    FrameClock& clock_;
    Stage& stage_;
    Mixer* mixer_;
    std::optional<VideoManifest> fake_;
    std::shared_ptr<VideoSignal> signal_;
    std::vector<VideoStream*> streams_;
    std::vector<std::unique_ptr<VideoPlane>> planes_;
    int planeCount_ = 0;
    struct Availability {
        std::uint64_t id;
        AvailabilityListener fn;
        bool pending;
    };
    std::vector<Availability> availability_;
    std::uint64_t nextId_ = 1;
};

}  // namespace rt
