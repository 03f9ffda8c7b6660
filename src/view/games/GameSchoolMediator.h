#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/FrameClock.h"
#include "view/games/GameMediator.h"
#include "view/viewComponents/DraggingWatchNumber.h"
#include "view/viewComponents/DraggingWatchTarget.h"
#include "view/viewComponents/PointerFollower.h"

namespace zz {

// The school game: the child drags minute labels (5 to 60) onto the places of a chalkboard clock, where
// each right one is written in chalk; three steps (four labels, then eight, then all twelve among four
// that belong nowhere), then the bell is rung three times.
class GameSchoolMediator : public GameMediator {
public:
    static inline const std::string NAME = "GameSchoolMediator";
    static constexpr int NUMBER_COUNT = 16;
    static constexpr int PLACE_COUNT = 12;
    static constexpr int TRY_LIMIT = 6;
    static constexpr int BELL_RINGS = 3;

    GameSchoolMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~GameSchoolMediator() override;

    const rt::ClipPtr& scene() const { return scene_; }
    const rt::ClipPtr& watchface() const { return _watchface; }
    const rt::ClipPtr& bell() const { return _bell; }
    DraggingWatchNumber& number(int k) const { return *_arrayDragNumbers.at(k - 1); }
    DraggingWatchTarget& place(int k) const { return *_arrayDragTargets.at(k - 1); }
    const DraggingWatchNumber* currentDraggingNumber() const { return _currentDraggingNumber; }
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
    void showIdleAnimation() override;

private:
    std::vector<int> stepLabels(std::vector<int>& preWritten) const;
    void handleNumberEvents(DraggingWatchNumber& number, const rt::PointerEvent& event);
    void pressNumber(DraggingWatchNumber& number, const rt::PointerEvent& event);
    void releaseNumber(DraggingWatchNumber& number);
    void onPointerOut();
    void flyHome(DraggingWatchNumber& number);
    void checkGameResult();
    void loseGame();
    void initBellRing();
    void ringBell();
    void watchBell();
    void stopWatchingBell();
    void endCheatTimers();

    rt::ClipPtr scene_;
    rt::ClipPtr _watchface;
    rt::ClipPtr _bell;
    std::vector<int> _arrayWatchfaceMinutes;
    std::vector<std::unique_ptr<DraggingWatchNumber>> _arrayDragNumbers;
    std::vector<std::unique_ptr<DraggingWatchTarget>> _arrayDragTargets;
    std::vector<DraggingWatchTarget*> _arrayCheatDragTragets;
    DraggingWatchNumber* _currentDraggingNumber = nullptr;
    int _bellRingCount = 0;
    bool bellAnswers_ = false;
    PointerFollower follower_;
    rt::ListenerId leaveListener_ = 0;
    rt::FrameClock::Id bellWatch_ = 0;
    std::vector<rt::Timers::Id> cheatTimers_;
};

}  // namespace zz
