#pragma once
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "view/games/ClockGameMediator.h"

namespace zz {

// The bedtime game, five steps in the bedroom: the wall clock shows a time and the speech player speaks
// it; the child drags both hands of the big clock in the middle, each on its own (the minute hand in
// 1-minute steps, the hour hand in tenths of an hour), and presses the confirm button. A setting within a
// minute and 0.4 hours of the target is right, and the clock then jumps to the exact target. At the end a
// light switch puts the room to sleep, and the game closes.
class GameBedtimeMediator : public ClockGameMediator {
public:
    static inline const std::string NAME = "GameBedtimeMediator";
    static constexpr double HOUR_TOLERANCE = 0.4;
    static constexpr int MINUTE_TOLERANCE = 1;
    static constexpr double CLOSING_DELAY_MS = 1000;

    GameBedtimeMediator(rt::Facade& facade, rt::ContainerPtr container);

    // Whether a clock reading (minute, hour hand in hours) counts for the target.
    static bool minuteAccepted(int targetMinute, int minute);
    static bool hourAccepted(int targetHour, int targetMinute, double hoursDetail);

    const rt::ClipPtr& scene() const { return _scene; }
    const rt::ClipPtr& lightsOn() const { return _loopLightsOn; }
    const rt::ClipPtr& lightsOff() const { return _loopLightsOff; }
    const rt::ClipPtr& timeDisplay() const { return _timeMC; }
    const std::shared_ptr<rt::TextField>& timeText() const { return _timeTxt; }
    const rt::ClipPtr& timeButton() const { return _btnTime; }
    const rt::ClipPtr& switch1() const { return _switchBtn1; }
    const rt::ClipPtr& switch2() const { return _switchBtn2; }
    bool switchesAnswer() const { return _switchesAnswer; }

protected:
    void startGame() override;
    void cleanGame() override;
    void hideGame() override;
    void activateHands() override;
    void speakTime() const override;
    bool settingIsRight() override;
    void onRightSetting() override;
    void onPlayWon() override;
    bool tryLimitEndsPlay() const override { return true; }
    void endOfPlay() override;

private:
    void onSwitchTap();

    rt::ClipPtr _scene;
    rt::ClipPtr _loopLightsOn;
    rt::ClipPtr _loopLightsOff;
    rt::ClipPtr _timeMC;
    rt::ClipPtr _btnTime;
    rt::ClipPtr _switchBtn1;
    rt::ClipPtr _switchBtn2;
    std::shared_ptr<rt::TextField> _timeTxt;
    bool _switchesAnswer = false;
};

}  // namespace zz
