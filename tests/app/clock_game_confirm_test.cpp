// The confirm press of the two clock-setting games against the spoken target: a press during the prompt,
// the spoken time once per step, and the hint button once a play is lost.
#include <gtest/gtest.h>

#include "ClockGameFixture.h"
#include "view/games/GameBedtimeMediator.h"
#include "view/games/GameSwingMediator.h"

namespace {

using F = zz::ApplicationFacade;

struct ClockGameCase {
    const char* name;
    bool swing;
};

class ClockGameConfirm : public zztest::ClockGame, public ::testing::WithParamInterface<ClockGameCase> {
protected:
    zz::ClockGameMediator& game() {
        if (GetParam().swing)
            return *app.facade().retrieveMediator<zz::GameSwingMediator>(zz::GameSwingMediator::NAME);
        return *app.facade().retrieveMediator<zz::GameBedtimeMediator>(zz::GameBedtimeMediator::NAME);
    }
    std::string timeRequest() const {
        return GetParam().swing ? F::PLAY_SPEECH_TIME_SWING_CMD : F::PLAY_SPEECH_TIME_BEDTIME_CMD;
    }
    void setRight() {
        auto t = *game().currentTime();
        if (GetParam().swing)
            setSwingClock(game(), t.hours, t.minutes);
        else
            setBedtimeClock(game(), (t.hours % 12) * 30 + t.minutes / 2.0, t.minutes * 6);
    }
    void setWrong() {
        auto t = *game().currentTime();
        if (GetParam().swing)
            setSwingClock(game(), t.hours % 12 + 3, t.minutes);
        else
            setBedtimeClock(game(), (t.hours % 12) * 30 + 90, t.minutes * 6);
    }
    // The clock set right during the prompt and confirmed; when that press is not judged, once more after it.
    void confirmDuringThePromptThenAfterIt(double pressAtMs) {
        const double stepStart = app.run.nowMs();
        app.run.advance(300);  // the hands are draggable
        // Quicker than a drag round the dial: the hands set where they belong, then taken and let go.
        auto t = *game().currentTime();
        // Dragged, the swing's coupled hour hand reads 0 at twelve o'clock, never 12.
        game().watch().setHour(GetParam().swing ? t.hours % 12 : t.hours);
        game().watch().setMinute(t.minutes);
        turnHandle(game(), true, 0);
        if (!GetParam().swing) turnHandle(game(), false, 0);
        ASSERT_LT(app.run.nowMs() - stepStart, pressAtMs);
        app.run.advance(stepStart + pressAtMs - app.run.nowMs());
        pressConfirm(game());
        if (game().usedHours().size() == 1) {
            app.run.advance(2100 - pressAtMs + 1000);
            if (game().confirmAnswers()) pressConfirm(game());
        }
    }
    bool reachesStepTwo(double withinMs) {
        for (double waited = 0; waited < withinMs; waited += 100) {
            if (game().usedHours().size() == 2) return true;
            app.run.advance(100);
        }
        return game().usedHours().size() == 2;
    }
};

// The praise of a press made before the time is spoken was cut by the spoken time, and the game waited
// for ever with the hands locked.
TEST_P(ClockGameConfirm, AConfirmDuringThePromptNeverLeavesTheStepWithNoWayOn) {
    enter(game());
    speechOnTheDevice();
    app.mark();
    confirmDuringThePromptThenAfterIt(1800);
    EXPECT_TRUE(reachesStepTwo(20000));

}

// A quick praise started the next step while the previous step's prompt still ran: it spoke the new
// target, and the new prompt spoke it again over it.
TEST_P(ClockGameConfirm, TheTargetIsSpokenOncePerStep) {
    enter(game());
    confirmDuringThePromptThenAfterIt(1500);
    ASSERT_EQ(game().usedHours().size(), 2u);
    app.mark();
    app.run.advance(6000);
    EXPECT_EQ(countOf(timeRequest()), 1);
}

TEST_P(ClockGameConfirm, NoHintButtonIsOfferedOnceALostPlayHasEnded) {
    enter(game());
    for (int step = 1; step < 5; ++step) {
        waitForPrompt();
        setRight();
        pressConfirm(game());
    }
    waitForPrompt();
    ASSERT_EQ(game().usedHours().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        setWrong();
        pressConfirm(game());
    }
    ASSERT_FALSE(game().currentTime().has_value());  // the play is over
    app.run.advance(3000);
    EXPECT_FALSE(buttons().cheatButton()->visible());
}

INSTANTIATE_TEST_SUITE_P(Games, ClockGameConfirm,
                         ::testing::Values(ClockGameCase{"swing", true}, ClockGameCase{"bedtime", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
