/*
 * Runs one step at a time, from picking a target to judging a confirm press, with flags that
 * decide when a press counts. chooseTarget fills _currentTime, activateDraggingSoon frees the
 * hands and listens to the clock, and showTarget fades the digits in and raises targetSpoken_. The
 * end of a drag sets _confirmAnswers; onConfirmPress clears it, asks the game through
 * settingIsRight and goes on to praise, another try or endOfPlay. buildClock has to come before
 * the step methods, which use _watch and _btnConfirm unchecked.
 */
#include "view/games/ClockGameMediator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Event.h"
#include "runtime/mvc/Facade.h"
#include "view/viewComponents/DraggingWatch.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

namespace {
using F = ApplicationFacade;
}

// Step n uses row n - 1. No row may be empty, because chooseTarget takes row.size() - 1 as its
// highest index.
const std::vector<std::vector<int>>& ClockGameMediator::stepMinutes() {
    static const std::vector<std::vector<int>> rows{{0}, {30}, {15, 45}, {10, 20, 40, 50}, {5, 25, 35, 55}};
    return rows;
}

std::string ClockGameMediator::twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

ClockGameMediator::ClockGameMediator(rt::Facade& facade, std::string name, rt::ContainerPtr container,
                                     const std::string& gameId)
    : GameMediator(facade, std::move(name), std::move(container), gameId) {}

ClockGameMediator::~ClockGameMediator() = default;

// Throws instead of returning null, so callers can use the clip unchecked.
rt::ClipPtr ClockGameMediator::requireClip(const rt::Container& parent, const std::string& name) {
    auto clip = parent.childAs<rt::Clip>(name);
    if (!clip) throw std::logic_error("the game's art has no clip \"" + name + "\" in \"" + parent.name() + "\"");
    return clip;
}

void ClockGameMediator::buildClock(int minuteSteps, int hourSteps, const std::string& dial,
                                   const std::string& cheatDial, double x, double y) {
    _watch = std::make_shared<DraggingWatch>(runtime(), minuteSteps, hourSteps, dial);
    _watch->setPosition(x, y);
    _watch->setHour(10);
    _watch->setMinute(10);
    _cheatWatch = std::make_shared<DraggingWatch>(runtime(), 12, 60, cheatDial);
    _cheatWatch->setHour(10);
    _cheatWatch->setMinute(10);
    _cheatWatch->setVisible(false);
    // As children of _watch, the hint clock and the button move, fade and shrink with it. The
    // button is added last and so lies above the hint clock.
    _watch->addChild(_cheatWatch);
    _btnConfirm = createLibraryClip(runtime(), "AssetButtonConfirm");
    _btnConfirm->gotoAndStop(1);
    _watch->addChild(_btnConfirm);
    // A press before the target has been spoken is not judged: its praise would be cut by the spoken time.
    _btnConfirm->addEventListener(rt::PointerEvent::MOUSE_DOWN, [this](rt::Event&) {
        // _confirmAnswers falls with each judged press and returns with the next finished drag, so
        // one unchanged setting is not counted as two tries.
        if (_confirmAnswers && targetSpoken_ && _currentTime) onConfirmPress();
    });
    container().addChild(_watch);
}

void ClockGameMediator::setTimeButton(const rt::ContainerPtr& button) {
    button->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) {
        if (_timeButtonAnswers && _currentTime) speakTime();
    });
}

void ClockGameMediator::chooseTarget() {
    auto& cfg = config();
    const auto& rows = stepMinutes();
    // _step counts from 1 and the rows from 0; a step past the table stays on the last row.
    const auto& row = rows[std::clamp(_step, 1, static_cast<int>(rows.size())) - 1];
    // Example: step 3 has {15, 45}, so a random value of 0.7 gives floor(1.4) = 1 and minute 45.
    // The min below catches a random value of exactly 1, which would index past the row.
    auto pick = static_cast<std::size_t>(std::floor(cfg.random() * static_cast<double>(row.size())));
    const int minute = row[std::min(pick, row.size() - 1)];

    const int maxHours = cfg.maxHours();
    auto used = [&](int h) { return std::find(_arrayUsedHours.begin(), _arrayUsedHours.end(), h) != _arrayUsedHours.end(); };
    int hour = cfg.getRandomHour();
    // Never the hour the clock shows; stepping on may land on an earlier step's hour, which is drawn anew.
    // A random source that keeps answering the same few values cannot hold the game: after many rounds the
    // first free hour serves.
    for (int round = 0; ConfigurationProxy::compareHoursHaveSameHandPos(hour, _watch->timeHours()); ++round) {
        // Example with maxHours 12 and the clock at 12: a drawn 12 steps on to 13 and wraps to 1.
        // If 1 is used, up to 1000 new draws look for an unused hour, and the loop condition then
        // compares the result with the clock again.
        hour = hour + 1 > maxHours ? 1 : hour + 1;
        for (int draw = 0; used(hour) && draw < 1000; ++draw) hour = cfg.getRandomHour();
        if (round >= 1000) {
            // Tries 1 to maxHours - 1 in order. When none of them fits, the loop runs out with
            // hour at maxHours, which is taken without a test.
            for (hour = 1; hour < maxHours; ++hour)
                if (!used(hour) && !ConfigurationProxy::compareHoursHaveSameHandPos(hour, _watch->timeHours())) break;
            break;
        }
    }
    _arrayUsedHours.push_back(hour);
    _currentTime = TimeObject(hour, minute);
}

void ClockGameMediator::activateDraggingSoon() {
    after(DRAGGING_DELAY_MS, [this] {
        activateHands();
        hearClock();
    });
}

void ClockGameMediator::hearClock() {
    // A nonzero id means both listeners are in place. A second pair would answer each drag twice,
    // and the first pair's ids would be overwritten and could not be removed.
    if (updateListener_) return;
    updateListener_ =
        listen(*_watch, DraggingWatch::WATCH_EVENT_DRAGGING_UPDATE, [this](rt::Event&) { onDraggingUpdate(); });
    completeListener_ =
        listen(*_watch, DraggingWatch::WATCH_EVENT_DRAGGING_COMPLETE, [this](rt::Event&) { onDraggingComplete(); });
}

void ClockGameMediator::draggingOff() {
    _watch->deactivateHoursDragging();
    _watch->deactivateMinutesDragging();
    unlisten(updateListener_);
    unlisten(completeListener_);
    // Zero ids let hearClock listen again in the next step.
    updateListener_ = completeListener_ = 0;
}

void ClockGameMediator::onDraggingUpdate() {
    _userDidDragHand = true;
    // The idle timer must not run out while a hand is moving; onDraggingComplete starts it again.
    clearIdleTimer();
    _btnConfirm->gotoAndStop(1);
    playSound("swing_moving_clock_", false, 4, false);
}

void ClockGameMediator::onDraggingComplete() {
    _btnConfirm->gotoAndStop(1);
    // Brings the button back if showGameCheat had hidden it.
    _btnConfirm->setVisible(true);
    _confirmAnswers = true;
    if (_idleTimeoutActive) startIdleTimer(ConfigurationProxy::USER_IDLE_TIME);
}

void ClockGameMediator::showTarget(rt::DisplayObject& display) {
    // The old fade has to go first, or its onComplete would raise targetSpoken_ before the new
    // target is spoken. With one second of delay and one of fade, the time is spoken about two
    // seconds after this call.
    killTween(targetFade_);
    targetSpoken_ = false;
    display.setAlpha(0);
    rt::TweenOptions appear;
    appear.delay = 1;
    appear.onStart = [this] { playSound("object_appears_", false, 4, true); };
    appear.onComplete = [this] {
        targetFade_ = 0;
        targetSpoken_ = true;
        speakTime();
    };
    targetFade_ = tween(display, 1, {{"alpha", 1}}, std::move(appear));
}

void ClockGameMediator::onConfirmPress() {
    disarmIdleHints();
    _btnConfirm->gotoAndStop(2);
    _confirmAnswers = false;
    _timeButtonAnswers = false;
    // Raised before the judging, so a right first press sees _try == 1 and earns the green light;
    // any later one gets yellow.
    ++_try;
    if (settingIsRight()) {
        draggingOff();
        sendNotification(F::HIDE_GAME_CHEAT_BUTTON_CMD);
        playSound("correct_answer_", false, 3);
        onRightSetting();
        gradeStep(_try == 1 ? GameSettings::LIGHT_GREEN : GameSettings::LIGHT_YELLOW);
        if (_step == _gameSettings.steps()) {
            playSpeech(speechId("_solved"));
            // onPlayWon runs before endOfPlay because endOfPlay may clear _currentTime, as the
            // bedtime game does.
            onPlayWon();
            endOfPlay();
        } else {
            // Taken before _try is cleared for the next step, since praise depends on the old
            // count.
            const bool wellDone = _try == 1;
            _try = 0;
            praise(wellDone);
        }
        return;
    }
    playSound("wrong_answer_", false, 3);
    // Only exactly the limit counts: a hint that brought _try to it skips it.
    if (_try == TRY_LIMIT) {
        // With a limit of 5, wrong presses 1 to 4 take the other branch, the fifth comes here, and
        // a sixth in the same step takes the other branch again.
        const bool ends = tryLimitEndsPlay();
        gradeStep(GameSettings::LIGHT_OFF);
        playSpeech(speechId("_try_again"));
        if (ends) endOfPlay();
        // The hint button is offered only while the step goes on.
        sendNotification(ends ? F::HIDE_GAME_CHEAT_BUTTON_CMD : F::SHOW_GAME_CHEAT_BUTTON_CMD);
    } else {
        playSpeech(speechId("_incorrect"));
        sendNotification(F::SHOW_GAME_CHEAT_BUTTON_CMD);
    }
}

void ClockGameMediator::fadeOutClock() {
    tween(*_watch, END_FADE_SECONDS, {{"alpha", 0}, {"scaleX", 0.5}, {"scaleY", 0.5}});
}

// Alpha and scale are restored because fadeOutClock leaves the clock invisible at half size.
void ClockGameMediator::resetPlay() {
    _userDidDragHand = false;
    _arrayUsedHours.clear();
    _watch->setHour(10);
    _watch->setMinute(10);
    _watch->setAlpha(1);
    _watch->setScaleX(1);
    _watch->setScaleY(1);
}

// Needs a target, which canShowCheat reports. Fading in takes until 0.5 s, fading out runs from 5
// s to 5.5 s, and then the hint clock is hidden. The confirm button stays hidden until
// hideGameCheat or the end of a drag.
void ClockGameMediator::showGameCheat() {
    _cheatWatch->setHour(_currentTime->hours);
    _cheatWatch->setMinute(_currentTime->minutes);
    runtime().tweens->killTweensOf(*_cheatWatch);
    _cheatWatch->setAlpha(0);
    _cheatWatch->setVisible(true);
    tween(*_cheatWatch, CHEAT_FADE_SECONDS, {{"alpha", 1}});
    rt::TweenOptions back;
    back.delay = CHEAT_SHOWN_SECONDS;
    back.onComplete = [this] {
        _cheatWatch->setVisible(false);
        if (_idleAnimation) _idleAnimation->setAlpha(1);
    };
    tween(*_cheatWatch, CHEAT_FADE_SECONDS, {{"alpha", 0}}, std::move(back));
    _btnConfirm->setVisible(false);
}

void ClockGameMediator::hideGameCheat() {
    // Stops both fades, or the delayed one would go on changing the hint clock after it was
    // hidden.
    runtime().tweens->killTweensOf(*_cheatWatch);
    _cheatWatch->setAlpha(0);
    _cheatWatch->setVisible(false);
    _btnConfirm->setVisible(true);
}

void ClockGameMediator::cleanGame() { draggingOff(); }

void ClockGameMediator::hideGame() { draggingOff(); }

// Once a hand has been dragged, the animation starts at its "confirmClick" label. Without a drag,
// an animation or that label, it starts at frame 1.
int ClockGameMediator::idleAnimationStartFrame() const {
    if (!_userDidDragHand || !_idleAnimation) return 1;
    const int frame = _idleAnimation->frameOfLabel("confirmClick");
    return frame > 0 ? frame : 1;
}

}  // namespace zz
