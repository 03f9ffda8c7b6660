#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/modelComponents/TimeObject.h"
#include "runtime/animation/FrameClock.h"
#include "runtime/display/Event.h"
#include "view/games/GameMediator.h"
#include "view/viewComponents/BusstationAnalogWatch.h"
#include "view/viewComponents/BusstationDigitalWatch.h"

namespace rt {
class FlvPlayback;
}

namespace zz {

// The bus-stop game: in each of five steps a bus drives up to the stop in a short video and waits; the
// departure board runs the step's full hour, the speech player says it, and the child taps the one of three
// small clocks that shows it. A right tap sends the bus off, and the video's end brings the next bus. After
// the fifth step a vertical swipe sends Zibo and Zabo into the bus and the game closes.
class GameBusstationMediator : public GameMediator {
public:
    static inline const std::string NAME = "GameBusstationMediator";
    static inline const std::string BUS_VIDEO = "files/videos/animation_level2_bus_final.flv";
    static inline const std::string BUS_VIDEO_BROWSER = "../assets/files/videos/animation_level2_bus_final.flv";
    static constexpr int STEPS = 5;
    static constexpr double BUS_STOP_SECONDS = 8;  // the bus stands at the stop from here in its video
    static constexpr int SWIPE_DISTANCE = 40;      // stage pixels of vertical movement that send the two off
    static constexpr double FIRST_IDLE_HINT_MS = 1000;
    static constexpr double CHEAT_FADE_SECONDS = 0.5;
    static constexpr double CHEAT_SECONDS = 5;
    // A player that falls silent must not keep the child waiting: the bus counts as stopped this long after
    // it set off, and as gone this long after its video should have ended (at once, nearly, after a failure).
    static constexpr double ARRIVAL_FALLBACK_MS = BUS_STOP_SECONDS * 1000 + 2000;
    static constexpr double LEAVE_GRACE_MS = 2000;
    static constexpr double LEAVE_AFTER_FAILURE_MS = 2500;

    GameBusstationMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~GameBusstationMediator() override;

    // --- for tests and screenshots ---
    const rt::ClipPtr& scene() const { return scene_; }
    BusstationAnalogWatch& analogWatch(int n) const { return *_analogWatch.at(n - 1); }
    BusstationDigitalWatch& digitalWatch() const { return *_digitalWatch; }
    const rt::ClipPtr& overlay(int n) const { return overlays_.at(n - 1); }
    int overlayPos(int n) const { return _overlayPos.at(n - 1); }
    const rt::ClipPtr& clockButton(int n) const { return buttons_.at(n - 1); }
    const rt::ClipPtr& timeButton() const { return btnTime_; }
    const rt::ClipPtr& loop() const { return loop_; }
    const rt::ClipPtr& rewardAnimation() const { return animation_; }
    rt::Container& busContainer() const { return *busContainer_; }
    const std::shared_ptr<rt::FlvPlayback>& flvPlayback() const { return _flvPlayback; }
    const TimeObject& currentTime() const { return _currentTime; }
    const std::vector<int>& usedHours() const { return _arrayUsedHours; }
    // Whether the clock N (1 to 3) or the time button answers a tap right now.
    bool clockAnswers(int n) const { return clockListeners_.at(n - 1) != 0; }
    bool timeButtonAnswers() const { return timeListener_ != 0; }
    bool busWaiting() const { return busWaiting_; }
    bool finished() const { return finished_; }
    int startDragY() const { return _startDragY; }
    // Stage listeners of the reward gesture in place: the press, and the move, release and leave ones.
    bool listensForPress() const { return pressListener_ != 0; }
    bool followsGesture() const { return !gestureListeners_.empty(); }

protected:
    void startGame() override;
    void resetPlay() override;
    bool canShowCheat() const override { return _gameStarted && !finished_; }
    void showGameCheat() override;
    void hideGameCheat() override;
    void cleanGame() override;
    void hideGame() override;
    // The game moves on by its video, not by speech.
    void onSpeechCompleted(const std::string&) override {}
    void onSpeechAborted(const std::string&) override {}
    void onHelpClosed() override;
    // The idle hint's hand goes from the board to the clock that shows the time.
    void showIdleAnimation() override;

private:
    int drawHour(std::initializer_list<int> taken) const;
    void startBus();
    void onPlayhead(double seconds);
    void onBusStopped();
    void onBusLeft();
    void onVideoFailed();
    double leaveFallbackMs() const;
    void clearVideo();
    void connectTaps();
    void disconnectTaps();
    void disconnectClock(int n);
    void disconnectTimeButton();
    void speakTime();
    void onClockTap(int n);
    void wrongAnswer();
    void handleCorrectClick();
    void endPlay();
    void showOverlay(int n, int state);
    void hideOverlays();
    void listenForRewardPress();
    void onGesturePress(const rt::PointerEvent& e);
    void onGestureReport(const rt::Event& e);
    void endGesture();
    void removeStageListeners();
    void playRewardingSequence();
    void leadIdleHandToTheRightClock();

    rt::ClipPtr scene_;
    rt::ClipPtr street_;
    rt::ClipPtr loop_;
    rt::ClipPtr animation_;
    rt::ContainerPtr watchContainer_;
    rt::ContainerPtr busContainer_;
    std::array<rt::ClipPtr, 3> overlays_;
    std::array<rt::ClipPtr, 3> buttons_;
    rt::ClipPtr btnTime_;
    std::shared_ptr<BusstationDigitalWatch> _digitalWatch;
    std::array<std::shared_ptr<BusstationAnalogWatch>, 3> _analogWatch;
    std::array<int, 3> _overlayPos{0, 0, 0};

    TimeObject _currentTime{0, 0};
    std::vector<int> _arrayUsedHours;
    int _startDragY = 0;
    bool busWaiting_ = false;  // the bus stands at the stop and the step's taps are open
    bool busLeaving_ = false;
    bool finished_ = false;
    bool videoFailed_ = false;
    bool timeUnspoken_ = false;  // the bus stopped while a help video ran, which says nothing
    rt::Timers::Id arrivalFallback_ = 0;
    rt::Timers::Id leaveFallback_ = 0;
    rt::FrameClock::Id idleHandLead_ = 0;

    std::shared_ptr<rt::FlvPlayback> _flvPlayback;
    std::vector<rt::ListenerId> videoListeners_;
    rt::ListenerId playheadListener_ = 0;
    rt::ListenerId completeListener_ = 0;

    std::array<rt::ListenerId, 3> clockListeners_{0, 0, 0};
    rt::ListenerId timeListener_ = 0;
    rt::ListenerId pressListener_ = 0;
    std::vector<rt::ListenerId> gestureListeners_;
};

}  // namespace zz
