#pragma once
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

class GameSettings;

// The play button over the world for the level the characters stand on: it starts that level's game,
// or, while the level is locked, only says so.
class LevelLayerMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "LevelLayerMediator";

    LevelLayerMediator(rt::Facade& facade, rt::ContainerPtr container);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // Two bounces of the play button, timed from now.
    void highlightPlayButton();

    rt::Container& container() const { return *container_; }
    const rt::ClipPtr& playButton() const { return _playButton; }
    GameSettings* level() const { return _level; }

private:
    bool locked(const GameSettings& level) const;
    void handlePlayButton();

    rt::ContainerPtr container_;
    rt::ClipPtr _playButton;
    GameSettings* _level = nullptr;
};

}  // namespace zz
