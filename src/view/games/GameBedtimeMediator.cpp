/*
 * Plays the bedtime steps on the scene clip, whose frame 1 is the lit room and frame 2 the dark
 * one. startGame runs for each step and sets up target, digits and clock; the base class then
 * judges the press through settingIsRight and the two window tests. A won or lost play ends in
 * endOfPlay, which clears the target and lets the light switches answer. A tap on one of them
 * darkens the room and, after a delay, calls finishGame.
 */
#include "view/games/GameBedtimeMediator.h"

#include <cmath>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Event.h"
#include "view/viewComponents/DraggingWatch.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

namespace {
using F = ApplicationFacade;

void hideAtFrameOne(rt::Clip& clip) {
    clip.gotoAndStop(1);
    clip.setVisible(false);
}
}  // namespace

GameBedtimeMediator::GameBedtimeMediator(rt::Facade& facade, rt::ContainerPtr container)
    : ClockGameMediator(facade, NAME, std::move(container), GameSettings::GAME_BEDTIME) {
    _scene = createLibraryClip(runtime(), "AssetGameBedtime");
    // Frame 2 comes first so that the loop leaves the scene on frame 1, where the clips below are
    // looked up.
    _scene->setPosition(0, 0);
    // Each room, lit on frame 1 and dark on frame 2, is drawn once and kept as a picture.
    for (int frame : {2, 1}) {
        _scene->gotoAndStop(frame);
        if (auto room = _scene->getChildByName(frame == 1 ? "roomLit" : "roomDark")) room->setCacheAsBitmap(true);
    }
    // The constructor's parameter has the same name and was moved from above, so the member
    // function needs this->.
    this->container().addChild(_scene);
    _loopLightsOn = requireClip(*_scene, "loop_lightsOn");
    _loopLightsOff = requireClip(*_scene, "loop_lightsOff");
    hideAtFrameOne(*_loopLightsOn);
    hideAtFrameOne(*_loopLightsOff);
    _timeMC = requireClip(*_scene, "timeMC");
    _timeMC->setMouseEnabled(false);
    _timeMC->setMouseChildren(false);
    auto mask = requireClip(*_timeMC, "timeMaskMC");
    _timeTxt = mask->childAs<rt::TextField>("timeTxt");
    if (!_timeTxt) throw std::logic_error("the bedtime time display has no text field \"timeTxt\"");
    _btnTime = requireClip(*_scene, "btnTime");
    _btnTime->setButtonMode(true);
    setTimeButton(_btnTime);
    setTimeButtonAnswers(true);
    _switchBtn1 = requireClip(*_scene, "switchBtn1");
    _switchBtn2 = requireClip(*_scene, "switchBtn2");
    for (auto* button : {_switchBtn1.get(), _switchBtn2.get()}) {
        // Both switches share _switchesAnswer, so a tap on either one silences the other too.
        button->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) {
            if (_switchesAnswer) onSwitchTap();
        });
    }

    // The clock in the middle of the design area.
    const auto& cfg = config();
    // 120 hour positions over 12 hours make steps of 0.1 hour, and 60 minute positions make steps
    // of one minute.
    buildClock(60, 120, "AssetWatchBedtime", "AssetWatchSwing", roundHalfUp(cfg.layoutWidth() / 2.0),
               roundHalfUp(cfg.layoutHeight() / 2.0));
    _watch->synchroniseHands = false;
    _watch->showMinuteLines();
    _watch->waitForMoving = true;

    addIdleAnimation("AssetIdleAnimationBedtime", 938, 328);
    addRewardIdleAnimation("AssetIdleRewardAnimationBedtime", 210, 341);
}

// The window may wrap past the full hour. Target 30 accepts 29 to 31; target 0 gives lo = 59 and
// hi = 1, so hi is not above lo and the last line accepts 59, 0 and 1.
bool GameBedtimeMediator::minuteAccepted(int targetMinute, int minute) {
    int lo = targetMinute - MINUTE_TOLERANCE;
    if (lo < 0) lo += 60;
    int hi = targetMinute + MINUTE_TOLERANCE;
    if (hi > 59) hi -= 60;
    if (hi > lo) return minute >= lo && minute <= hi;
    return (minute >= lo && minute <= 59) || (minute >= 0 && minute <= hi);
}

// The hour hand is expected between the hour marks, as the target's minutes demand: for 3:30, t is
// 3.5 and readings from 3.1 to 3.9 count. For 12:00 the bounds are 11.6 and 0.4, so the window
// wraps and the last line accepts 11.6 to 12 and 0 to 0.4.
bool GameBedtimeMediator::hourAccepted(int targetHour, int targetMinute, double hoursDetail) {
    const double t = targetHour + targetMinute / 60.0;
    double lo = t - HOUR_TOLERANCE;
    if (lo < 0) lo += 12;
    if (lo > 12) lo -= 12;
    double hi = t + HOUR_TOLERANCE;
    if (hi > 12) hi -= 12;
    // The readings carry two decimals; compare on that grid so that a bound itself counts.
    auto grid = [](double v) { return std::round(v * 100); };
    const double h = grid(hoursDetail), l = grid(lo), u = grid(hi);
    if (u > l) return h >= l && h <= u;
    return (h >= l && h <= 1200) || (h >= 0 && h <= u);
}

void GameBedtimeMediator::startGame() {
    _gameStarted = true;
    setTimeButtonAnswers(true);
    _btnConfirm->gotoAndStop(1);
    startStepSounds();
    // Must come before the digits are written, and while the clock still shows the last setting,
    // since the new hour is chosen to differ from it.
    chooseTarget();

    _watch->hoursMoved = false;
    _watch->minutesMoved = false;
    _watch->setAlpha(1);
    _watch->setScaleX(1);
    _watch->setScaleY(1);

    _timeTxt->setText(twoDigits(_currentTime->hours) + ":" + twoDigits(_currentTime->minutes));
    showTarget(*_timeMC);

    // Puts the room back to lit, as the play before may have ended with the lights off.
    hideAtFrameOne(*_loopLightsOff);
    _loopLightsOn->setVisible(true);
    _loopLightsOn->play();
    _scene->gotoAndStop(1);

    container().setVisible(true);
    activateDraggingSoon();
    highlightStep();
    // Later steps do not arm the hints here.
    if (_step == 1) armIdleHints(FIRST_IDLE_DELAY_MS);
}

void GameBedtimeMediator::activateHands() {
    _watch->activateHoursDragging();
    _watch->activateMinutesDragging();
}

void GameBedtimeMediator::speakTime() const {
    if (_currentTime) sendNotification(F::PLAY_SPEECH_TIME_BEDTIME_CMD, *_currentTime);
}

// Both hands must be right. The hour window is built from the target's hour and minutes, not from
// the minute the child has set.
bool GameBedtimeMediator::settingIsRight() {
    const auto& target = *_currentTime;
    const auto detail = _watch->timeHoursDetail();
    // Before any drag end the hour hand has no reading, and no window holds it.
    return minuteAccepted(target.minutes, _watch->timeMinutes()) && detail &&
           hourAccepted(target.hours, target.minutes, *detail);
}

void GameBedtimeMediator::onRightSetting() {
    _watch->setHour(_currentTime->hours);
    _watch->setMinute(_currentTime->minutes);
}

// Saved at every end, won or lost (endOfPlay).
void GameBedtimeMediator::onPlayWon() { trackEvent("game_reward_" + gameId()); }

void GameBedtimeMediator::endOfPlay() {
    draggingOff();
    // onConfirmPress has already graded the step, so the settings saved below include its light.
    sendNotification(F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD);
    // The display keeps the last time: a wall clock gone blank looks broken.
    _currentTime.reset();
    fadeOutClock();
    // Saved whatever the result: a lost play keeps its lights off.
    sendNotification(F::SAVE_GAME_SETTINGS_CMD, &_gameSettings);
    // The switches stay dead during the steps; from here a tap closes the game.
    _switchesAnswer = true;
    showRewardHelpAnimation();
}

void GameBedtimeMediator::onSwitchTap() {
    clearRewardHelpIdleTimer();
    sendNotification(F::HIDE_INGAME_BUTTONS_CMD);
    playSound("bedtime_light_switch");
    _scene->gotoAndStop(2);
    _loopLightsOff->setVisible(true);
    _loopLightsOff->play();
    _loopLightsOn->setVisible(false);
    _loopLightsOn->stop();
    // Further taps during the closing delay are ignored, so finishGame is not scheduled twice.
    _switchesAnswer = false;
    after(CLOSING_DELAY_MS, [this] { finishGame(); });
}

// The room's loops would play on unseen in the hidden game.
void GameBedtimeMediator::hideGame() {
    // The base part turns off dragging and the clock's listeners; the loops belong to this class.
    ClockGameMediator::hideGame();
    _loopLightsOn->stop();
    _loopLightsOff->stop();
}

void GameBedtimeMediator::cleanGame() {
    ClockGameMediator::cleanGame();
    // A play dropped before the switch was tapped must not leave the switches live for the next
    // one.
    _switchesAnswer = false;
    _loopLightsOff->setVisible(false);
    _loopLightsOff->stop();
    _loopLightsOn->stop();
}

}  // namespace zz
