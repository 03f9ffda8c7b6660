#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/games/GameMediator.h"
#include "view/viewComponents/DraggingWatchNumber.h"
#include "view/viewComponents/DraggingWatchTarget.h"
#include "view/viewComponents/PointerFollower.h"

namespace zz {

// What the school and toothbrush games share on top of the game life cycle: the child drags numerals from
// their homes onto the places of a clock face. This class lifts a numeral and lets it follow the pointer,
// judges the drop on the place under it, flies numerals home, checks the board and plays the hint's
// staggered frames; each game builds its scene, says how a numeral lands and what a right one reveals.
class NumeralGameMediator : public GameMediator {
public:
    const DraggingWatchNumber* currentDraggingNumber() const { return _currentDraggingNumber; }

protected:
    NumeralGameMediator(rt::Facade& facade, std::string name, rt::ContainerPtr container, const std::string& gameId);
    ~NumeralGameMediator() override;

    struct BoardCheck {
        int correct = 0;    // places holding their own numeral
        bool error = false; // a wrong numeral was sent home
    };

    // A press on a numeral: the hint and the idle hint end, another numeral held flies home, and this one
    // comes to the top of the scene and follows the pointer.
    void liftNumber(DraggingWatchNumber& number, const rt::PointerEvent& event);
    // The release of the numeral held: judged on the place under it.
    void dropNumber(DraggingWatchNumber& number);
    // The pointer left the game while holding a numeral: it flies home.
    void letGoNumber();
    void stopDragging();
    void flyHome(DraggingWatchNumber& number);
    // The numerals shown at a step start fade in one after the other, from a second on.
    void fadeInShownNumerals();
    // Every place that holds a numeral: a wrong one flies home (a try for the game to count), a right one
    // stays, is revealed and ends the idle hints.
    BoardCheck checkBoard();
    // The hint: the clips play to their last frame one after the other, an eighth of a second apart, and
    // 5 s after it began `atEnd` runs and the idle clip is opaque again.
    void playHintFrames(const std::vector<rt::Clip*>& clips, std::function<void()> atEnd);
    void endHintFrames();

    // --- hooks ---
    virtual void onLifted(DraggingWatchNumber&) {}
    // The numeral has flown back to its home.
    virtual void onHome(DraggingWatchNumber&) {}
    // A numeral taken off its place, before it flies home.
    virtual void onUnplaced(DraggingWatchNumber&) {}
    // A numeral dropped on a free place comes to rest on it (then the board is checked).
    virtual void placeOn(DraggingWatchNumber& number, DraggingWatchTarget& place) = 0;
    // A right numeral on its place, at every check.
    virtual void reveal(DraggingWatchTarget& place) = 0;
    virtual void onBoardChecked(const BoardCheck& check) = 0;

    // GameMediator: no idle hint while a numeral is held.
    void showIdleAnimation() override;

    rt::ClipPtr scene_;
    std::vector<std::unique_ptr<DraggingWatchNumber>> _arrayDragNumbers;
    std::vector<std::unique_ptr<DraggingWatchTarget>> _arrayDragTargets;
    DraggingWatchNumber* _currentDraggingNumber = nullptr;

private:
    PointerFollower follower_;
    std::vector<rt::Timers::Id> hintTimers_;
};

}  // namespace zz
