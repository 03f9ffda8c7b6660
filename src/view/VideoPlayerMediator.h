#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/mvc/Mediator.h"

namespace rt {
struct Runtime;
class FlvPlayback;
}  // namespace rt

namespace zz {

class ConfigurationProxy;
class GameSettings;

// The intro and help video player of builds whose videos are not MP4: the playback component on
// the FLV container inside the game layer, over a black backdrop, with play/pause, seek bar and
// skip. It plays whatever it is asked for, video switch or not, and leaves the volume and the
// other layers alone. It closes once per video, on completion, a loading error or a skip.
class VideoPlayerMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "VideoPlayerMediator";
    static constexpr double COMPONENT_VOLUME = 0.4;
    static constexpr double FADE_OUT_SECONDS = 1;

    VideoPlayerMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~VideoPlayerMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }
    rt::FlvPlayback& component() const { return *component_; }
    rt::Clip& playPauseButton() const { return *playPause_; }
    rt::Clip& skipButton() const { return *skip_; }
    rt::Clip& seekBar() const { return *seekBar_; }
    rt::Shape& backdrop() const { return *backdrop_; }
    bool open() const { return open_; }

private:
    ConfigurationProxy* config() const;
    void debug(const std::string& text);
    void play(const std::string& path);
    void close();
    void onPlayPause();
    void onSkip();
    void setKeepAwake(bool on);

    rt::Runtime& runtime_;
    rt::ContainerPtr container_;
    GameSettings* game_ = nullptr;
    rt::ShapePtr backdrop_;
    std::shared_ptr<rt::FlvPlayback> component_;
    rt::ClipPtr playPause_, seekBar_, skip_;
    bool listening_ = false;
    bool open_ = false;  // between play and close
};

}  // namespace zz
