#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/video/VideoFrame.h"

namespace rt {

class VideoService;
class VideoSource;
class PcmFeed;

// One video: a local file or an http(s) URL read progressively (seeking asks the server for the
// range), its pictures for a plane or a surface to show, its sound through the mixer. Everything is
// called on the main loop, and every report reaches the listener from the service's poll, between
// frames. Each play() gives exactly one of: Started (after Metadata) or NotFound or Error; after a
// start, Ended once at the end unless it loops, or Error when reading fails or the stream stalls.
// close() ends it quietly; nothing is reported after it. Make streams with VideoService::createStream.
class VideoStream : public std::enable_shared_from_this<VideoStream> {
public:
    struct Event {
        enum class Kind { Started, Metadata, Ended, NotFound, Error };
        Kind kind;
        std::string message;        // NotFound, Error: what went wrong
        double duration = 0;        // Metadata: seconds (0 when the file does not say)
        int width = 0, height = 0;  // Metadata: the picture size
    };
    using Listener = std::function<void(const Event&)>;

    // A started stream that cannot go on for this long (app time) fails with Error.
    static constexpr double STALL_TIMEOUT_MS = 15000;

    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    void setListener(Listener listener) { listener_ = std::move(listener); }

    // Plays from the start; a video already open is closed first, without reports.
    void play(const std::string& url);
    void pause();
    void resume();
    // To a time in seconds, clamped into the video; playing or paused stays as it was.
    void seek(double seconds);
    void close();

    const std::string& url() const { return url_; }
    // Between play() and close(), also while starting and after the end.
    bool isOpen() const { return source_ != nullptr; }
    bool isPlaying() const { return state_ == State::Playing && !paused_; }
    bool paused() const { return paused_; }
    bool ended() const { return state_ == State::Ended; }
    // The play position in seconds.
    double time() const { return position_; }
    // From the metadata; 0 before it and for each new video until its own arrives.
    double duration() const { return duration_; }
    int videoWidth() const { return width_; }
    int videoHeight() const { return height_; }
    std::int64_t bytesLoaded() const;
    std::int64_t bytesTotal() const;

    // The video's own volume (0..1), under the mixer's global volume.
    void setVolume(double volume);
    double volume() const { return volume_; }
    // At its end a looping video starts again from 0, with no Ended report.
    void setLooping(bool loop) { looping_ = loop; }
    bool looping() const { return looping_; }

    // The picture to show now (null before the first); the serial grows with every new picture.
    const VideoFramePtr& frame() const { return frame_; }
    std::uint64_t frameSerial() const { return frameSerial_; }
    // Where the picture differs from the one shown before it (picture pixels; the whole picture after none).
    const Rect& frameChange() const { return frameChange_; }
    // Called after each new picture (planes and surfaces redraw) and when the video closes (its last
    // picture stays, but no new one comes); gives an id for removing it.
    std::uint64_t addFrameListener(std::function<void()> fn);
    void removeFrameListener(std::uint64_t id);

private:
    friend class VideoService;
    enum class State { Idle, Starting, Playing, Ended, Failed };
    explicit VideoStream(VideoService& service);
    void update(double nowMs);
    bool waiting() const;
    void report(const Event& e);
    void stopSource();
    void log(const std::string& text) const;

    VideoService* service_;
    Listener listener_;
    std::unique_ptr<VideoSource> source_;
    std::shared_ptr<PcmFeed> feed_;
    std::string url_;
    State state_ = State::Idle;
    bool paused_ = false;
    bool looping_ = false;
    double volume_ = 1;
    double position_ = 0;
    double duration_ = 0;
    int width_ = 0, height_ = 0;
    double lastNowMs_ = -1;
    double stalledMs_ = 0;
    std::uint64_t generation_ = 0;  // grows with each play() and close(): reports of older ones are dropped
    VideoFramePtr frame_;
    std::uint64_t frameSerial_ = 0;
    Rect frameChange_ = Rect::empty();
    struct FrameListener {
        std::uint64_t id;
        std::function<void()> fn;
    };
    std::vector<FrameListener> frameListeners_;
    std::uint64_t nextListenerId_ = 1;
};

using VideoStreamPtr = std::shared_ptr<VideoStream>;

}  // namespace rt
