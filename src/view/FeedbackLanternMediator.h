#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/Timers.h"
#include "runtime/display/Clip.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

class GameSettings;

// The lantern that slides in from the left edge over the world and shows the level's stored grade
// as its light: off, red (locked), yellow or green.
class FeedbackLanternMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "FeedbackLanternMediator";
    static constexpr double SHOW_DELAY_MS = 500;
    static constexpr double LANTERN_Y = 200;

    FeedbackLanternMediator(rt::Facade& facade, rt::ContainerPtr container);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // Shows the light of a grade (LIGHT_OFF, LIGHT_RED, LIGHT_YELLOW, LIGHT_GREEN).
    void setLight(int grade);

    rt::Container& container() const { return *container_; }
    const rt::ClipPtr& lanternClip() const { return _lantern; }
    const rt::ClipPtr& light() const { return _light; }
    GameSettings* level() const { return _level; }

private:
    void showLantern();
    void hideLantern();

    rt::ContainerPtr container_;
    rt::ClipPtr _lantern;
    rt::ClipPtr _light;
    double _outX = 0;
    GameSettings* _level = nullptr;
    std::unique_ptr<rt::TimerSlot> _showTimer;
};

}  // namespace zz
