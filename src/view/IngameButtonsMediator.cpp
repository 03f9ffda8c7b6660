/*
 * Runs the back, help and hint buttons shown during a game, turning presses into notifications
 * that carry the current game's settings. Those settings arrive when a game starts and are shared
 * by all three handlers. A hint runs for a fixed time on a timer, with a listener on the stage for
 * releases meanwhile; its normal end and leaving the games both have to take that listener away.
 * The hint button's alpha is also driven by tweens, so each direct change stops them first.
 */
#include "view/IngameButtonsMediator.h"

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "controller/notifications/PlaySoundNotification.h"
#include "model/ConfigurationProxy.h"
#include "model/TrackingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"

namespace zz {

namespace {
using F = ApplicationFacade;
constexpr double kFlashSeconds = 0.25;
constexpr double kRestingAlpha = 0.5;
}  // namespace

// The timer is built from runtime_, so runtime_ has to be initialised before it.
IngameButtonsMediator::IngameButtonsMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME),
      runtime_(static_cast<ApplicationFacade&>(facade).runtime()),
      container_(std::move(container)),
      _cheatTimer(*runtime_.timers) {
    container_->setVisible(false);
    _backButton = runtime_.library->create("AssetButtonBack");
    _helpButton = runtime_.library->create("AssetButtonHelp");
    _cheatButton = runtime_.library->create("AssetButtonCheat");
    _backButton->setX(20);
    _helpButton->setX(170);
    _cheatButton->setX(320);
    for (auto& button : {_backButton, _helpButton, _cheatButton}) container_->addChild(button);
    placeButtons();
    if (!ConfigurationProxy::CHEAT_BUTTON_ENABLED) _cheatButton->setVisible(false);
    if (auto* c = config(); c && c->LEVEL_TESTING_VERSION) disableBackButton();

    _backButton->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handleBackButtonEvents(); });
    _helpButton->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handleHelpButtonEvents(); });
    // The hint answers the press itself.
    _cheatButton->addEventListener(rt::PointerEvent::MOUSE_DOWN, [this](rt::Event&) { handleCheatButtonEvents(); });
}

// The stage listener captures this mediator and must not stay behind when it is destroyed.
IngameButtonsMediator::~IngameButtonsMediator() { stopReleaseReports(); }

ConfigurationProxy* IngameButtonsMediator::config() const {
    return facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
}

std::vector<std::string> IngameButtonsMediator::listNotificationInterests() const {
    return {F::GAME_STARTED_INF,
            F::HIDE_GAME_HELP_CMD,
            F::HIDE_INGAME_BUTTONS_CMD,
            F::SHOW_GAME_CHEAT_BUTTON_CMD,
            F::HIDE_GAME_CHEAT_BUTTON_CMD,
            F::GAME_CHEAT_HIDDEN_INF,
            F::HIDE_GAMES_CMD,
            F::POSITION_AND_SCALING_UPDATED_INF,
            F::ORIENTATION_CHANGED_INF};
}

void IngameButtonsMediator::handleNotification(const rt::Notification& n) {
    const auto& name = n.name();
    if (name == F::GAME_STARTED_INF) {
        // Later handlers use this pointer without a copy. When it is null, help and hint do
        // nothing, but back still leaves the game.
        _currentGameSettings = n.body().as<GameSettings>();
        hideCheatButton();
        auto* c = config();
        // Only the look changes here: the dimmed button still takes clicks, and its handler checks
        // the video setting again.
        _helpButton->setAlpha(c && c->videoContentEnabled ? 1 : kRestingAlpha);
        // A direct start sets its flag after the buttons were built: the back button shows disabled
        // from the first moment on, not only once the intro has ended.
        if (c && c->LEVEL_TESTING_VERSION) disableBackButton();
        container_->setVisible(true);
    } else if (name == F::HIDE_GAME_HELP_CMD) {
        if (auto* c = config(); c && c->LEVEL_TESTING_VERSION) disableBackButton();
    } else if (name == F::HIDE_INGAME_BUTTONS_CMD) {
        container_->setVisible(false);
    } else if (name == F::SHOW_GAME_CHEAT_BUTTON_CMD) {
        offerCheatButton();
    } else if (name == F::HIDE_GAME_CHEAT_BUTTON_CMD) {
        hideCheatButton();
    } else if (name == F::GAME_CHEAT_HIDDEN_INF) {
        setCheatAlpha(kRestingAlpha);
    } else if (name == F::HIDE_GAMES_CMD) {
        // Leaving in the middle of a hint: the timer is cancelled so that endCheat() cannot fire
        // later, in the next game, and the hint is told to hide here instead.
        if (cheatRunning()) {
            stopReleaseReports();
            _cheatTimer.cancel();
            sendNotification(F::HIDE_GAME_CHEAT_CMD, _currentGameSettings);
        }
        // A flash still running would light up the button in the next game.
        setCheatAlpha(kRestingAlpha);
    } else if (name == F::POSITION_AND_SCALING_UPDATED_INF) {
        placeButtons();
    }
}

void IngameButtonsMediator::placeButtons() {
    auto* c = config();
    // The offset is in screen units and is divided by the scale to get layout units: 60 at a scale
    // of 0.5 puts the buttons 120 above BUTTON_TOP. Without a configuration they stand at
    // BUTTON_TOP.
    const int margin = c ? cutToInt(c->verticalOffset / c->screenScaleFactor()) : 0;
    for (auto& button : {_backButton, _helpButton, _cheatButton}) button->setY(BUTTON_TOP - margin);
}

// Nothing here enables the button again, so calling this repeatedly changes nothing more.
void IngameButtonsMediator::disableBackButton() {
    _backButton->setAlpha(kRestingAlpha);
    _backButton->setMouseEnabled(false);
    _backButton->setMouseChildren(false);
}

void IngameButtonsMediator::playClick() {
    sendNotification(F::PLAY_SOUND_CMD, PlaySoundNotification("simple_click_", false, 3));
}

void IngameButtonsMediator::handleBackButtonEvents() {
    playClick();
    sendNotification(F::FADE_OUT_GAME_CMD);
    // The settings are used again below, for the level layer and the tracking id, so they must
    // survive the cleaning. The menu is shown before the level layer of the game just left.
    sendNotification(F::CLEAN_GAMES_CMD, _currentGameSettings);
    sendNotification(F::SHOW_MAIN_MENU_CMD);
    sendNotification(F::SHOW_LEVEL_LAYER_CMD, _currentGameSettings);
    if (_currentGameSettings)
        if (auto* tracking = facade().retrieveProxy<TrackingProxy>(TrackingProxy::NAME))
            tracking->trackEvent("game_stop_" + _currentGameSettings->id);
}

void IngameButtonsMediator::handleHelpButtonEvents() {
    auto* c = config();
    // Returns before the click sound, so a button without a video to show stays silent.
    if (!_currentGameSettings || _currentGameSettings->helpVideoName.empty() || !c || !c->videoContentEnabled) return;
    playClick();
    // Set before the notifications go out, so their receivers already find the flag true.
    c->helpVideoRunning = true;
    sendNotification(F::STOP_SPEECH_CMD);
    sendNotification(F::SHOW_GAME_HELP_CMD, _currentGameSettings);
}

// Serves the press on the button and, while a hint runs, each release on the stage. A call during
// a hint only plays the click; it neither restarts the timer nor adds a second listener.
void IngameButtonsMediator::handleCheatButtonEvents() {
    if (!_currentGameSettings) return;
    playClick();
    if (cheatRunning()) return;
    _cheatTimer.once(CHEAT_DURATION_MS, [this] { endCheat(); });
    if (auto* stage = runtime_.stage) {
        // Stage and listener id are kept together, so the removal goes to the stage the listener
        // was added to. Without a stage the hint still runs and ends by the timer.
        releaseStage_ = stage;
        releaseId_ = stage->addEventListener(rt::PointerEvent::MOUSE_UP, [this](rt::Event&) {
            handleCheatButtonEvents();
        });
    }
    sendNotification(F::SHOW_GAME_CHEAT_CMD, _currentGameSettings);
    setCheatAlpha(1);
}

void IngameButtonsMediator::endCheat() {
    stopReleaseReports();
    sendNotification(F::HIDE_GAME_CHEAT_CMD, _currentGameSettings);
    setCheatAlpha(kRestingAlpha);
}

// May be called at any time: with no stage stored there is nothing to remove, and clearing it
// makes a second call do nothing.
void IngameButtonsMediator::stopReleaseReports() {
    if (releaseStage_) releaseStage_->removeEventListener(releaseId_);
    releaseStage_ = nullptr;
    releaseId_ = 0;
}

void IngameButtonsMediator::offerCheatButton() {
    // An offer for a button already on show is ignored, so the flashes do not start over.
    if (!ConfigurationProxy::CHEAT_BUTTON_ENABLED || _cheatButton->visible()) return;
    auto& tweens = *runtime_.tweens;
    tweens.killTweensOf(*_cheatButton);
    // Set before the button becomes visible, or it would appear at its old opacity before the
    // first flash.
    _cheatButton->setAlpha(0);
    _cheatButton->setVisible(true);
    // Two flashes, then it rests at half opacity.
    const double alphas[] = {1, 0, 1, 0, kRestingAlpha};
    // Each tween starts as the one before it ends, at 0, 0.25, 0.5, 0.75 and 1 second, so the
    // button comes to rest after 1.25 seconds.
    for (int i = 0; i < 5; ++i)
        tweens.to(*_cheatButton, kFlashSeconds, {{"alpha", alphas[i]}}, {.delay = kFlashSeconds * i});
}

void IngameButtonsMediator::hideCheatButton() {
    // Flashes still waiting for their delay would otherwise run on and mix with those of the next
    // offer.
    runtime_.tweens->killTweensOf(*_cheatButton);
    _cheatButton->setVisible(false);
}

void IngameButtonsMediator::setCheatAlpha(double alpha) {
    // A running flash would overwrite the value set here on its next step.
    runtime_.tweens->killTweensOf(*_cheatButton);
    _cheatButton->setAlpha(alpha);
}

}  // namespace zz
