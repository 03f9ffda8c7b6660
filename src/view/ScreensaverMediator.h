#pragma once
#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/mvc/Mediator.h"
#include "view/viewComponents/FlvPlayback.h"

namespace zz {

// The trade-fair build's screensaver: a black screen over everything with a silent video that
// repeats for as long as it is shown. The view root decides when it shows.
class ScreensaverMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "ScreensaverMediator";
    static inline const std::string VIDEO_NAME = "screensaver.flv";
    static constexpr int VIDEO_CHANNEL = 1;

    // Without a player of its own it uses the runtime's FLV component.
    ScreensaverMediator(rt::Facade& facade, rt::ContainerPtr container, std::unique_ptr<FlvPlayback> player = nullptr);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }
    rt::Shape& backdrop() const { return *backdrop_; }
    FlvPlayback& player() const { return *player_; }
    // Where the video is read from: the packaged files' screensaver folder.
    std::string videoPath() const;

private:
    void restartScreensaver();
    void cleanupScreensaver();

    rt::ContainerPtr container_;
    rt::ShapePtr backdrop_;
    std::unique_ptr<FlvPlayback> player_;
};

}  // namespace zz
