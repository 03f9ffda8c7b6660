// The bedtime game played through the pointer in the whole app: both hands set within their windows, the
// clock's jump to the exact time, the waiting for both hands, the try limit that ends and saves the play,
// the hint, the idle hints, the light switches, the back button, and the game started directly.
#include <gtest/gtest.h>

#include <cctype>

#include "ClockGameFixture.h"
#include "runtime/io/Files.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"
#include "view/games/GameBedtimeMediator.h"

namespace {

using F = zz::ApplicationFacade;
using G = zz::GameSettings;
using Bedtime = zz::GameBedtimeMediator;
constexpr double kFrame = 1000.0 / 30;

class BedtimeGame : public zztest::ClockGame {
protected:
    Bedtime& game() { return *app.facade().retrieveMediator<Bedtime>(Bedtime::NAME); }
    zz::GameSettings& settings() { return app.config().gameBedtimeSettings(); }
    // The child sets both hands, off by `minutesOff` on the minute hand and `hourDegreesOff` on the hour
    // hand, and confirms.
    void setAndConfirm(int minutesOff = 0, double hourDegreesOff = 0) {
        auto t = *game().currentTime();
        setBedtimeClock(game(), (t.hours % 12) * 30 + t.minutes / 2.0 + hourDegreesOff, (t.minutes + minutesOff) * 6);
        pressConfirm(game());
    }
    void confirmWrong() {
        if (!game().confirmAnswers()) {
            auto t = *game().currentTime();
            setBedtimeClock(game(), (t.hours % 12) * 30 + 90, t.minutes * 6);
        }
        pressConfirm(game());
    }
};

TEST(BedtimeWindows, TheMinuteAndHourWindowsIncludeTheirBoundsAndWrapRoundTwelve) {
    struct Minute {
        int target, minute;
        bool accepted;
    };
    for (auto c : {Minute{30, 29, true}, {30, 31, true}, {30, 28, false}, {30, 32, false}, {0, 59, true}, {0, 0, true},
                   {0, 1, true}, {0, 2, false}, {0, 58, false}, {55, 56, true}, {55, 57, false}}) {
        SCOPED_TRACE(std::to_string(c.target) + " " + std::to_string(c.minute));
        EXPECT_EQ(Bedtime::minuteAccepted(c.target, c.minute), c.accepted);
    }
    struct Hour {
        int hour, minute;
        double reading;
        bool accepted;
    };
    for (auto c : {Hour{12, 0, 11.6, true}, {12, 0, 11.59, false}, {12, 0, 0, true}, {12, 0, 0.4, true},
                   {12, 0, 0.41, false}, {12, 30, 0.1, true}, {12, 30, 0.9, true}, {12, 30, 0.09, false},
                   {12, 30, 0.91, false}, {2, 30, 2.1, true}, {2, 30, 2.9, true}, {2, 30, 2.09, false},
                   {7, 0, 7.4, true}, {7, 0, 6.5, false}}) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " " + std::to_string(c.reading));
        EXPECT_EQ(Bedtime::hourAccepted(c.hour, c.minute, c.reading), c.accepted);
    }
}

// What a digital display shows: hh:mm.
bool showsATime(const std::string& text) {
    return text.size() == 5 && text[2] == ':' && std::isdigit((unsigned char)text[0]) && std::isdigit((unsigned char)text[4]);
}

TEST_F(BedtimeGame, IsBuiltOnceWithTheClockInTheMiddleOfTheLitRoom) {
    auto& g = game();
    EXPECT_FALSE(g.container().visible());
    EXPECT_EQ(g.watch().x(), 682);
    EXPECT_EQ(g.watch().y(), 384);
    EXPECT_FALSE(g.watch().synchroniseHands);
    EXPECT_TRUE(g.watch().waitForMoving);
    ASSERT_TRUE(g.watch().minuteLines());
    EXPECT_TRUE(g.watch().minuteLines()->visible());
    EXPECT_EQ(g.cheatWatch().parent(), &g.watch());
    EXPECT_EQ(g.scene()->currentFrame(), 1);
    EXPECT_FALSE(g.lightsOn()->visible());
    EXPECT_FALSE(g.lightsOff()->visible());
    EXPECT_FALSE(g.timeDisplay()->mouseEnabled());
    EXPECT_TRUE(g.timeButton()->buttonMode());
    EXPECT_EQ(g.idleAnimation()->x(), 938);
    EXPECT_EQ(g.rewardIdleAnimation()->x(), 210);
}

TEST_F(BedtimeGame, AWholePlayWithinTheWindowsJumpsTheClockToEachTargetAndEndsInTheDark) {
    auto& g = game();
    settings().blocked = false;  // as the world unlocks it
    enter(g);
    EXPECT_TRUE(g.lightsOn()->visible());
    EXPECT_TRUE(g.lightsOn()->isPlaying());
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(g.step(), step);
        auto t = *g.currentTime();
        app.mark();
        waitForPrompt();
        EXPECT_EQ(g.timeText()->text(),
                  zz::ClockGameMediator::twoDigits(t.hours) + ":" + zz::ClockGameMediator::twoDigits(t.minutes));
        EXPECT_DOUBLE_EQ(g.timeDisplay()->alpha(), 1);
        EXPECT_TRUE(sentLine("PLAY_SPEECH_TIME_BEDTIME_CMD body=" + zz::describeForLog(t)));
        EXPECT_TRUE(app.run.screenshot(screens() / ("bedtime-step" + std::to_string(step) + ".png")));
        // A minute and 9 degrees (0.3 hours) off is still right; the clock then shows the exact time.
        app.mark();
        setAndConfirm(step % 2 ? 1 : -1, step % 2 ? 9 : -9);
        EXPECT_EQ(settings().stepsColorArrayTemp[step - 1], G::LIGHT_GREEN);
        EXPECT_EQ(g.watch().timeHours(), t.hours);
        EXPECT_EQ(g.watch().timeMinutes(), t.minutes);
        EXPECT_EQ(g.watch().currentRotationMinutes(), t.minutes * 6);
        if (step < 5) EXPECT_TRUE(sentLine("PLAY_SPEECH_CMD body=\"speech_bedtime_well_done\""));
        // A new step starts from the exact target, never with its hour again.
        if (step < 5) EXPECT_FALSE(zz::ConfigurationProxy::compareHoursHaveSameHandPos(g.currentTime()->hours, t.hours));
    }
    auto end = sent(true);
    for (const auto& line : {"PLAY_SPEECH_CMD body=\"speech_bedtime_solved\"", "LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD",
                             "SAVE_GAME_SETTINGS_CMD body=GameSettings(bedtime)"})
        EXPECT_TRUE(zztest::contains(end, line)) << line;
    EXPECT_EQ(settings().stepsColorArray, (std::vector<int>(5, G::LIGHT_GREEN)));
    app.run.advance(600);
    EXPECT_DOUBLE_EQ(g.watch().alpha(), 0);
    EXPECT_TRUE(g.rewardIdleAnimation()->visible());
    EXPECT_TRUE(g.switchesAnswer());
    EXPECT_TRUE(showsATime(g.timeText()->text())) << "the wall display went blank: \"" << g.timeText()->text() << "\"";
    EXPECT_TRUE(app.run.screenshot(screens() / "bedtime-reward-hint.png"));
    EXPECT_TRUE(app.run.screenshot(screens() / "end-bedtime.png"));

    // A switch puts the room to sleep; a second later the game closes.
    app.mark();
    tapMiddleOf(*g.switch2());
    EXPECT_TRUE(sentLine("PLAY_SOUND_CMD body=bedtime_light_switch loop=false random=0 multiply=false"));
    EXPECT_TRUE(zztest::contains(sent(), F::HIDE_INGAME_BUTTONS_CMD));
    EXPECT_EQ(g.scene()->currentFrame(), 2);
    EXPECT_TRUE(g.lightsOff()->visible());
    EXPECT_FALSE(g.lightsOn()->visible());
    EXPECT_FALSE(g.switchesAnswer());
    app.run.advance(500);
    EXPECT_TRUE(app.run.screenshot(screens() / "bedtime-dark.png"));
    EXPECT_EQ(countOf(F::FADE_OUT_GAME_CMD), 0);
    app.run.advance(500 + kFrame);
    EXPECT_EQ(countOf(F::FADE_OUT_GAME_CMD), 1);
    EXPECT_FALSE(g.lightsOff()->visible());
    app.run.advance(1100);
    EXPECT_TRUE(zztest::contains(sent(), F::HIDE_GAMES_CMD));
    EXPECT_FALSE(g.container().visible());
    EXPECT_EQ(g.scopeSize(), 0u);
}

TEST_F(BedtimeGame, ASettingCountsAtOnceOnlyWhenBothHandsWereMoved) {
    auto& g = game();
    enter(g);
    waitForPrompt();
    pressConfirm(g);  // before any drag: the hour hand has no reading yet
    EXPECT_EQ(g.tries(), 1);
    EXPECT_FALSE(g.confirmAnswers());
    // Only the minute hand: the setting completes 5 s after the release.
    turnHandle(g, true, 30);
    app.run.advance(5000 - kFrame);
    EXPECT_FALSE(g.confirmAnswers());
    app.run.advance(kFrame);
    EXPECT_TRUE(g.confirmAnswers());
    // The next step clears the moved flags; dragging the hour hand within the wait completes at once.
    pressConfirm(g);
    turnHandle(g, true, 30);
    app.run.advance(2000);
    EXPECT_FALSE(g.confirmAnswers());
    turnHandle(g, false, 30);
    EXPECT_TRUE(g.confirmAnswers());
}

TEST_F(BedtimeGame, TheFifthWrongTryEndsThePlayAndSavesItAllTheSame) {
    auto& g = game();
    settings().blocked = false;
    enter(g);
    waitForPrompt();
    setAndConfirm();
    ASSERT_EQ(g.step(), 2);
    waitForPrompt();
    app.mark();
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        confirmWrong();
        EXPECT_EQ(g.tries(), i);
        EXPECT_EQ(sent().back(), i < 5 ? F::SHOW_GAME_CHEAT_BUTTON_CMD : F::HIDE_GAME_CHEAT_BUTTON_CMD);
    }
    auto end = sent(true);
    EXPECT_EQ(std::count(end.begin(), end.end(), "PLAY_SPEECH_CMD body=\"speech_bedtime_incorrect\""), 4);
    for (const auto& line : {"PLAY_SPEECH_CMD body=\"speech_bedtime_try_again\"", "LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD",
                             "SAVE_GAME_SETTINGS_CMD body=GameSettings(bedtime)"})
        EXPECT_TRUE(zztest::contains(end, line)) << line;
    EXPECT_EQ(settings().stepsColorArrayTemp, (std::vector<int>{2, 0, 0, 0, 0}));
    // Saved, yet a step off keeps the play's grade off, so the stored grades stay as they were.
    EXPECT_EQ(settings().stepsColorArray, (std::vector<int>(5, G::LIGHT_OFF)));
    for (const auto& line : app.run.log().lines()) EXPECT_EQ(line.find("game_reward_bedtime"), std::string::npos);
    // The switches end it as after a success.
    EXPECT_FALSE(g.currentTime().has_value());
    app.run.advance(600);
    EXPECT_TRUE(showsATime(g.timeText()->text())) << "the wall display went blank: \"" << g.timeText()->text() << "\"";
    EXPECT_TRUE(app.run.screenshot(screens() / "end-bedtime-lost.png"));
    tapMiddleOf(*g.switch1());
    app.run.advance(1000 + kFrame);
    EXPECT_EQ(countOf(F::FADE_OUT_GAME_CMD), 1);
}

TEST_F(BedtimeGame, TheHintShowsTheTargetAndASolvedStepEndsYellow) {
    auto& g = game();
    enter(g);
    waitForPrompt();
    confirmWrong();
    app.run.advance(1100);
    app.mark();
    pressHintButton();
    auto t = *g.currentTime();
    EXPECT_TRUE(g.cheatWatch().visible());
    EXPECT_EQ(g.cheatWatch().timeHours(), t.hours);
    EXPECT_EQ(g.cheatWatch().timeMinutes(), t.minutes);
    EXPECT_FALSE(g.confirmButton()->visible());
    EXPECT_EQ(g.tries(), 2);
    app.run.advance(600);
    EXPECT_TRUE(app.run.screenshot(screens() / "bedtime-hint.png"));
    app.run.advance(2500);
    EXPECT_FALSE(g.cheatWatch().visible());
    app.mark();
    setAndConfirm();
    EXPECT_EQ(settings().stepsColorArrayTemp[0], G::LIGHT_YELLOW);
    EXPECT_TRUE(sentLine("PLAY_SPEECH_CMD body=\"speech_bedtime_almost_done\""));
}

TEST_F(BedtimeGame, IdleHintsFollowTheChildAndStopAtTheFirstConfirm) {
    auto& g = game();
    enter(g);
    auto& idle = *g.idleAnimation();
    app.run.advance(2000);
    ASSERT_TRUE(idle.visible());
    EXPECT_EQ(idle.currentFrame(), 1);
    EXPECT_TRUE(app.run.screenshot(screens() / "bedtime-idle.png"));
    // Both hands dragged: completion at once, and the idle timer is set again to 5 s from it.
    turnHandle(g, true, 60);
    EXPECT_FALSE(idle.visible());
    turnHandle(g, false, 30);
    app.run.advance(5000 - kFrame);
    EXPECT_FALSE(idle.visible());
    app.run.advance(kFrame);
    EXPECT_TRUE(idle.visible());
    EXPECT_EQ(idle.currentFrame(), idle.frameOfLabel("confirmClick"));
    pressConfirm(g);
    app.run.advance(20000);
    EXPECT_FALSE(idle.visible());
}

TEST_F(BedtimeGame, TheBackButtonMidGameLeavesNothingRunning) {
    auto& g = game();
    enter(g);
    waitForPrompt();
    turnHandle(g, true, 60);  // a delayed completion is pending
    app.mark();
    tapMiddleOf(*buttons().backButton());
    auto left = sent(true);
    for (const auto& line : {F::FADE_OUT_GAME_CMD, F::CLEAN_GAMES_CMD + " body=GameSettings(bedtime)",
                             F::SHOW_MAIN_MENU_CMD, F::STOP_SOUND_CMD + " body=\"bedtime_ambience\""})
        EXPECT_TRUE(zztest::contains(left, line)) << line;
    EXPECT_FALSE(g.hearsClock());
    EXPECT_FALSE(g.lightsOn()->isPlaying());
    EXPECT_FALSE(g.switchesAnswer());
    app.mark();
    app.run.advance(10000);
    EXPECT_FALSE(g.container().visible());
    EXPECT_EQ(g.scopeSize(), 0u);
    // Nothing more of the game after the closing (the world takes over): no speech, sound or step bar.
    for (const auto& s : sent(true)) {
        for (const char* own : {"PLAY_SPEECH", "bedtime_", "_answer_", "moving_clock", "FEEDBACK_BAR"})
            EXPECT_EQ(s.find(own), std::string::npos) << s;
    }
}

TEST_F(BedtimeGame, AfterHalfPastTwelveTheClockShowsItExactlyAndTheNextHourIsNeverTwelve) {
    auto& g = game();
    // Hour 1 in step 1, 12 in step 2 (half past), then u = 0.4 draws 5 unless it hits the clock.
    app.config().setRandomSource([&] { return g.step() == 1 ? 0.05 : g.step() == 2 ? 0.999 : 0.4; });
    enter(g);
    waitForPrompt();
    setAndConfirm();
    ASSERT_EQ(g.step(), 2);
    ASSERT_EQ(g.currentTime()->hours, 12);
    ASSERT_EQ(g.currentTime()->minutes, 30);
    waitForPrompt();
    // A minute late and 9 degrees past: right, and the hands jump to exactly 12:30.
    setAndConfirm(1, 9);
    ASSERT_EQ(g.step(), 3);
    EXPECT_EQ(g.watch().timeHours(), 12);
    EXPECT_EQ(g.watch().timeMinutes(), 30);
    EXPECT_EQ(g.watch().currentRotationHours(), 375);
    EXPECT_EQ(g.watch().currentRotationMinutes(), 180);
    EXPECT_NE(g.currentTime()->hours, 12);
}

TEST(BedtimeDirectStart, TheBinaryOpensTheBedtimeGameAtOnce) {
    testsupport::TempFolder dir;
    const auto log = dir / "run.log";
    auto out = testsupport::runZibozabo({"--headless", "--run-ms", "1600", "--game-id", "bedtime", "--device-folder",
                                         (dir / "device").string(), "--assets-url",
                                         "file:///nonexistent-zibozabo-assets/", "--log", log.string()});
    ASSERT_EQ(out.exitCode, 0) << out.stderrText;
    auto text = rt::io::readFile(log);
    ASSERT_TRUE(text.has_value());
    for (const auto& expected : {"notify START_GAME_CMD body=GameSettings(bedtime)",
                                 "notify GAME_STARTED_INF body=GameSettings(bedtime)", "game_start_bedtime",
                                 "notify SHOW_GAME_INTRO_CMD"})
        EXPECT_NE(text->find(expected), std::string::npos) << expected;
}

}  // namespace
