#pragma once
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "view/games/ClockGameMediator.h"

namespace zz {

// The swing game, five steps in the playground: a sign shows a time and the speech player speaks it; the
// child turns the minute hand of the big clock in the top right corner in 5-minute steps (the hour hand
// follows) and presses the confirm button; the clock must show the time exactly. At the end a tap on the
// swing makes Zibo jump off it, and the game closes.
class GameSwingMediator : public ClockGameMediator {
public:
    static inline const std::string NAME = "GameSwingMediator";
    static constexpr double CLOCK_MARGIN_RIGHT = 50;
    static constexpr double CLOCK_MARGIN_TOP = 10;
    static constexpr double COLON_SIZE = 200;

    GameSwingMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~GameSwingMediator() override;

    const rt::ClipPtr& scene() const { return _scene; }
    const rt::ClipPtr& swing() const { return _swing; }
    const rt::ClipPtr& sign() const { return _sign; }
    const std::shared_ptr<rt::TextField>& timeText() const { return _timeTxt; }
    const rt::ClipPtr& timeButton() const { return _btnTime; }
    bool swingAnswers() const { return _swingAnswers; }
    bool fadeOutStarted() const { return _fadeOutStarted; }
    bool swinging() const;

protected:
    void startGame() override;
    void resetPlay() override;
    void cleanGame() override;
    void activateHands() override;
    void speakTime() const override;
    bool settingIsRight() override;
    void onPlayWon() override;
    // Only the last step's try limit ends the play.
    bool tryLimitEndsPlay() const override;
    void endOfPlay() override;

private:
    void startSwinging();
    void onSwingTap();

    rt::ClipPtr _scene;
    rt::ClipPtr _swing;
    rt::ClipPtr _sign;
    rt::ClipPtr _btnTime;
    std::shared_ptr<rt::TextField> _timeTxt;
    bool _fadeOutStarted = false;
    bool _swingAnswers = false;
    rt::Tweens::Id swingPlay_ = 0;
    rt::Tweens::Id jumpPlay_ = 0;  // not the game's: the jump plays on while the game closes
};

}  // namespace zz
