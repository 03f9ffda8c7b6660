/*
 * Deals minute labels to sixteen draggable clips, leaves lifting, dropping and board checking to
 * the base class, and reacts through the hooks it overrides. startGame resets labels and places
 * for the current step; pointer events then lead to a lift or a drop, a right place is revealed,
 * and onBoardChecked grades the result. A full board on the last step or a spent try limit arms
 * the bell, whose last ring finishes the game. A place and its label point at each other, and both
 * ends of that link must be set and cleared together.
 */
#include "view/games/GameSchoolMediator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Stage.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

namespace {
using F = ApplicationFacade;
}  // namespace

GameSchoolMediator::GameSchoolMediator(rt::Facade& facade, rt::ContainerPtr container)
    : NumeralGameMediator(facade, NAME, std::move(container), GameSettings::GAME_SCHOOL) {
    scene_ = createLibraryClip(runtime(), "AssetGameSchool");
    scene_->gotoAndStop(1);
    this->container().addChild(scene_);
    _watchface = requireChildClip(*scene_, "watchface");
    _bell = requireChildClip(*scene_, "bell");
    _bell->gotoAndStop(1);
    _bell->setButtonMode(true);
    _bell->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { ringBell(); });

    // Index k - 1 holds 5 * k, so the places run from 5 up to 60, and 60 stands for the full hour.
    for (int k = 1; k <= PLACE_COUNT; ++k) _arrayWatchfaceMinutes.push_back(5 * k);
    for (int k = 1; k <= NUMBER_COUNT; ++k) {
        auto number = std::make_unique<DraggingWatchNumber>();
        auto clip = requireChildClip(*scene_, "number" + std::to_string(k));
        number->attachAsset(clip);
        number->ball = requireChildClip(*clip, "ball");
        // -1 marks a label that is out of play; it equals no place value, since those are 5 to 60.
        number->setValue(-1);
        clip->gotoAndStop(1);
        number->ball->gotoAndStop(1);
        // Home is cut to whole pixels; startGame puts the label back there at each step.
        number->homeX = static_cast<int>(clip->x());
        number->homeY = static_cast<int>(clip->y());
        // The raw pointer outlives the move into the vector below, because only the unique_ptr
        // moves and the record stays where it is.
        auto* record = number.get();
        for (const char* type : {rt::PointerEvent::MOUSE_DOWN, rt::PointerEvent::MOUSE_UP})
            number->addEventListener(type, [this, record](rt::Event& e) {
                if (auto* p = e.as<rt::PointerEvent>()) handleNumberEvents(*record, *p);
            });
        _arrayDragNumbers.push_back(std::move(number));
    }
    for (int k = 1; k <= PLACE_COUNT; ++k) {
        auto place = std::make_unique<DraggingWatchTarget>();
        place->attachAsset(requireChildClip(*scene_, "target" + std::to_string(k)));
        place->value = _arrayWatchfaceMinutes[k - 1];
        place->animation = requireChildClip(*scene_, "targetNumber" + std::to_string(k));
        place->animation->gotoAndStop(1);
        _arrayDragTargets.push_back(std::move(place));
    }
    addIdleAnimation("AssetIdleAnimationSchool", 690, 740);
    addRewardIdleAnimation("AssetIdleRewardAnimationSchool", 582, 166);
}

// --- the steps ---

std::vector<int> GameSchoolMediator::stepLabels(std::vector<int>& preWritten) const {
    auto& cfg = config();
    std::vector<int> labels;
    preWritten.clear();
    if (_step == 1) {
        // 5 is kept out of the shuffle, so it is never pre-written. Eight of the other eleven
        // minutes are, which leaves 5 and three more for the child.
        std::vector<int> minutes(_arrayWatchfaceMinutes.begin() + 1, _arrayWatchfaceMinutes.end());
        cfg.shuffle(minutes);
        preWritten.assign(minutes.begin(), minutes.begin() + 8);
        // Shuffled again after the copy, or the pre-written labels would always be the first ones
        // dealt and leave their gaps in the same spots.
        cfg.shuffle(minutes);
        // The label 5 always goes to the first number clip, the other eleven follow in random
        // order.
        labels.push_back(_arrayWatchfaceMinutes.front());
        labels.insert(labels.end(), minutes.begin(), minutes.end());
    } else if (_step == 2) {
        labels = _arrayWatchfaceMinutes;
        cfg.shuffle(labels);
        // Four minutes are pre-written, so eight are left to drag.
        preWritten.assign(labels.begin(), labels.begin() + 4);
        cfg.shuffle(labels);
    } else {
        labels = _arrayWatchfaceMinutes;
        // A drawn minute is rejected while it is already among the labels, so the four wrong ones
        // differ from the clock's minutes and from each other. Twelve and four fill all sixteen
        // number clips. The loop relies on getRandomMinute yielding at least four values outside
        // the twelve.
        for (int i = 0; i < 4; ++i) {
            int wrong = cfg.getRandomMinute();
            while (std::find(labels.begin(), labels.end(), wrong) != labels.end()) wrong = cfg.getRandomMinute();
            labels.push_back(wrong);
        }
        cfg.shuffle(labels);
    }
    return labels;
}

void GameSchoolMediator::startGame() {
    _gameStarted = true;
    startStepSounds();
    _try = 1;
    // One listener serves all steps of a play; cleanGame and hideGame set the id to 0, which makes
    // the next start listen again.
    if (!leaveListener_)
        leaveListener_ = listen(container(), rt::PointerEvent::ROLL_OUT, [this](rt::Event&) { letGoNumber(); });

    std::vector<int> preWritten;
    const std::vector<int> labels = stepLabels(preWritten);
    for (int k = 1; k <= NUMBER_COUNT; ++k) {
        auto& number = *_arrayDragNumbers[k - 1];
        auto& clip = *number.asset();
        // A fade still running, such as the one from loseGame, would go on changing the alpha set
        // on the next line.
        runtime().tweens->killTweensOf(clip);
        clip.setAlpha(0);
        number.currentTarget = nullptr;
        number.dragTarget = nullptr;
        clip.setVisible(true);
        number.ball->gotoAndStop(1);
        number.disableDragging();
        if (k <= static_cast<int>(labels.size())) {
            number.setValue(labels[k - 1]);
            number.enableDragging();
            clip.setPosition(number.homeX, number.homeY);
        } else {
            number.setValue(-1);
        }
    }
    for (auto& place : _arrayDragTargets) {
        place->currentNumber = nullptr;
        place->animation->gotoAndStop(1);
        place->solved = false;
    }
    // Step 3 deals all sixteen labels and pre-writes none, so it has nothing to hide or link.
    if (_step < 3) {
        for (int label : preWritten) {
            // The search always succeeds, since the pre-written minutes were copied from the
            // labels just dealt.
            auto carrier = std::find_if(_arrayDragNumbers.begin(), _arrayDragNumbers.end(),
                                        [&](const auto& n) { return n->value() == label; });
            // Turns a minute into a place index: 35 gives 35 / 5 - 1 = 6, the seventh place, whose
            // value is 35.
            auto& place = *_arrayDragTargets[label / 5 - 1];
            auto& number = **carrier;
            number.asset()->setVisible(false);
            number.currentTarget = &place;
            place.currentNumber = &number;
            // The last frame means "written": reveal and showGameCheat both test for it and leave
            // such a place alone.
            place.animation->gotoAndStop(place.animation->totalFrames());
            place.solved = true;
        }
        const auto face = _watchface->getBounds(scene_.get());
        const double cx = roundHalfUp(_watchface->x() + face.width / 2);
        const double cy = roundHalfUp(_watchface->y() + face.height / 2);
        // With twelve labels dealt, clips 13 to 16 are spare; they wait unseen at the middle of
        // the watch face.
        for (int k = static_cast<int>(labels.size()) + 1; k <= NUMBER_COUNT; ++k) {
            auto& clip = *_arrayDragNumbers[k - 1]->asset();
            clip.setVisible(false);
            clip.setPosition(cx, cy);
        }
    }
    highlightStep();
    container().setVisible(true);

    // Comes after visibility is settled, because every label was set to alpha 0 above.
    fadeInShownNumerals();
    if (_step == 1) armIdleHints(4000);
}

// --- dragging ---

void GameSchoolMediator::handleNumberEvents(DraggingWatchNumber& number, const rt::PointerEvent& event) {
    if (event.type() == rt::PointerEvent::MOUSE_DOWN) {
        liftNumber(number, event);
    } else if (event.type() == rt::PointerEvent::MOUSE_UP) {
        clearIdleTimer();
        // A release over a label other than the held one drops nothing, though the idle timer has
        // been cleared by then.
        if (_currentDraggingNumber == &number) dropNumber(number);
    }
}

// The ball held shows its second frame and comes back to its place among the scene's children.
void GameSchoolMediator::onLifted(DraggingWatchNumber& number) {
    // Remembered at the lift so that restoreChildIndex can undo a change of depth made during the
    // drag.
    number.lastChildIndex = scene_->getChildIndex(number.asset());
    number.ball->gotoAndStop(2);
}

void GameSchoolMediator::restoreChildIndex(DraggingWatchNumber& number) {
    // The clamp keeps the index valid if the scene has fewer children than at the lift: with 30
    // children the range is 0 to 29.
    scene_->setChildIndex(number.asset(), std::clamp(number.lastChildIndex, 0, scene_->numChildren() - 1));
}

void GameSchoolMediator::onHome(DraggingWatchNumber& number) {
    restoreChildIndex(number);
    number.ball->gotoAndStop(1);
}

void GameSchoolMediator::onUnplaced(DraggingWatchNumber& number) { restoreChildIndex(number); }

void GameSchoolMediator::placeOn(DraggingWatchNumber& number, DraggingWatchTarget& place) {
    number.asset()->setPosition(static_cast<int>(place.asset()->x()), static_cast<int>(place.asset()->y()));
}

// --- judging ---

// The place's minute is written in chalk, once.
void GameSchoolMediator::reveal(DraggingWatchTarget& place) {
    auto& chalk = *place.animation;
    // A pre-written or fully written place stays as it is, so its sound is not repeated either.
    if (chalk.currentFrame() == chalk.totalFrames()) return;
    chalk.play();
    playSound("correct_answer_", false, 3);
    // From 10 up a minute has two digits and gets a second chalk sound 700 ms after the first; 5
    // is the only one with a single sound.
    if (place.value >= 10) {
        playSound("school_chalk_3");
        after(700, [this] { playSound("school_chalk_0"); });
    } else {
        playSound("school_chalk_2");
    }
}

void GameSchoolMediator::onBoardChecked(const BoardCheck& check) {
    // Pre-written places have to count here too: in step 1 the child can fill only four of the
    // twelve.
    if (check.correct == PLACE_COUNT) {
        // Green needs a board without a single wrong check, as _try starts at 1 and grows with
        // each error.
        gradeStep(_try == 1 ? GameSettings::LIGHT_GREEN : GameSettings::LIGHT_YELLOW);
        sendNotification(F::HIDE_GAME_CHEAT_BUTTON_CMD);
        if (_step < _gameSettings.steps()) {
            praise(_try == 1);
        } else {
            playSpeech(speechId("_solved"));
            initBellRing();
            sendNotification(F::SAVE_GAME_SETTINGS_CMD, &_gameSettings);
            trackEvent("game_reward_" + gameId());
        }
    } else if (check.error) {
        // The count starts at 1 and the limit is 6, so the fifth wrong check loses the game. A
        // board that is neither full nor wrong passes without a reaction.
        ++_try;
        if (_try == TRY_LIMIT) {
            loseGame();
        } else {
            playSpeech(speechId("_incorrect"));
        }
    }
}

// Even a lost game ends at the bell: the labels are locked and faded out, and ringing is then the
// way to finish.
void GameSchoolMediator::loseGame() {
    gradeStep(GameSettings::LIGHT_OFF);
    for (auto& number : _arrayDragNumbers) {
        number->disableDragging();
        tween(*number->asset(), 1, {{"alpha", 0}}, {.ease = rt::Ease::ExpoOut});
    }
    stopDragging();
    initBellRing();
    playSpeech(speechId("_try_again"));
}

// --- the bell ---

void GameSchoolMediator::initBellRing() {
    _bellRingCount = 0;
    bellAnswers_ = true;
    showRewardHelpAnimation();
}

void GameSchoolMediator::ringBell() {
    // Ignores taps before the bell is armed and while a ring is still playing, so one tap counts
    // as one ring.
    if (!bellAnswers_) return;
    clearRewardHelpIdleTimer();
    sendNotification(F::HIDE_INGAME_BUTTONS_CMD);
    // The count rises only when a ring ends, so + 1 gives school_bell_1, _2 and _3 in turn.
    playSound("school_bell_" + std::to_string(_bellRingCount + 1));
    _bell->play();
    bellAnswers_ = false;
    stopWatchingBell();
    bellWatch_ = onFrame([this] { watchBell(); });
}

// Runs once per frame while the bell plays. At the last frame the ring is counted; the third one
// finishes the game, the earlier ones let the bell answer again.
void GameSchoolMediator::watchBell() {
    if (_bell->currentFrame() != _bell->totalFrames()) return;
    stopWatchingBell();
    ++_bellRingCount;
    if (_bellRingCount >= BELL_RINGS) {
        finishGame();
    } else {
        bellAnswers_ = true;
    }
}

void GameSchoolMediator::stopWatchingBell() {
    removeFrameCallback(bellWatch_);
    bellWatch_ = 0;
}

// --- the hint ---

void GameSchoolMediator::showGameCheat() {
    _arrayCheatDragTragets.clear();
    std::vector<rt::Clip*> chalks;
    for (auto& place : _arrayDragTargets)
        if (place->animation->currentFrame() != place->animation->totalFrames()) {
            _arrayCheatDragTragets.push_back(place.get());
            chalks.push_back(place->animation.get());
        }
    // When the hint ends by itself, only unsolved places go back to frame 1; one solved meanwhile
    // keeps its chalk.
    playHintFrames(chalks, [this] {
        for (auto* place : _arrayCheatDragTragets)
            if (!place->solved) {
                runtime().tweens->killTweensOf(*place->animation);
                place->animation->gotoAndStop(1);
            }
    });
}

// Cuts a hint short and rewinds the unsolved places it touched. With no hint recorded the loop has
// nothing to do, so leaving the game can call it at any time.
void GameSchoolMediator::hideGameCheat() {
    endHintFrames();
    for (auto* place : _arrayCheatDragTragets) {
        runtime().tweens->killTweensOf(*place->animation);
        if (!place->solved) place->animation->gotoAndStop(1);
    }
    _arrayCheatDragTragets.clear();
}

// --- leaving ---

void GameSchoolMediator::cleanGame() {
    for (auto& number : _arrayDragNumbers) number->disableDragging();
    leaveListener_ = 0;
    bellWatch_ = 0;
    stopDragging();
    bellAnswers_ = false;
    hideGameCheat();
}

void GameSchoolMediator::hideGame() {
    leaveListener_ = 0;
    bellWatch_ = 0;
    hideGameCheat();
}

}  // namespace zz
