/*
 * Takes a numeral from press to rest, one held at a time. A drop on a free place links numeral and
 * place both ways (currentTarget and currentNumber) before checkBoard judges the board, and the
 * result goes to onBoardChecked. checkBoard undoes both links of a wrong numeral, so a place still
 * holding one after a check holds the right one. The hint runs on timers whose ids are kept here,
 * so it can be cut short.
 */
#include "view/games/NumeralGameMediator.h"

#include <algorithm>
#include <cmath>

#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Stage.h"

namespace zz {

namespace {
using F = ApplicationFacade;
constexpr double FLY_HOME_SECONDS = 0.25;
constexpr double HINT_STAGGER_MS = 125;
constexpr double HINT_SHOWN_MS = 5000;
}  // namespace

NumeralGameMediator::NumeralGameMediator(rt::Facade& facade, std::string name, rt::ContainerPtr container,
                                         const std::string& gameId)
    : GameMediator(facade, std::move(name), std::move(container), gameId), follower_(*runtime().stage) {}

NumeralGameMediator::~NumeralGameMediator() { follower_.stop(); }

void NumeralGameMediator::liftNumber(DraggingWatchNumber& number, const rt::PointerEvent& event) {
    clearIdleTimer();
    endCheat();
    if (_currentDraggingNumber && _currentDraggingNumber != &number) flyHome(*_currentDraggingNumber);
    number.dragTarget = nullptr;
    auto& clip = number.asset();
    // A flight home or a fade-in still running would pull the clip against the pointer; alpha is
    // then set to 1 because a fade stopped halfway would leave it half transparent.
    runtime().tweens->killTweensOf(*clip);
    clip->setAlpha(1);
    onLifted(number);
    scene_->addChild(clip);
    follower_.start(clip, event.stageX, event.stageY);
    _currentDraggingNumber = &number;
}

void NumeralGameMediator::dropNumber(DraggingWatchNumber& number) {
    number.dragTarget = placeUnder(number, _arrayDragTargets, *scene_);
    stopDragging();
    auto* place = number.dragTarget;
    if (!place) {
        flyHome(number);
    } else if (place->currentNumber) {
        // The place is taken, so the numeral is turned away without a board check, and
        // onBoardChecked does not hear of this drop.
        number.dragTarget = nullptr;
        playSound("wrong_answer_", false, 3);
        flyHome(number);
    } else {
        // placeOn runs before the links are set, so an override still sees the place empty;
        // checkBoard needs the links and must come last.
        placeOn(number, *place);
        number.currentTarget = place;
        place->currentNumber = &number;
        onBoardChecked(checkBoard());
    }
}

void NumeralGameMediator::letGoNumber() {
    if (!_currentDraggingNumber) return;
    // The reference is taken first because stopDragging clears the pointer.
    auto& number = *_currentDraggingNumber;
    stopDragging();
    number.dragTarget = nullptr;
    flyHome(number);
}

void NumeralGameMediator::stopDragging() {
    follower_.stop();
    _currentDraggingNumber = nullptr;
}

void NumeralGameMediator::flyHome(DraggingWatchNumber& number) {
    auto* record = &number;
    tween(*number.asset(), FLY_HOME_SECONDS, {{"x", double(number.homeX)}, {"y", double(number.homeY)}},
          {.ease = rt::Ease::BackOut, .onComplete = [this, record] {
               onHome(*record);
               // liftNumber cleared the idle timer, so waiting starts anew only once the numeral
               // is home.
               if (_idleTimeoutActive) startIdleTimer(ConfigurationProxy::USER_IDLE_TIME);
           }});
}

void NumeralGameMediator::fadeInShownNumerals() {
    int shown = 0;
    for (auto& number : _arrayDragNumbers) {
        auto& clip = *number->asset();
        if (!clip.visible()) continue;
        ++shown;
        // Hidden numerals are not counted and leave no gap: the first shown starts after 1.25 s,
        // the second after 1.5 s.
        tween(clip, 1, {{"alpha", 1}},
              {.delay = 1 + 0.25 * shown, .ease = rt::Ease::ExpoOut,
               .onStart = [this] { playSound("object_appears_", false, 4, true); }});
    }
}

void NumeralGameMediator::showIdleAnimation() {
    if (_currentDraggingNumber) {
        startIdleTimer(ConfigurationProxy::USER_IDLE_TIME);
        return;
    }
    GameMediator::showIdleAnimation();
}

NumeralGameMediator::BoardCheck NumeralGameMediator::checkBoard() {
    BoardCheck check;
    for (auto& placePtr : _arrayDragTargets) {
        auto& place = *placePtr;
        auto* number = place.currentNumber;
        if (!number) continue;
        if (number->value() != place.value) {
            place.currentNumber = nullptr;
            number->currentTarget = nullptr;
            onUnplaced(*number);
            flyHome(*number);
            playSound("wrong_answer_", false, 3);
            check.error = true;
            sendNotification(F::SHOW_GAME_CHEAT_BUTTON_CMD);
            continue;
        }
        disarmIdleHints();
        clearIdleTimer();
        number->disableDragging();
        number->asset()->setVisible(false);
        place.solved = true;
        reveal(place);
        // Right numerals stay linked and are counted again at each check: with two already placed,
        // a third makes correct 3 and reveals all three, so reveal must bear repeated calls.
        ++check.correct;
    }
    return check;
}

// The timers hold bare clip pointers, so the clips must stay alive until the hint has run out or
// endHintFrames is called. Clip n starts at n times 125 ms: the last of twelve starts at 1375 ms.
void NumeralGameMediator::playHintFrames(const std::vector<rt::Clip*>& clips, std::function<void()> atEnd) {
    endHintFrames();
    // One clip frame per app frame would take longer than the eighth of a second each clip is given.
    const int frames = std::max(1, static_cast<int>(std::lround(HINT_STAGGER_MS / 1000 * rt::FRAME_RATE)));
    for (std::size_t n = 0; n < clips.size(); ++n) {
        auto* clip = clips[n];
        hintTimers_.push_back(
            after(HINT_STAGGER_MS * n, [this, clip, frames] { frameTween(*clip, clip->totalFrames(), frames); }));
    }
    hintTimers_.push_back(after(HINT_SHOWN_MS, [this, atEnd = std::move(atEnd)] {
        atEnd();
        if (_idleAnimation) _idleAnimation->setAlpha(1);
    }));
}

// This also cancels the closing timer, so atEnd does not run for a hint cut short and the caller
// must restore what atEnd would have.
void NumeralGameMediator::endHintFrames() {
    for (auto id : hintTimers_) cancelTimer(id);
    hintTimers_.clear();
}

}  // namespace zz
