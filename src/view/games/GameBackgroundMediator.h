#pragma once
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

// The black backdrop behind the game scenes, shown from a game's start until the games are cleaned or hidden.
class GameBackgroundMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "GameBackgroundMediator";
    GameBackgroundMediator(rt::Facade& facade, rt::ContainerPtr container);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }

private:
    void draw();
    rt::ContainerPtr container_;
};

}  // namespace zz
