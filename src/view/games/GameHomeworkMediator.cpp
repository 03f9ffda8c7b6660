#include "view/games/GameHomeworkMediator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

namespace {
using F = ApplicationFacade;

constexpr double kWatchY = 588;
constexpr double kWatchX[3] = {320, 635, 950};
// The idle clip rubs the clock below it: at this x it rubs the middle one.
constexpr double kIdleX = 630, kIdleY = 470;

int signOf(int v) { return (v > 0) - (v < 0); }
}  // namespace

GameHomeworkMediator::GameHomeworkMediator(rt::Facade& facade, rt::ContainerPtr container)
    : GameMediator(facade, NAME, std::move(container), GameSettings::GAME_HOMEWORK) {
    buildScene();
}

// The scene may outlive the game inside the view root's container: none of its listeners may call back
// (the scope ends the others).
GameHomeworkMediator::~GameHomeworkMediator() {
    if (btnTime_) btnTime_->removeEventListener(timeClick_);
    if (btnPaperplane_) btnPaperplane_->removeEventListener(paperplaneClick_);
}

const std::vector<int>& GameHomeworkMediator::targetMinutesOf(int step) {
    static const std::vector<std::vector<int>> table = {{0}, {30}, {15, 45}, {10, 20, 40, 50}, {5, 25, 35, 55}};
    return table.at(std::clamp(step, 1, 5) - 1);
}

int GameHomeworkMediator::distractorMinuteStepOf(int step) {
    static const int steps[5] = {60, 30, 15, 10, 5};
    return steps[std::clamp(step, 1, 5) - 1];
}

std::string GameHomeworkMediator::writtenTime(int hours, int minutes) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return text;
}

// ---- the scene, built once ----

void GameHomeworkMediator::buildScene() {
    auto& rt = runtime();
    scene_ = createLibraryClip(rt, "AssetGameHomework");
    scene_->setPosition(0, 0);
    container().addChild(scene_);
    btnTime_ = scene_->childAs<rt::Clip>("btnTime");
    watchContainer_ = scene_->childAs<rt::Clip>("watchcontainer");
    animation_ = scene_->childAs<rt::Clip>("animation");
    btnPaperplane_ = scene_->childAs<rt::Clip>("btnPaperplane");
    tf_ = scene_->childAs<rt::TextField>("tf");
    // The desk and what lies on it never change: one picture, copied each frame.
    if (auto scenery = scene_->getChildByName("scenery")) scenery->setCacheAsBitmap(true);
    if (!watchContainer_) watchContainer_ = scene_->add(std::make_shared<rt::Clip>());
    if (animation_) animation_->gotoAndStop(1);

    const int maxHours = config().maxHours();
    for (int i = 0; i < 3; ++i) {
        auto watch = std::make_shared<Watch>(rt, "AssetWatchHomework");
        watch->maxHours = maxHours;
        watch->setPosition(kWatchX[i], kWatchY);
        watchContainer_->addChild(watch);
        watches_[i] = watch;
    }
    // The layers lie above all three clocks: a square 10 units inside each clock's bounds.
    for (int i = 0; i < 3; ++i) {
        const Watch& watch = *watches_[i];
        auto mask = std::make_shared<HomeworkWatchMask>(*rt.tweens, cutToInt(watch.width() - 20));
        mask->setId(i + 1);
        mask->setPosition(watch.x() - roundHalfUp(watch.width() / 2 - 10),
                          watch.y() - roundHalfUp(watch.height() / 2 - 10));
        watchContainer_->addChild(mask);
        masks_[i] = mask;
    }

    if (btnTime_) {
        btnTime_->setButtonMode(true);
        timeClick_ = btnTime_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { onTimeButton(); });
    }
    if (btnPaperplane_) {
        btnPaperplane_->setButtonMode(true);
        paperplaneClick_ = btnPaperplane_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { onPaperplane(); });
    }
    addIdleAnimation("AssetIdleAnimationHomework", kIdleX, kIdleY);
    addRewardIdleAnimation("AssetIdleRewardAnimationHomework", 1063, 308);
}

// ---- play and steps ----

void GameHomeworkMediator::resetPlay() {
    _arrayUsedHours.clear();
    if (animation_) animation_->gotoAndStop(1);
}

void GameHomeworkMediator::startGame() {
    _gameStarted = true;
    timeButtonActive_ = true;
    startStepSounds();
    _try = 1;
    _correctWipes = 0;
    container().setVisible(true);
    highlightStep();
    pickTimes();
    listenToScene();
    playSound("object_appears_", false, 4, true);
    sendNotification(F::PLAY_SPEECH_TIME_HOMEWORK_CMD, *_currentTime);
    resetMasks();
    if (_step == 1) armIdleHints(FIRST_IDLE_DELAY_MS);
}

void GameHomeworkMediator::pickTimes() {
    auto& cfg = config();
    int hour = cfg.getRandomHour();
    while (std::find(_arrayUsedHours.begin(), _arrayUsedHours.end(), hour) != _arrayUsedHours.end())
        hour = cfg.getRandomHour();
    _arrayUsedHours.push_back(hour);
    const auto& minutes = targetMinutesOf(_step);
    auto pick = static_cast<std::size_t>(std::floor(cfg.random() * double(minutes.size())));
    const int minute = minutes[std::min(pick, minutes.size() - 1)];
    _currentTime = TimeObject(hour, minute);
    if (tf_) tf_->setText(writtenTime(hour, minute));

    // Each wrong clock steps on from a random hour until its hands point elsewhere than the target's and
    // than those of the clocks before it.
    std::vector<int> taken = {hour};
    const int minuteStep = distractorMinuteStepOf(_step);
    for (auto& watch : watches_) {
        int h = cfg.getRandomHour();
        auto clash = [&](int candidate) {
            for (int t : taken)
                if (ConfigurationProxy::compareHoursHaveSameHandPos(candidate, t)) return true;
            return false;
        };
        while (clash(h)) h = h % ConfigurationProxy::MAX_HOURS + 1;
        taken.push_back(h);
        watch->setHour(h);
        watch->setMinute(cfg.getRandomMinute(minuteStep));
        watch->setAlpha(1);
    }
    const auto target = std::min<std::size_t>(static_cast<std::size_t>(std::floor(cfg.random() * 3)), 2);
    auto& right = *watches_[target];
    right.setHour(hour);
    right.setMinute(minute);
    // The hint shows what to do: it rubs out a clock that is wrong, never the right one.
    const std::size_t wrong = target == 0 ? 1 : 0;
    if (_idleAnimation) _idleAnimation->setX(kIdleX + kWatchX[wrong] - kWatchX[1]);
}

void GameHomeworkMediator::resetMasks() {
    for (auto& mask : masks_) {
        // A fade left over from the step before must not reset this step's strokes.
        runtime().tweens->killTweensOf(*mask);
        mask->setAlpha(1);
        mask->reset();
    }
}

bool GameHomeworkMediator::showsTarget(int i) const {
    if (!_currentTime) return false;
    const Watch& w = *watches_.at(i - 1);
    return w.timeHours() == _currentTime->hours && w.timeMinutes() == _currentTime->minutes;
}

void GameHomeworkMediator::onTimeButton() {
    if (!timeButtonActive_ || !_currentTime) return;
    sendNotification(F::PLAY_SPEECH_TIME_HOMEWORK_CMD, *_currentTime);
}

// ---- rubbing ----

void GameHomeworkMediator::listenToScene() {
    if (scenePress_) return;
    scenePress_ = listen(*scene_, rt::PointerEvent::MOUSE_DOWN, [this](rt::Event&) { onScenePress(); });
    // A release anywhere ends the stroke, over a button or outside the window as well as on the scene.
    sceneRelease_ = listen(*runtime().stage, rt::PointerEvent::MOUSE_UP, [this](rt::Event&) { onSceneRelease(); });
}

void GameHomeworkMediator::stopListeningToScene() {
    if (!scenePress_) return;
    unlisten(scenePress_);
    unlisten(sceneRelease_);
    scenePress_ = sceneRelease_ = 0;
}

void GameHomeworkMediator::onScenePress() {
    clearIdleTimer();
    // Every press begins a new stroke: a finger put down again on the same clock draws no line from where
    // it was lifted (nor, on a fresh layer, from its corner).
    for (auto& mask : masks_) mask->setStartedPainting(false);
    followMoves();
    endCheat();
}

void GameHomeworkMediator::followMoves() {
    if (moveListeners_.empty()) {
        for (auto& mask : masks_) {
            HomeworkWatchMask* m = mask.get();
            moveListeners_.push_back(listen(*mask, rt::PointerEvent::MOUSE_MOVE, [this, m](rt::Event& e) {
                onMaskMove(*m, static_cast<rt::PointerEvent&>(e));
            }));
        }
    }
    // Leaving a layer ends its stroke from now on, also between presses; the leave of the whole stage
    // reaches the layer the pointer was over first.
    if (leaveListeners_.empty()) {
        for (auto& mask : masks_) {
            HomeworkWatchMask* m = mask.get();
            leaveListeners_.push_back(
                listen(*mask, rt::PointerEvent::MOUSE_OUT, [this, m](rt::Event&) { onMaskLeave(*m); }));
        }
    }
}

void GameHomeworkMediator::stopFollowingMoves() {
    for (auto id : moveListeners_) unlisten(id);
    moveListeners_.clear();
}

void GameHomeworkMediator::onMaskLeave(HomeworkWatchMask& mask) {
    _currentMask = &mask;
    mask.setStartedPainting(false);
}

void GameHomeworkMediator::onMaskMove(HomeworkWatchMask& mask, rt::PointerEvent& e) {
    // A release away from the scene (over a button, outside the window) leaves the layers following;
    // a pointer that is up rubs nothing.
    if (!e.buttonDown) return;
    _currentMask = &mask;
    const rt::Point local = mask.globalToLocal(e.stageX, e.stageY);
    const int x = cutToInt(local.x), y = cutToInt(local.y);
    const int dx = x - _latestPaintX, dy = y - _latestPaintY;
    const bool xReversal = dx != 0 && _latestXDir != 0 && signOf(dx) != signOf(_latestXDir);
    const bool yReversal = dy != 0 && _latestYDir != 0 && signOf(dy) != signOf(_latestYDir);
    if (!mask.startedPainting() || xReversal || yReversal) playSound("homework_eraser_", false, 8, true);
    _latestPaintX = x;
    _latestPaintY = y;
    _latestXDir = dx;
    _latestYDir = dy;
    if (x <= 0 || y <= 0) return;
    auto& g = mask.paintingSprite().graphics();
    if (!mask.startedPainting()) {
        mask.setStartedPainting(true);
        g.moveTo(x, y);
    } else {
        g.lineTo(x, y);
    }
}

void GameHomeworkMediator::onSceneRelease() {
    stopFollowingMoves();
    if (_currentMask) decide();
}

void GameHomeworkMediator::decide() {
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = masks_[i]->getPaintedPercentage();
    _currentMask = nullptr;

    std::vector<int> wrongRubbed;
    int rightRubbed = 0;
    for (int i = 1; i <= 3; ++i) {
        if (p[i - 1] < WIPED_PERCENT || masks_[i - 1]->finished()) continue;
        if (showsTarget(i)) rightRubbed = i;
        else wrongRubbed.push_back(i);
    }
    // A right clock only touched is forgiven without a word.
    for (int i = 1; i <= 3; ++i)
        if (p[i - 1] > RIGHT_CLOCK_FORGIVEN_PERCENT && p[i - 1] < WIPED_PERCENT && showsTarget(i))
            clearMask(*masks_[i - 1]);

    const std::size_t rubbed = wrongRubbed.size() + (rightRubbed ? 1 : 0);
    if (rubbed == 3) {
        ++_try;
        wrongAnswer();
        for (auto& mask : masks_) clearMask(*mask);
    } else if (rubbed == 2 && rightRubbed) {
        clearMask(*masks_[rightRubbed - 1]);
        clearMask(*masks_[wrongRubbed.front() - 1]);
        ++_try;
        wrongAnswer();
    } else if (rubbed == 2) {
        masks_[wrongRubbed[0] - 1]->finish();
        masks_[wrongRubbed[1] - 1]->finish();
        _correctWipes = 1;
        correctWipe();
    } else if (rubbed == 1 && !rightRubbed) {
        masks_[wrongRubbed.front() - 1]->finish();
        correctWipe();
    } else if (rubbed == 1) {
        clearMask(*masks_[rightRubbed - 1]);
        ++_try;
        wrongAnswer();
    }
}

void GameHomeworkMediator::clearMask(HomeworkWatchMask& mask) {
    tween(mask, CLEAR_SECONDS, {{"alpha", 0}}, {.onComplete = [&mask] {
              mask.reset();
              mask.setAlpha(1);
          }});
}

void GameHomeworkMediator::correctWipe() {
    ++_correctWipes;
    timeButtonActive_ = false;
    playSound("correct_answer_", false, 3);
    if (_correctWipes < 2) return;
    sendNotification(F::HIDE_GAME_CHEAT_BUTTON_CMD);
    stopListeningToScene();
    gradeStep(_try == 1 ? GameSettings::LIGHT_GREEN : GameSettings::LIGHT_YELLOW);
    if (_step < _gameSettings.steps()) praise(_try == 1);
    else endPlay();
}

void GameHomeworkMediator::wrongAnswer() {
    timeButtonActive_ = false;
    playSound("wrong_answer_", false, 3);
    playSpeech(speechId("_incorrect"));
    sendNotification(F::SHOW_GAME_CHEAT_BUTTON_CMD);
}

void GameHomeworkMediator::endPlay() {
    // The solved page stays: the written time and the clock that shows it. The rubbed-out clocks go with
    // their white covers, which would stand as bare squares on the page.
    for (int i = 1; i <= 3; ++i) {
        if (showsTarget(i)) continue;
        watches_[i - 1]->setAlpha(0);
        masks_[i - 1]->setAlpha(0);
    }
    _currentTime.reset();
    sendNotification(F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD);
    // Ends the rubbing and the ambience and hides the backdrop while the reward waits.
    sendNotification(F::CLEAN_GAMES_CMD);
    timeButtonActive_ = false;
    if (_gameSettings.getFeedbackTempColor() == GameSettings::LIGHT_GREEN) {
        playSpeech(speechId("_solved"));
        trackEvent("game_reward_" + gameId());
    } else {
        playSpeech(speechId("_try_again"));
    }
    sendNotification(F::SAVE_GAME_SETTINGS_CMD, &_gameSettings);
    paperplaneActive_ = true;
    showRewardHelpAnimation();
}

// ---- reward ----

void GameHomeworkMediator::onPaperplane() {
    if (!paperplaneActive_) return;
    clearRewardHelpIdleTimer();
    sendNotification(F::HIDE_INGAME_BUTTONS_CMD);
    paperplaneActive_ = false;
    if (animation_) animation_->gotoAndPlay(2);
    playSound("homework_paperplane");
    finishGameAtLastFrame(animation_);
}

// ---- hint ----

void GameHomeworkMediator::showGameCheat() {
    if (!_currentTime) return;
    for (int i = 1; i <= 3; ++i) {
        if (showsTarget(i)) continue;
        Watch& w = *watches_[i - 1];
        tween(w, CHEAT_FADE_SECONDS, {{"alpha", CHEAT_ALPHA}});
        rt::TweenOptions back{.delay = CHEAT_RETURN_DELAY_SECONDS};
        if (i == 1)
            back.onComplete = [this] {
                if (_idleAnimation) _idleAnimation->setAlpha(1);
            };
        tween(w, CHEAT_FADE_SECONDS, {{"alpha", 1}}, std::move(back));
    }
}

void GameHomeworkMediator::hideGameCheat() {
    // Once the play is over the clocks stay hidden behind the reward.
    if (!_currentTime) return;
    for (auto& watch : watches_) {
        runtime().tweens->killTweensOf(*watch);
        watch->setAlpha(1);
    }
}

// ---- cleaning ----

void GameHomeworkMediator::cleanGame() {
    forgetScopeIds();
    paperplaneActive_ = false;
}

void GameHomeworkMediator::hideGame() {
    forgetScopeIds();
    paperplaneActive_ = false;
}

// The scope ends everything they name.
void GameHomeworkMediator::forgetScopeIds() {
    scenePress_ = sceneRelease_ = 0;
    moveListeners_.clear();
    leaveListeners_.clear();
}

}  // namespace zz
