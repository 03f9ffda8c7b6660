#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/FrameClock.h"
#include "view/games/NumeralGameMediator.h"

namespace zz {

// The school game: the child drags minute labels (5 to 60) onto the places of a chalkboard clock, where
// each right one is written in chalk; three steps (four labels, then eight, then all twelve among four
// that belong nowhere), then the bell is rung three times.
class GameSchoolMediator : public NumeralGameMediator {
public:
    static inline const std::string NAME = "GameSchoolMediator";
    static constexpr int NUMBER_COUNT = 16;
    static constexpr int PLACE_COUNT = 12;
    static constexpr int TRY_LIMIT = 6;
    static constexpr int BELL_RINGS = 3;

    GameSchoolMediator(rt::Facade& facade, rt::ContainerPtr container);

    const rt::ClipPtr& scene() const { return scene_; }
    const rt::ClipPtr& watchface() const { return _watchface; }
    const rt::ClipPtr& bell() const { return _bell; }
    DraggingWatchNumber& number(int k) const { return *_arrayDragNumbers.at(k - 1); }
    DraggingWatchTarget& place(int k) const { return *_arrayDragTargets.at(k - 1); }
    int bellRingCount() const { return _bellRingCount; }
    bool bellAnswers() const { return bellAnswers_; }
    // The places the hint shows right now.
    const std::vector<DraggingWatchTarget*>& cheatPlaces() const { return _arrayCheatDragTragets; }

protected:
    void startGame() override;
    void showGameCheat() override;
    void hideGameCheat() override;
    void cleanGame() override;
    void hideGame() override;
    void onLifted(DraggingWatchNumber& number) override;
    void onHome(DraggingWatchNumber& number) override;
    void onUnplaced(DraggingWatchNumber& number) override;
    void placeOn(DraggingWatchNumber& number, DraggingWatchTarget& place) override;
    void reveal(DraggingWatchTarget& place) override;
    void onBoardChecked(const BoardCheck& check) override;

private:
    std::vector<int> stepLabels(std::vector<int>& preWritten) const;
    void handleNumberEvents(DraggingWatchNumber& number, const rt::PointerEvent& event);
    void restoreChildIndex(DraggingWatchNumber& number);
    void loseGame();
    void initBellRing();
    void ringBell();
    void watchBell();
    void stopWatchingBell();

    rt::ClipPtr _watchface;
    rt::ClipPtr _bell;
    std::vector<int> _arrayWatchfaceMinutes;
    std::vector<DraggingWatchTarget*> _arrayCheatDragTragets;
    int _bellRingCount = 0;
    bool bellAnswers_ = false;
    rt::ListenerId leaveListener_ = 0;
    rt::FrameClock::Id bellWatch_ = 0;
};

}  // namespace zz
