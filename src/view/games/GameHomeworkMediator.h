#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/modelComponents/TimeObject.h"
#include "runtime/animation/FrameClock.h"
#include "runtime/display/Event.h"
#include "view/games/GameMediator.h"
#include "view/viewComponents/HomeworkWatchMask.h"
#include "view/viewComponents/Watch.h"

namespace rt {
class TextField;
}

namespace zz {

// The homework game: a time written in digits and three clocks, one of which shows it. The child rubs the
// two others out with the finger, as with an eraser; five steps, then a paper plane to send off.
class GameHomeworkMediator : public GameMediator {
public:
    static inline const std::string NAME = "GameHomeworkMediator";
    // A clock counts as rubbed out once the strokes over it span this share of its square.
    static constexpr double WIPED_PERCENT = 50;
    // Strokes over the right clock above this share (and below the one above) fade away silently.
    static constexpr double RIGHT_CLOCK_FORGIVEN_PERCENT = 20;
    static constexpr double FIRST_IDLE_DELAY_MS = 2000;
    static constexpr double CLEAR_SECONDS = 1.0;
    static constexpr double CHEAT_FADE_SECONDS = 0.5;
    static constexpr double CHEAT_ALPHA = 0.25;
    static constexpr double CHEAT_RETURN_DELAY_SECONDS = 5.0;

    GameHomeworkMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~GameHomeworkMediator() override;

    // Target minutes of a step (1 to 5) and the minute step of its wrong clocks.
    static const std::vector<int>& targetMinutesOf(int step);
    static int distractorMinuteStepOf(int step);
    // "01:05"
    static std::string writtenTime(int hours, int minutes);

    const rt::ClipPtr& scene() const { return scene_; }
    const rt::ClipPtr& watchContainer() const { return watchContainer_; }
    const rt::ClipPtr& timeButton() const { return btnTime_; }
    const rt::ClipPtr& paperplaneButton() const { return btnPaperplane_; }
    const rt::ClipPtr& rewardAnimation() const { return animation_; }
    rt::TextField* timeText() const { return tf_.get(); }
    const std::shared_ptr<Watch>& watch(int i) const { return watches_.at(i - 1); }
    const HomeworkWatchMaskPtr& watchMask(int i) const { return masks_.at(i - 1); }
    HomeworkWatchMask* currentMask() const { return _currentMask; }
    const std::optional<TimeObject>& currentTime() const { return _currentTime; }
    const std::vector<int>& usedHours() const { return _arrayUsedHours; }
    int correctWipes() const { return _correctWipes; }
    bool timeButtonActive() const { return timeButtonActive_; }
    bool paperplaneActive() const { return paperplaneActive_; }
    bool rubbing() const { return !moveListeners_.empty(); }
    bool listeningToScene() const { return scenePress_ != 0; }
    // Whether clock i (1 to 3) shows the target time.
    bool showsTarget(int i) const;

protected:
    void startGame() override;
    void resetPlay() override;
    void showGameCheat() override;
    void hideGameCheat() override;
    void cleanGame() override;
    void hideGame() override;

private:
    void buildScene();
    void pickTimes();
    void listenToScene();
    void stopListeningToScene();
    void onScenePress();
    void onSceneRelease();
    void followMoves();
    void stopFollowingMoves();
    void onMaskMove(HomeworkWatchMask& mask, rt::PointerEvent& e);
    void onMaskLeave(HomeworkWatchMask& mask);
    void decide();
    void clearMask(HomeworkWatchMask& mask);
    void correctWipe();
    void wrongAnswer();
    void endPlay();
    void onTimeButton();
    void onPaperplane();
    void resetMasks();
    void forgetScopeIds();

    rt::ClipPtr scene_;
    rt::ClipPtr btnTime_;
    rt::ClipPtr watchContainer_;
    rt::ClipPtr animation_;
    rt::ClipPtr btnPaperplane_;
    std::shared_ptr<rt::TextField> tf_;
    std::array<std::shared_ptr<Watch>, 3> watches_;
    std::array<HomeworkWatchMaskPtr, 3> masks_;

    int _correctWipes = 0;
    std::optional<TimeObject> _currentTime;
    std::vector<int> _arrayUsedHours;
    HomeworkWatchMask* _currentMask = nullptr;
    int _latestPaintX = 0, _latestPaintY = 0;
    int _latestXDir = 0, _latestYDir = 0;

    bool timeButtonActive_ = false;
    bool paperplaneActive_ = false;
    rt::ListenerId scenePress_ = 0, sceneRelease_ = 0, timeClick_ = 0, paperplaneClick_ = 0;
    std::vector<rt::ListenerId> moveListeners_;
    std::vector<rt::ListenerId> leaveListeners_;
};

}  // namespace zz
