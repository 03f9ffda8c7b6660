#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/video/VideoStream.h"

namespace rt {

class FrameClock;
class VideoService;
class VideoSurface;

// A report of the playback component: which player it concerns, where its playhead was, and for a
// loading error what went wrong.
class VideoEvent : public Event {
public:
    VideoEvent(std::string type, int player, double playheadTime, std::string message = {})
        : Event(std::move(type)), player(player), playheadTime(playheadTime), message(std::move(message)) {}
    int player;
    double playheadTime;
    std::string message;
};

// The ready-made playback component for FLV clips (and any other file the decoder reads): numbered
// video players, 0 the default one, each a stream on a surface of the component's size. Calls act on
// the active player; only the visible player shows. Reports, sent on the component: READY once a
// player's video has started, COMPLETE at its end (never while looping), PLAYHEAD_UPDATE every
// playhead interval while it plays, LOAD_ERROR when the video cannot be read.
class FlvPlayback : public Container {
public:
    static constexpr const char* READY = "ready";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* PLAYHEAD_UPDATE = "playheadUpdate";
    static constexpr const char* LOAD_ERROR = "videoLoadError";

    FlvPlayback(VideoService& video, FrameClock& clock, double width = 320, double height = 240);
    ~FlvPlayback() override;

    int activeVideoPlayerIndex() const { return active_; }
    void setActiveVideoPlayerIndex(int index);
    int visibleVideoPlayerIndex() const { return visible_; }
    void setVisibleVideoPlayerIndex(int index);
    // Ends and drops a player; the default one only stops. Active and visible fall back to 0.
    void closeVideoPlayer(int index);

    // The active player's video; setting a different one loads it (and plays it with autoPlay).
    const std::string& source() const;
    void setSource(const std::string& url);
    bool autoPlay() const { return autoPlay_; }
    void setAutoPlay(bool on) { autoPlay_ = on; }
    void play();
    void pause();
    // Stops where it is; play() goes on from there.
    void stop();
    void seek(double seconds);
    double playheadTime() const;
    double totalTime() const;
    bool playing() const;
    bool paused() const;
    bool stopped() const;

    // For every player (0 mutes), under the mixer's global volume.
    void setVolume(double volume);
    double volume() const { return volume_; }
    // Videos start again at their end, with no COMPLETE.
    void setLooping(bool loop);
    void setPlayheadUpdateInterval(double ms) { playheadIntervalMs_ = ms; }
    double playheadUpdateInterval() const { return playheadIntervalMs_; }

    // A seek-bar skin: its child "SeekBarHandle" follows the playhead over the bar's child "track"
    // (or the bar itself), "progress_mc" is stretched over the part of the track loaded, a press seeks.
    void setSeekBar(std::shared_ptr<DisplayObject> bar);

private:
    enum class State { Stopped, Playing, Paused };
    struct Player {
        VideoStreamPtr stream;
        std::shared_ptr<VideoSurface> surface;
        std::string source;
        State state = State::Stopped;
        double lastReportMs = 0;
    };
    Player& player(int index);
    const Player* findPlayer(int index) const;
    void onStreamEvent(int index, const VideoStream::Event& e);
    void everyFrame();
    void updateSeekBar();
    void showVisible();

    VideoService& video_;
    FrameClock& clock_;
    double width_, height_;
    std::map<int, Player> players_;
    int active_ = 0, visible_ = 0;
    bool autoPlay_ = true;
    bool looping_ = false;
    double volume_ = 1;
    double playheadIntervalMs_ = 250;
    std::uint64_t frameCallback_ = 0;
    std::shared_ptr<DisplayObject> seekBar_;
    std::uint64_t seekBarListener_ = 0;
};

}  // namespace rt
