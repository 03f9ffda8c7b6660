/*
 * Declares a mediator that keeps three button clips in one container, reacts to notifications and
 * tracks the game settings in use. Each button has its own handler, and a timer slot beside them
 * carries the state behind cheatRunning().
 */
#pragma once
#include <string>
#include <vector>

#include "runtime/animation/Timers.h"
#include "runtime/display/Clip.h"
#include "runtime/mvc/Mediator.h"

namespace rt {
// Forward declarations are enough here because the header handles these types through references
// and pointers alone.
struct Runtime;
class Stage;
}  // namespace rt

namespace zz {

class GameSettings;
class ConfigurationProxy;

// The buttons over a running game: back to the world, the help video and the hint.
class IngameButtonsMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "IngameButtonsMediator";
    static constexpr double CHEAT_DURATION_MS = 3000;
    static constexpr double BUTTON_TOP = 25;

    IngameButtonsMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~IngameButtonsMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // Dereferences the container directly, so the constructor must be given one that is not null.
    rt::Container& container() const { return *container_; }
    const rt::ClipPtr& backButton() const { return _backButton; }
    const rt::ClipPtr& helpButton() const { return _helpButton; }
    const rt::ClipPtr& cheatButton() const { return _cheatButton; }
    // Null until a game's settings have been taken up, so callers check it before use.
    GameSettings* currentGameSettings() const { return _currentGameSettings; }
    // Asks the timer slot itself, so no separate flag can drift from it.
    bool cheatRunning() const { return _cheatTimer.pending(); }

private:
    ConfigurationProxy* config() const;
    void placeButtons();
    void disableBackButton();
    void handleBackButtonEvents();
    void handleHelpButtonEvents();
    void handleCheatButtonEvents();
    void offerCheatButton();
    void hideCheatButton();
    void setCheatAlpha(double alpha);
    void endCheat();
    void stopReleaseReports();
    void playClick();

    rt::Runtime& runtime_;
    rt::ContainerPtr container_;
    rt::ClipPtr _backButton;
    rt::ClipPtr _helpButton;
    rt::ClipPtr _cheatButton;
    GameSettings* _currentGameSettings = nullptr;
    rt::TimerSlot _cheatTimer;
    // Null and 0 are the starting values of this pair: a stage and a listener id.
    rt::Stage* releaseStage_ = nullptr;
    rt::ListenerId releaseId_ = 0;
};

}  // namespace zz
