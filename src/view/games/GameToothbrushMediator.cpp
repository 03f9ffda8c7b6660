/*
 * Runs three board steps in which hour numerals are dragged onto a fogged clock, then a last phase
 * in which the child wipes a fog bitmap away. startGame serves both kinds, choosing by _step. Step
 * 2 leads on by a timer; a finished step 3 or a spent try limit sets _step to FOG_PHASE, and the
 * end of the closing speech calls startGame again. Wiping erases pixels, and each release counts
 * what is left until the reward sequence may play. A numeral's frame and its fogged_ flag must
 * change together, as the hint relies on both.
 */
#include "view/games/GameToothbrushMediator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

namespace {
using F = ApplicationFacade;

constexpr double FLY_SECONDS = 0.25;  // onto the place it was dropped on
}  // namespace

GameToothbrushMediator::GameToothbrushMediator(rt::Facade& facade, rt::ContainerPtr container)
    : NumeralGameMediator(facade, NAME, std::move(container), GameSettings::GAME_TOOTHBRUSH) {
    scene_ = createLibraryClip(runtime(), "AssetGameToothbrush");
    scene_->gotoAndStop(1);
    this->container().addChild(scene_);

    _rewardingSequence = createLibraryClip(runtime(), "AssetToothbrushZiboZaboAnimation");
    _rewardingSequence->gotoAndStop(1);
    _rewardingSequence->setVisible(false);
    requireChildClip(*scene_, "animationContainer")->addChild(_rewardingSequence);

    _fogWatchface = requireChildClip(*scene_, "fogWatchface");
    _fogDrawContainer = requireChildClip(*scene_, "fogDrawContainer");
    _fogDrawContainer->setAlpha(FOG_ALPHA);
    _fogDrawContainer->setCacheAsBitmap(true);
    // Added again after the scene's other parts so that the fog lies above them.
    scene_->addChild(_fogDrawContainer);

    auto numbersMask = requireChildClip(*scene_, "numbersMask");
    for (int k = 1; k <= PLACE_COUNT; ++k) {
        auto numeral = requireChildClip(*numbersMask, "number" + std::to_string(k));
        // Frame 2 is the fogged numeral, frame 1 the one that is clear from the start; the wipe
        // plays from frame 3.
        numeral->gotoAndStop(2);
        _arrayWatchfaceNumbers.push_back(numeral);
        // Runs parallel to _arrayWatchfaceNumbers: index k - 1 belongs to hour k in both.
        fogged_.push_back(true);
    }
    for (int k = 1; k <= NUMBER_COUNT; ++k) {
        auto number = std::make_unique<DraggingWatchNumber>();
        auto clip = requireChildClip(*scene_, "number" + std::to_string(k));
        number->attachAsset(clip);
        clip->gotoAndStop(1);
        number->homeX = static_cast<int>(clip->x());
        number->homeY = static_cast<int>(clip->y());
        clip->setAlpha(0);
        auto* record = number.get();
        // Only the press is heard on the numeral itself; pressNumber takes care of the release.
        number->addEventListener(rt::PointerEvent::MOUSE_DOWN, [this, record](rt::Event& e) {
            if (auto* p = e.as<rt::PointerEvent>()) pressNumber(*record, *p);
        });
        _arrayDragNumbers.push_back(std::move(number));
    }
    for (int k = 1; k <= PLACE_COUNT; ++k) {
        auto place = std::make_unique<DraggingWatchTarget>();
        place->attachAsset(requireChildClip(*scene_, "target" + std::to_string(k)));
        // The value is the hour, so the place for hour j is at index j - 1.
        place->value = k;
        _arrayDragTargets.push_back(std::move(place));
    }
    addIdleAnimation("AssetIdleAnimationToothbrush", 750, 469);
    addRewardIdleAnimation("AssetIdleRewardAnimationToothbrush", 680, 140);
}

void GameToothbrushMediator::resetPlay() {
    // A closing speech left over from an earlier play must not start the fog in the new one.
    closingSpeechPending_ = false;
}

// --- the steps ---

std::vector<int> GameToothbrushMediator::stepNumerals() const {
    auto& cfg = config();
    std::vector<int> numerals;
    if (_step == 1) {
        // 3, 6, 9 and 12 are missing because startGame places them itself. 1 is put in front after
        // the shuffle, so it always goes to the first number clip.
        numerals = {2, 4, 5, 7, 8, 10, 11};
        cfg.shuffle(numerals);
        numerals.insert(numerals.begin(), 1);
    } else if (_step == 2 || _step == 3) {
        for (int v = 1; v <= PLACE_COUNT; ++v) numerals.push_back(v);
        // Adds six numerals that fit no place: with maxHours at 12, a random value of 0.5 gives 25
        // + 6 = 31, and the lowest possible is 25. Two of them may be equal, which does no harm as
        // neither has a place. The step then deals 18 numerals and needs as many clips.
        if (_step == 3)
            for (int i = 0; i < 6; ++i)
                numerals.push_back(25 + static_cast<int>(roundHalfUp(cfg.random() * cfg.maxHours())));
        cfg.shuffle(numerals);
    }
    // Empty in the fog phase, so startGame gives every number -1 and leaves dragging off.
    return numerals;
}

void GameToothbrushMediator::startGame() {
    _gameStarted = true;
    startStepSounds();
    sendNotification(F::GAME_STARTED_INF, &_gameSettings);
    _try = 1;
    // Listens once per play; forgetScopeIds sets the id back to 0 so that the next play listens
    // anew.
    if (!stageLeave_)
        stageLeave_ = listen(*runtime().stage, rt::Event::MOUSE_LEAVE, [this](rt::Event&) { letGoNumber(); });

    const bool fogPhase = _step >= FOG_PHASE;
    const std::vector<int> numerals = stepNumerals();
    for (int k = 1; k <= NUMBER_COUNT; ++k) {
        auto& number = *_arrayDragNumbers[k - 1];
        auto& clip = *number.asset();
        // A flight from placeOn or a fade still running would otherwise overwrite the position and
        // alpha set below.
        runtime().tweens->killTweensOf(clip);
        number.currentTarget = nullptr;
        number.dragTarget = nullptr;
        // onTarget means the numeral has already been wiped clear; reveal does nothing while it is
        // set.
        number.onTarget = false;
        number.disableDragging();
        clip.setAlpha(0);
        if (k <= static_cast<int>(numerals.size())) {
            number.setValue(numerals[k - 1]);
            number.enableDragging();
            clip.setPosition(number.homeX, number.homeY);
            if (number.value() >= 1 && number.value() <= PLACE_COUNT) clip.gotoAndStop(number.value());
        } else {
            number.setValue(-1);
        }
        // The fog phase shows no draggable numerals at all.
        clip.setVisible(!fogPhase);
    }
    for (auto& place : _arrayDragTargets) {
        place->currentNumber = nullptr;
        place->solved = false;
    }
    for (int k = 1; k <= PLACE_COUNT; ++k) {
        runtime().tweens->killTweensOf(*_arrayWatchfaceNumbers[k - 1]);
        _arrayWatchfaceNumbers[k - 1]->gotoAndStop(2);
        fogged_[k - 1] = true;
    }
    // Counts the number clips in use. In step 1 it starts at 8, so the ninth to twelfth clips take
    // 3, 6, 9 and 12 and the count ends at 12.
    int used = static_cast<int>(numerals.size());
    if (_step == 1) {
        for (int v : {3, 6, 9, 12}) {
            auto& number = *_arrayDragNumbers[used++];
            number.setValue(v);
            number.asset()->setVisible(false);
            // Marks the hour as already clear, so a board check cannot play its wipe again.
            number.onTarget = true;
            _arrayWatchfaceNumbers[v - 1]->gotoAndStop(1);
            fogged_[v - 1] = false;
            auto& place = *_arrayDragTargets[v - 1];
            // Both directions of the link are set, as if the child had placed the numeral, so
            // these four count towards a full board.
            place.currentNumber = &number;
            number.currentTarget = &place;
            place.solved = true;
        }
    }
    // Hides the clips left over: from the 13th in steps 1 and 2, from the 19th in step 3.
    if (!fogPhase)
        for (int k = used + 1; k <= NUMBER_COUNT; ++k) _arrayDragNumbers[k - 1]->asset()->setVisible(false);

    if (fogPhase) {
        // The fog bitmap is made before the wipe listeners, whose handlers do nothing without one.
        initFog();
        for (const char* type : {rt::PointerEvent::MOUSE_DOWN, rt::PointerEvent::MOUSE_MOVE, rt::PointerEvent::CLICK})
            wipeListeners_.push_back(listen(*scene_, type, [this](rt::Event& e) {
                if (auto* p = e.as<rt::PointerEvent>()) handlePaintEvents(*p);
            }));
        wipeListeners_.push_back(listen(*scene_, rt::PointerEvent::MOUSE_UP, [this](rt::Event&) { handlePaintEnd(); }));
        _rewardingSequence->gotoAndStop(1);
        // Visible from the start of the fog, behind which it waits at frame 1; onSpeechCompleted
        // also reads this visibility as a sign that the phase has begun.
        _rewardingSequence->setVisible(true);
        sendNotification(F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD);
        _fogWatchface->setVisible(false);
    } else {
        _fogWatchface->setVisible(true);
        _rewardingSequence->setVisible(false);
        highlightStep();
    }
    container().setVisible(true);

    fadeInShownNumerals();
    if (_step == 1) armIdleHints(4000);
    highlightStep();
}

void GameToothbrushMediator::startNextRound() {
    // The fog phase is the last one, so there is no step to move on to.
    if (_step >= FOG_PHASE) return;
    ++_step;
    startNextStep();
}

// --- dragging ---

void GameToothbrushMediator::pressNumber(DraggingWatchNumber& number, const rt::PointerEvent& event) {
    liftNumber(number, event);
    // A release anywhere lets the numeral go.
    if (!stageRelease_)
        stageRelease_ = listen(*runtime().stage, rt::PointerEvent::MOUSE_UP, [this](rt::Event&) { onStageRelease(); });
}

// The stage listener stays after the first press, so a release may arrive with nothing held; it
// then just clears the idle timer.
void GameToothbrushMediator::onStageRelease() {
    clearIdleTimer();
    if (_currentDraggingNumber) dropNumber(*_currentDraggingNumber);
}

// The numeral flies to the place, cut to whole pixels, and the idle timer starts again on landing
// if idle hints are active.
void GameToothbrushMediator::placeOn(DraggingWatchNumber& number, DraggingWatchTarget& place) {
    tween(*number.asset(), FLY_SECONDS,
          {{"x", double(static_cast<int>(place.asset()->x()))}, {"y", double(static_cast<int>(place.asset()->y()))}},
          {.ease = rt::Ease::BackOut, .onComplete = [this] {
               if (_idleTimeoutActive) startIdleTimer(ConfigurationProxy::USER_IDLE_TIME);
           }});
}

// --- judging ---

// The mirror is wiped clear over the numeral's place, once.
void GameToothbrushMediator::reveal(DraggingWatchTarget& place) {
    // Call this only for a place that holds a number, because the wiped state is kept on the
    // number and not on the place.
    auto* number = place.currentNumber;
    if (number->onTarget) return;
    const int j = place.value;
    _arrayWatchfaceNumbers[j - 1]->gotoAndPlay(3);
    // Cleared as soon as the wipe starts, so a hint that ends meanwhile does not fog the numeral
    // again.
    fogged_[j - 1] = false;
    number->onTarget = true;
    playSound("correct_answer_", false, 3);
    // Hours 10 to 12 have two digits and get a second wiping sound 700 ms after the first.
    if (j >= 10) {
        playSound("toothbrush_squeech_5");
        after(700, [this] { playSound("toothbrush_squeech_7"); });
    } else {
        playSound("toothbrush_squeech_", false, 8);
    }
}

void GameToothbrushMediator::onBoardChecked(const BoardCheck& check) {
    if (check.correct == PLACE_COUNT) {
        gradeStep(_try == 1 ? GameSettings::LIGHT_GREEN : GameSettings::LIGHT_YELLOW);
        sendNotification(F::HIDE_GAME_CHEAT_BUTTON_CMD);
        if (_step == 1) {
            // Praise still counts one wrong check as good, while the green light above needs none.
            praise(_try <= 2);
        } else if (_step == 2) {
            // Step 2 moves on by a timer instead of praise. The id is cleared first, as the timer
            // it named has fired.
            nextStepTimer_ = after(NEXT_STEP_DELAY_MS, [this] {
                nextStepTimer_ = 0;
                startNextRound();
            });
        } else {
            sendNotification(F::SAVE_GAME_SETTINGS_CMD, &_gameSettings);
            trackEvent("game_reward_" + gameId());
            // The step changes now, but the fog starts only when the closing speech ends and
            // onSpeechCompleted calls startGame.
            _step = FOG_PHASE;
            closingSpeech("_solved");
        }
    } else if (check.error) {
        ++_try;
        // _try starts at 1, so the limit is met one error earlier than its number: a limit of 6
        // would be met by the fifth wrong check. Losing also leads into the fog.
        if (_try == TRY_LIMIT) {
            gradeStep(GameSettings::LIGHT_OFF);
            for (auto& n : _arrayDragNumbers) n->disableDragging();
            _step = FOG_PHASE;
            closingSpeech("_try_again");
        } else {
            playSpeech(speechId("_incorrect"));
        }
    }
}

void GameToothbrushMediator::closingSpeech(const std::string& suffix) {
    // Raised before the speech is requested, so that even an end reported at once is accepted.
    closingSpeechPending_ = true;
    playSpeech(speechId(suffix));
}

bool GameToothbrushMediator::isClosingSpeech(const std::string& id) const {
    return id == speechId("_solved") || id == speechId("_try_again");
}

void GameToothbrushMediator::onSpeechCompleted(const std::string& id) {
    GameMediator::onSpeechCompleted(id);
    // Only the closing speech of a play still running leads into the fog; one that ends after the child has
    // left the game finds nothing to fog.
    if (isClosingSpeech(id) && closingSpeechPending_ && !_rewardingSequence->visible()) {
        // Lowered before the start, so a second report of the same speech does not start the fog
        // again.
        closingSpeechPending_ = false;
        startGame();
    }
}

void GameToothbrushMediator::onSpeechAborted(const std::string& id) {
    GameMediator::onSpeechAborted(id);
    // An abort while the help video runs counts as an end, or the play would never reach the fog.
    // On other aborts the closing speech leads nowhere.
    if (config().helpVideoRunning) onSpeechCompleted(id);
}

// --- the fog ---

void GameToothbrushMediator::initFog() {
    // Drops the bitmap of an earlier round, so the container holds one fog at most.
    removeFog();
    // The bitmap starts fully transparent and gets a filled disc, so the corners outside the
    // circle hold no fog to wipe.
    auto data = std::make_shared<rt::BitmapData>(FOG_SIZE, FOG_SIZE, true, 0x00000000);
    rt::Container disc;
    disc.graphics().beginFill(FOG_COLOR);
    disc.graphics().drawCircle(FOG_RADIUS, FOG_RADIUS, FOG_RADIUS);
    disc.graphics().endFill();
    data->draw(disc);
    _fogMaskBitmap = std::make_shared<rt::Bitmap>(data);
    _fogMaskBitmap->setPosition(FOG_X, FOG_Y);
    _fogDrawContainer->addChild(_fogMaskBitmap);
    showRewardHelpAnimation();
}

void GameToothbrushMediator::handlePaintEvents(const rt::PointerEvent& event) {
    clearRewardHelpIdleTimer();
    if (!_fogMaskBitmap) return;
    // Shifts the pointer into the bitmap's own pixels: if FOG_X were 100, a localX of 130 would
    // become 30.
    const int x = static_cast<int>(event.localX - FOG_X);
    const int y = static_cast<int>(event.localY - FOG_Y);
    // Points on or beyond the left and top edges are skipped and not remembered, so the next line
    // starts from the last point inside.
    if (x <= 0 || y <= 0) return;
    auto& fog = *_fogMaskBitmap->bitmapData();
    // A line from the last point closes the gaps that fast moves leave between events. The very
    // first touch has no last point and erases a circle as wide as the line.
    if (wipedBefore_)
        fog.eraseLine(_lastTouchX, _lastTouchY, x, y, WIPE_THICKNESS);
    else
        fog.eraseCircle(x, y, WIPE_THICKNESS / 2);
    wipedBefore_ = true;
    _lastTouchX = x;
    _lastTouchY = y;
}

void GameToothbrushMediator::handlePaintEnd() {
    if (!_fogMaskBitmap) return;
    // Counted on release and not on each move, because it goes over the whole bitmap. The count
    // must be below the limit; a count equal to it does not win yet.
    if (_fogMaskBitmap->bitmapData()->countPixelsNot(0x000000) < FOG_PIXELS_LEFT_TO_WIN) reward();
}

void GameToothbrushMediator::reward() {
    sendNotification(F::HIDE_INGAME_BUTTONS_CMD);
    tween(*_fogMaskBitmap, 0.5, {{"alpha", 0}}, {.ease = rt::Ease::ExpoOut});
    _rewardingSequence->setVisible(true);
    _rewardingSequence->gotoAndPlay(2);
    // Wiping ends here, so a later release cannot start the reward a second time.
    stopWiping();
    finishGameAtLastFrame(_rewardingSequence);
}

void GameToothbrushMediator::stopWiping() {
    for (auto id : wipeListeners_) unlisten(id);
    wipeListeners_.clear();
}

// An empty _fogMaskBitmap is how the paint handlers know that there is no fog, so it is reset
// together with the children.
void GameToothbrushMediator::removeFog() {
    _fogDrawContainer->removeChildren();
    _fogMaskBitmap.reset();
}

// --- the hint ---

void GameToothbrushMediator::showGameCheat() {
    _arrayWatchfaceCheatNumbers.clear();
    // Takes the numerals strictly between the first and last frame, which leaves out those clear
    // from the start and those wiped to the end.
    for (auto& numeral : _arrayWatchfaceNumbers)
        if (numeral->currentFrame() > 1 && numeral->currentFrame() < numeral->totalFrames())
            _arrayWatchfaceCheatNumbers.push_back(numeral.get());
    playHintFrames(_arrayWatchfaceCheatNumbers, [this] { hideGameCheat(); });
}

void GameToothbrushMediator::hideGameCheat() {
    endHintFrames();
    for (auto* numeral : _arrayWatchfaceCheatNumbers) {
        runtime().tweens->killTweensOf(*numeral);
        // Only numerals that are still fogged go back to frame 2; one wiped during the hint keeps
        // the frame it has reached.
        for (int k = 1; k <= PLACE_COUNT; ++k)
            if (_arrayWatchfaceNumbers[k - 1].get() == numeral && fogged_[k - 1]) numeral->gotoAndStop(2);
    }
    _arrayWatchfaceCheatNumbers.clear();
}

// --- leaving ---

void GameToothbrushMediator::cleanGame() {
    for (auto& number : _arrayDragNumbers) number->disableDragging();
    stopDragging();
    // Without the bitmap, a pointer event that still arrives wipes nothing and cannot trigger the
    // reward.
    removeFog();
    forgetScopeIds();
    closingSpeechPending_ = false;
    hideGameCheat();
}

void GameToothbrushMediator::hideGame() {
    forgetScopeIds();
    closingSpeechPending_ = false;
    hideGameCheat();
}

// The scope ends everything they name.
void GameToothbrushMediator::forgetScopeIds() {
    wipeListeners_.clear();
    // startGame and pressNumber listen only when these ids are 0, so a stale id would leave the
    // next play without its stage listeners.
    stageRelease_ = stageLeave_ = 0;
    nextStepTimer_ = 0;
}

}  // namespace zz
