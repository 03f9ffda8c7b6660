#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/modelComponents/TimeObject.h"
#include "view/games/GameMediator.h"

namespace zz {

class DraggingWatch;

// What the swing and bedtime games share on top of the game life cycle: in each step the child sets a big
// clock to a time that is shown in digits and spoken, by dragging its hands, and presses the confirm
// button in the clock's middle. This class holds the clock, the hint clock laid over it, the confirm
// button and the button that repeats the spoken time, draws the step's target and shows it, answers the
// clock's drag events, judges the confirm press and shows the hint; each game says whether a setting is
// right and ends its play in its own way.
class ClockGameMediator : public GameMediator {
public:
    static constexpr double FIRST_IDLE_DELAY_MS = 2000;
    static constexpr double DRAGGING_DELAY_MS = 100;  // from a step start to draggable hands
    static constexpr int TRY_LIMIT = 5;
    static constexpr double CHEAT_FADE_SECONDS = 0.5;
    static constexpr double CHEAT_SHOWN_SECONDS = 5;
    static constexpr double END_FADE_SECONDS = 0.5;

    // The minutes a step's target may take, step 1 first.
    static const std::vector<std::vector<int>>& stepMinutes();
    // "07" for 7.
    static std::string twoDigits(int value);

    DraggingWatch& watch() const { return *_watch; }
    DraggingWatch& cheatWatch() const { return *_cheatWatch; }
    const rt::ClipPtr& confirmButton() const { return _btnConfirm; }
    const std::optional<TimeObject>& currentTime() const { return _currentTime; }
    const std::vector<int>& usedHours() const { return _arrayUsedHours; }
    bool userDidDragHand() const { return _userDidDragHand; }
    bool confirmAnswers() const { return _confirmAnswers; }
    bool timeButtonAnswers() const { return _timeButtonAnswers; }
    bool hearsClock() const { return updateListener_ != 0; }
    bool targetSpoken() const { return targetSpoken_; }

protected:
    ClockGameMediator(rt::Facade& facade, std::string name, rt::ContainerPtr container, const std::string& gameId);
    ~ClockGameMediator() override;

    // The clock of minuteSteps and hourSteps positions per turn on the dial, centred at (x, y) and set to
    // 10:10, with the hint clock (12 and 60 positions on `cheatDial`) and the confirm button as its children.
    void buildClock(int minuteSteps, int hourSteps, const std::string& dial, const std::string& cheatDial, double x,
                    double y);
    // The scene's tap area that repeats the spoken time.
    void setTimeButton(const rt::ContainerPtr& button);
    // A named child of a library clip that the game cannot do without.
    static rt::ClipPtr requireClip(const rt::Container& parent, const std::string& name);

    // --- parts of a step, for the games to call in their own order ---
    // The target of the current step: its minute from the step's row, its hour never one that points where
    // the clock's hour hand points.
    void chooseTarget();
    // DRAGGING_DELAY_MS from now the game's hands become draggable and the clock's events are heard.
    void activateDraggingSoon();
    // Both hands deactivated and the clock's events no longer heard.
    void draggingOff();
    // The step's target in digits fades in on `display` after a second; at the end of the fade the time is
    // spoken, and only from then on is a confirm press judged. A step start ends the fade of the step before.
    void showTarget(rt::DisplayObject& display);
    // The clock fades out while shrinking to half size (the end of a play).
    void fadeOutClock();
    void setTimeButtonAnswers(bool on) { _timeButtonAnswers = on; }

    // --- hooks ---
    virtual void activateHands() = 0;
    // The game's own request for the spoken target time.
    virtual void speakTime() const = 0;
    // Whether the clock shows the target closely enough.
    virtual bool settingIsRight() = 0;
    // A right setting before the praise or the end (bedtime: the hands jump to the exact target).
    virtual void onRightSetting() {}
    // The last step solved, after its closing speech was asked for: what the game saves and reports.
    virtual void onPlayWon() = 0;
    // Whether the try limit ends the play in this step (else the step goes on, its light off).
    virtual bool tryLimitEndsPlay() const = 0;
    // The clock and the target go; the reward waits.
    virtual void endOfPlay() = 0;

    // GameMediator
    // A new play: no hand dragged and no hour used yet, the clock whole at 10:10.
    void resetPlay() override;
    bool canShowCheat() const override { return _currentTime.has_value(); }
    void showGameCheat() override;
    void hideGameCheat() override;
    void cleanGame() override;
    void hideGame() override;
    int idleAnimationStartFrame() const override;

    std::optional<TimeObject> _currentTime;
    std::vector<int> _arrayUsedHours;
    bool _userDidDragHand = false;
    std::shared_ptr<DraggingWatch> _watch;
    std::shared_ptr<DraggingWatch> _cheatWatch;
    rt::ClipPtr _btnConfirm;

private:
    void onConfirmPress();
    void onDraggingUpdate();
    void onDraggingComplete();
    void hearClock();

    bool _confirmAnswers = true;
    bool _timeButtonAnswers = false;
    bool targetSpoken_ = false;
    rt::Tweens::Id targetFade_ = 0;
    rt::ListenerId updateListener_ = 0;
    rt::ListenerId completeListener_ = 0;
};

}  // namespace zz
