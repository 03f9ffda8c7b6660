/*
 * Shows a target time on a sign, compares it with the time set on the clock, and ends with a jump
 * from the swing. startGame chooses the target for each step, and settingIsRight judges it for the
 * base class. endOfPlay then hands control to the swing, whose tap starts the jump that calls
 * finishGame partway through. The loop and the jump drive the same clip under separate tween ids,
 * so the loop must be stopped before the jump starts.
 */
#include "view/games/GameSwingMediator.h"


#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Event.h"
#include "view/viewComponents/DraggingWatch.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

namespace {
using F = ApplicationFacade;
}

GameSwingMediator::GameSwingMediator(rt::Facade& facade, rt::ContainerPtr container)
    : ClockGameMediator(facade, NAME, std::move(container), GameSettings::GAME_SWING) {
    _scene = createLibraryClip(runtime(), "AssetGameSwing");
    _scene->setPosition(0, 0);
    this->container().addChild(_scene);
    // The playground behind the swing never changes: it is drawn once and kept as a picture.
    if (auto scenery = _scene->getChildByName("scenery")) scenery->setCacheAsBitmap(true);
    _swing = requireClip(*_scene, "swing_animation");
    _swing->stop();
    // The listener stays for good; _swingAnswers decides whether a tap counts, and endOfPlay is
    // what turns it on.
    _swing->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) {
        if (_swingAnswers) onSwingTap();
    });
    _sign = requireClip(*_scene, "signMC");
    _timeTxt = _sign->childAs<rt::TextField>("timeTxt");
    if (!_timeTxt) throw std::logic_error("the swing sign has no text field \"timeTxt\"");
    _btnTime = requireClip(*_scene, "btnTime");
    setTimeButton(_btnTime);
    setTimeButtonAnswers(true);

    // The clock stands in the top right corner, its size measured before it is placed.
    buildClock(12, 60, "AssetWatchSwing", "AssetWatchSwing", 0, 0);
    const auto& cfg = config();
    // The position is that of the clock's centre, hence the half sizes: a clock 300 wide on a
    // layout 1000 wide gets x = 1000 - 150 - 50 = 800.
    _watch->setPosition(cfg.layoutWidth() - roundHalfUp(_watch->width() / 2) - CLOCK_MARGIN_RIGHT,
                        roundHalfUp(_watch->height() / 2) + CLOCK_MARGIN_TOP);

    addIdleAnimation("AssetIdleAnimationSwing", 1200, 318);
    addRewardIdleAnimation("AssetIdleRewardAnimationSwing", 360, 392);
}

GameSwingMediator::~GameSwingMediator() {
    // The jump's callbacks use this object, so the jump must not outlive it.
    if (jumpPlay_) runtime().tweens->kill(jumpPlay_);
}

bool GameSwingMediator::swinging() const { return swingPlay_ && runtime().tweens->active(swingPlay_); }

// Brings back the sign that endOfPlay faded out and lets the next jump finish the game again.
void GameSwingMediator::resetPlay() {
    ClockGameMediator::resetPlay();
    _fadeOutStarted = false;
    _sign->setAlpha(1);
}

void GameSwingMediator::startGame() {
    _gameStarted = true;
    debug("startGame() step:" + std::to_string(_step));
    setTimeButtonAnswers(true);
    _btnConfirm->gotoAndStop(1);
    startStepSounds();
    chooseTarget();

    // Needs the time that chooseTarget has just set. The colon size is cast to int because
    // to_string would write the double as 200.000000.
    _timeTxt->setHtmlText(twoDigits(_currentTime->hours) + "<font face=\"Mathlete Bulky\" size=\"" +
                          std::to_string(static_cast<int>(COLON_SIZE)) + "\">:</font>" +
                          twoDigits(_currentTime->minutes));
    showTarget(*_timeTxt);

    container().setVisible(true);
    activateDraggingSoon();
    highlightStep();
    if (_step == 1) {
        armIdleHints(FIRST_IDLE_DELAY_MS);
        // Started in step 1 only, since the loop restarts itself and carries on through the later
        // steps.
        startSwinging();
    }
}

void GameSwingMediator::activateHands() { _watch->activateMinutesDragging(); }

void GameSwingMediator::speakTime() const {
    // endOfPlay empties the time, so a request after it stays silent.
    if (_currentTime) sendNotification(F::PLAY_SPEECH_TIME_SWING_CMD, *_currentTime);
}

bool GameSwingMediator::settingIsRight() {
    debug("handleDraggingEnd() " + std::to_string(_watch->timeHours()) + ":" + std::to_string(_watch->timeMinutes()));
    // The coupled hour hand reads 0 at twelve o'clock.
    const int targetHour = _currentTime->hours == config().maxHours() ? 0 : _currentTime->hours;
    // With maxHours at 12, a target of 12:05 is compared as 0:05, while 3:05 stays as it is.
    return targetHour == _watch->timeHours() && _currentTime->minutes == _watch->timeMinutes();
}

bool GameSwingMediator::tryLimitEndsPlay() const { return _step == _gameSettings.steps(); }

void GameSwingMediator::onPlayWon() {
    sendNotification(F::SAVE_GAME_SETTINGS_CMD, &_gameSettings);
    trackEvent("game_reward_" + gameId());
}

void GameSwingMediator::endOfPlay() {
    draggingOff();
    sendNotification(F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD);
    _timeTxt->setText("");
    _currentTime.reset();
    fadeOutClock();
    tween(*_sign, END_FADE_SECONDS, {{"alpha", 0}});
    _swingAnswers = true;
    showRewardHelpAnimation();
}

void GameSwingMediator::startSwinging() {
    killTween(swingPlay_);
    const int loopEnd = _swing->frameOfLabel("loop_end");
    if (loopEnd < 1) return;
    // A swing left at or past the loop's end, as after a jump, has to go back first to have frames
    // to play.
    if (_swing->currentFrame() >= loopEnd) _swing->gotoAndStop(1);
    // Each run starts the next one from frame 1 when it completes; the id is cleared first because
    // the run it named is over.
    swingPlay_ = playFramesTo(*_swing, loopEnd, {.onComplete = [this] {
                                  swingPlay_ = 0;
                                  _swing->gotoAndStop(1);
                                  startSwinging();
                              }});
}

void GameSwingMediator::onSwingTap() {
    clearRewardHelpIdleTimer();
    sendNotification(F::HIDE_INGAME_BUTTONS_CMD);
    // Switched off at once, so a second tap cannot start another jump.
    _swingAnswers = false;
    playSound("simple_click_", false, 3);
    killTween(swingPlay_);
    swingPlay_ = 0;
    const int fadeOutFrame = _swing->frameOfLabel("start_fadeout");
    const int jumpEnd = _swing->frameOfLabel("jump_end");
    // Started on the runtime's tweens directly, so this class must end it itself, in cleanGame or
    // the destructor. Without a jump_end label it plays to the clip's last frame.
    jumpPlay_ = runtime().tweens->playFramesTo(*_swing, jumpEnd > 0 ? jumpEnd : _swing->totalFrames(),
                                               {.onUpdate = [this, fadeOutFrame] {
                                                    // Updates go on after the fade-out frame, so the
                                                    // flag makes sure finishGame is called once per
                                                    // jump.
                                                    if (_fadeOutStarted || _swing->currentFrame() < fadeOutFrame) return;
                                                    // Set before finishGame, because cleanGame reads it
                                                    // to decide whether the jump may play on.
                                                    _fadeOutStarted = true;
                                                    finishGame();
                                                },
                                                .onComplete = [this] { jumpPlay_ = 0; }});
}

void GameSwingMediator::cleanGame() {
    ClockGameMediator::cleanGame();
    killTween(swingPlay_);
    swingPlay_ = 0;
    // Once Zibo has let go the jump plays on while the game closes.
    if (!_fadeOutStarted && jumpPlay_) {
        runtime().tweens->kill(jumpPlay_);
        jumpPlay_ = 0;
    }
    _swingAnswers = false;
}

}  // namespace zz
