#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/Scope.h"
#include "runtime/animation/FrameClock.h"
#include "runtime/animation/Timers.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/mvc/Mediator.h"

namespace rt {
struct Runtime;
class PointerEvent;
}  // namespace rt

namespace zz {

class ConfigurationProxy;
class RunningZiboZabo;
class Watch;
class WorldItem;

// The main menu: a big disc with one object per level round its rim, turned under Zibo and Zabo as
// the child presses or drags. The level under them is current: its object beats, the level layer
// comes up and the world clock turns to the level's time. Sun, moon, clouds and night follow the turn.
class WorldMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "WorldMediator";
    // Degrees the disc turns per second of walking.
    static constexpr int MOVEMENT_SPEED_FACTOR = 50;
    static constexpr double HIGHLIGHT_DELAY_MS = 1000;
    static constexpr double FIRST_IDLE_MS = 1000;
    static constexpr int DRAG_THRESHOLD = 50;

    WorldMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~WorldMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // The disc's rotation as a whole number in 0..359.
    int getWorldRotation() const;
    // Sets both disc copies to this rotation and brings the current level, the clock and the sky up to
    // date as one step of a turn does.
    void setWorldRotation(double degrees);
    void walkToNextGame(const std::string& direction);

    rt::Container& container() const { return *container_; }
    const rt::ClipPtr& worldFront() const { return _worldFront; }
    const rt::ClipPtr& worldBehind() const { return _worldBehind; }
    const rt::ClipPtr& sun() const { return _sun; }
    const rt::ClipPtr& moon() const { return _moon; }
    const rt::ClipPtr& clouds() const { return _clouds; }
    const rt::ShapePtr& darkness() const { return _darkness; }
    const rt::ClipPtr& hand() const { return _hand; }
    const rt::ClipPtr& certificateButton() const { return _certificateBtn; }
    const rt::ClipPtr& settingsButton() const { return _settingsBtn; }
    RunningZiboZabo& characters() const { return *_characters; }
    Watch& watch() const { return *_watch; }
    // What slides the clock in; the clock itself only turns its hands.
    rt::Container& watchHolder() const { return *_watchHolder; }
    int watchRestingY() const { return _watchRestingY; }
    const std::vector<WorldItem*>& enabledItems() const { return _enabledItems; }
    WorldItem* currentItem() const { return _currentItem; }
    WorldItem* lastItem() const { return _lastItem; }
    const std::string& gestureDirection() const { return _gestureDirection; }
    bool gesturesOn() const { return _gesturesOn; }

private:
    rt::Runtime& runtime() const;
    ConfigurationProxy& config() const;
    void debug(const std::string& text) const;
    int topMargin() const;

    void showMainMenu();
    void startGame();
    void stopWorldSounds();

    void updateLevelItems(bool force);
    void highlightCurrentWorldItem();
    void updateSky();
    void turnDiscs(double target, double seconds);
    void stopDiscTurn();

    void setControlsPressable(bool pressable);
    void handlePress(rt::PointerEvent& event);
    void handleMove(rt::PointerEvent& event);
    void handleRelease();
    void endGesture();
    void handleWatchClick();

    void handleUserIdle();
    void clearIdleHint();

    rt::ContainerPtr container_;
    rt::ClipPtr _worldFront, _worldBehind, _moon, _sun, _clouds;
    rt::ShapePtr _darkness;
    std::vector<std::unique_ptr<WorldItem>> _items;
    std::vector<WorldItem*> _enabledItems;
    WorldItem* _currentItem = nullptr;
    WorldItem* _lastItem = nullptr;
    std::shared_ptr<RunningZiboZabo> _characters;
    std::shared_ptr<Watch> _watch;
    rt::ContainerPtr _watchHolder;
    int _watchRestingY = 0;
    rt::ClipPtr _hand, _certificateBtn, _settingsBtn;

    int _pressX = 0;
    int _dragOffset = 0;
    std::string _gestureDirection;
    bool _gesturesOn = false;

    int _dayStart = 0, _dayEnd = 0, _nightStart = 0, _nightEnd = 0;
    std::unique_ptr<rt::TimerSlot> _highlightTimer;
    std::unique_ptr<rt::TimerSlot> _idleTimer;
    // The listeners of a gesture under way, and the idle hint's hand (its tweens and its watch of the tap).
    std::unique_ptr<rt::Scope> gesture_;
    std::unique_ptr<rt::Scope> idleHint_;
};

}  // namespace zz
