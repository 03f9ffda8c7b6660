#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/mvc/Mediator.h"
#include "runtime/video/VideoStream.h"

namespace rt {
struct Runtime;
class VideoPlane;
}  // namespace rt

namespace zz {

class ConfigurationProxy;
class GameSettings;
class StageVideoProxy;

// The intro and help video player on the video layer: plays a game's intro when the game opens and
// its help video on the help button's request, on the stage's hardware plane (letterboxed to the
// stage) or on the software surface, with a play/pause button, a seek bar with the part loaded,
// and a skip button. Speech stops, the global volume is halved and the screensaver waits while it
// plays. However a video ends (its end, a skip, a stream not found, a failure or a stall), the
// player closes the same way, once: the game goes on with HIDE_GAME_HELP_CMD.
class VideoPlayerMediator2 : public rt::Mediator {
public:
    static inline const std::string NAME = "VideoPlayerMediator2";
    static constexpr double FADE_IN_SECONDS = 1;
    static constexpr double FADE_OUT_SECONDS = 0.5;
    static constexpr double VIDEO_VOLUME = 0.5;

    VideoPlayerMediator2(rt::Facade& facade, rt::ContainerPtr container);
    ~VideoPlayerMediator2() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // Where the whole video fits into the stage, centred; false while a size is zero or unknown.
    struct Viewport {
        int x, y, width, height;
    };
    static bool fitViewport(double stageWidth, double stageHeight, double videoWidth, double videoHeight,
                            Viewport& out);

    enum class State { Closed, Starting, Open, Closing };
    State state() const { return state_; }
    rt::Container& container() const { return *container_; }
    bool videoPlaying() const { return _videoPlaying; }
    double videoDuration() const { return _videoDuration; }
    bool stageVideoAvailable() const { return _stageVideoAvail; }
    const rt::VideoStreamPtr& stream() const { return stream_; }
    StageVideoProxy* surface() const { return surface_.get(); }
    rt::VideoPlane* plane() const { return plane_; }
    GameSettings* storedGame() const { return game_; }
    // The controls, for tests and screenshots.
    rt::Clip& playPauseButton() const { return *playPause_; }
    rt::Clip& skipButton() const { return *skip_; }
    rt::Clip& seekHandle() const { return *handle_; }
    rt::Shape& seekTrack() const { return *track_; }
    rt::Shape& bufferBar() const { return *bufferBar_; }
    rt::Container& seekArea() const { return *clickArea_; }

private:
    ConfigurationProxy* config() const;
    void debug(const std::string& text);
    void buildControls();
    void onAvailability(bool offered);
    void onStreamEvent(const rt::VideoStream::Event& e);
    void play(const std::string& path);
    void startStream();
    void close();
    void fitPlaneViewport();
    void placeSurface();
    void everyFrame();
    void onPlayPause();
    void onSeekClick();
    void onSkip();

    rt::Runtime& runtime_;
    rt::ContainerPtr container_;
    GameSettings* game_ = nullptr;
    bool _stageVideoAvail = false;
    rt::VideoPlane* plane_ = nullptr;
    std::uint64_t renderStateListener_ = 0;
    rt::VideoStreamPtr stream_;
    std::shared_ptr<StageVideoProxy> surface_;
    bool _videoPlaying = false;
    double _videoDuration = 0;
    State state_ = State::Closed;
    std::string pendingUrl_;  // asked for before the stage's first report
    std::uint64_t availabilityListener_ = 0;
    std::uint64_t frameUpdate_ = 0;

    rt::ClipPtr playPause_, handle_, skip_;
    rt::ShapePtr track_, bufferBar_;
    rt::ContainerPtr clickArea_;
    double trackX_ = 0, trackY_ = 0, trackWidth_ = 0;
};

}  // namespace zz
