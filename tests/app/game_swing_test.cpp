// The swing game played through the pointer in the whole app: the steps, wrong times, the try limit, the
// hint, the idle hints, the swing's reward jump, the back button, and the game started directly.
#include <gtest/gtest.h>

#include "ClockGameFixture.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/io/Files.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"
#include "view/games/GameSwingMediator.h"
#include "view/viewComponents/FeedbackBarLight.h"

namespace {

using F = zz::ApplicationFacade;
using G = zz::GameSettings;
using Names = std::vector<std::string>;
constexpr double kFrame = 1000.0 / 30;

class SwingGame : public zztest::ClockGame {
protected:
    zz::GameSwingMediator& game() {
        return *app.facade().retrieveMediator<zz::GameSwingMediator>(zz::GameSwingMediator::NAME);
    }
    zz::GameSettings& settings() { return app.config().gameSwingSettings(); }
    // The child sets the clock to the step's time and confirms.
    void solveStep() {
        auto t = *game().currentTime();
        setSwingClock(game(), t.hours, t.minutes);
        pressConfirm(game());
    }
    // A wrong confirm: the clock shows another time (a press on the handle completes a setting).
    void confirmWrong() {
        if (!game().confirmAnswers()) turnHandle(game(), true, 0);
        pressConfirm(game());
    }
};

TEST_F(SwingGame, IsBuiltOnceWithTheClockInTheTopRightCorner) {
    auto& g = game();
    EXPECT_FALSE(g.container().visible());
    auto& clock = g.watch();
    EXPECT_EQ(clock.x(), 1363 - std::floor(clock.width() / 2 + 0.5) - 50);
    EXPECT_EQ(clock.y(), std::floor(clock.height() / 2 + 0.5) + 10);
    EXPECT_NEAR(clock.width(), 404, 2);
    EXPECT_EQ(clock.timeHours(), 10);
    EXPECT_EQ(clock.timeMinutes(), 10);
    // Bottom to top: scene, clock, idle hint, reward hint; the hint clock and the button ride on the clock.
    auto& box = g.container();
    ASSERT_EQ(box.numChildren(), 4);
    EXPECT_EQ(box.getChildAt(0), g.scene());
    EXPECT_EQ(box.getChildAt(1).get(), &clock);
    EXPECT_EQ(box.getChildAt(2), g.idleAnimation());
    EXPECT_EQ(box.getChildAt(3), g.rewardIdleAnimation());
    EXPECT_EQ(g.idleAnimation()->x(), 1200);
    EXPECT_EQ(g.rewardIdleAnimation()->y(), 392);
    EXPECT_EQ(g.cheatWatch().parent(), &clock);
    EXPECT_EQ(g.confirmButton()->parent(), &clock);
    EXPECT_GT(clock.getChildIndex(g.confirmButton()), clock.getChildIndex(&g.cheatWatch()));
    EXPECT_FALSE(g.cheatWatch().visible());
    EXPECT_FALSE(g.swing()->isPlaying());
    EXPECT_FALSE(g.idleAnimation()->mouseEnabled());
}

TEST_F(SwingGame, AWholePlayIsGradedSavedAndEndsWithTheJump) {
    auto& g = game();
    settings().blocked = false;  // as the world unlocks it
    app.mark();
    enter(g);
    auto start = sent(true);
    for (const auto& line : {"UPDATE_FEEDBACK_BAR_CMD body=[0,0,0,0,0]", "GAME_STARTED_INF body=GameSettings(swing)",
                             "PLAY_MUSIC_CMD body=\"swing_music\"",
                             "PLAY_SOUND_CMD body=swing_ambience loop=true random=0 multiply=false",
                             "HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD body=1"})
        EXPECT_TRUE(zztest::contains(start, line)) << line;
    EXPECT_TRUE(g.swinging());
    EXPECT_TRUE(g.container().visible());

    std::vector<int> hours;
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(g.step(), step);
        auto t = *g.currentTime();
        hours.push_back(t.hours);
        const auto& row = zz::ClockGameMediator::stepMinutes()[step - 1];
        EXPECT_NE(std::find(row.begin(), row.end(), t.minutes), row.end());
        // The hour never points where the clock's hour hand points as the step starts.
        if (step == 1) EXPECT_NE(t.hours, 10);
        app.mark();
        waitForPrompt();
        // The sign shows the time with a big colon, and then it is spoken.
        EXPECT_EQ(g.timeText()->text(), zz::ClockGameMediator::twoDigits(t.hours) + ":" +
                                            zz::ClockGameMediator::twoDigits(t.minutes));
        EXPECT_NE(g.timeText()->htmlText().find("size=\"200\""), std::string::npos);
        EXPECT_DOUBLE_EQ(g.timeText()->alpha(), 1);
        EXPECT_TRUE(sentLine("PLAY_SOUND_CMD body=object_appears_ loop=false random=4 multiply=true"));
        EXPECT_TRUE(sentLine("PLAY_SPEECH_TIME_SWING_CMD body=" + zz::describeForLog(t)));
        EXPECT_TRUE(app.run.screenshot(screens() / ("swing-step" + std::to_string(step) + ".png")));
        app.mark();
        solveStep();
        EXPECT_EQ(settings().stepsColorArrayTemp[step - 1], G::LIGHT_GREEN);
        EXPECT_TRUE(sentLine("PLAY_SOUND_CMD body=correct_answer_ loop=false random=3 multiply=false"));
        if (step < 5) {
            // The praise is over at once without recordings, and the next step starts from the set time.
            EXPECT_TRUE(sentLine("PLAY_SPEECH_CMD body=\"speech_swing_well_done\""));
            EXPECT_EQ(g.step(), step + 1);
            EXPECT_EQ(g.tries(), 0);
        }
    }
    // The end: saved, rewarded, the clock and the sign fade, the reward hint repeats.
    auto end = sent(true);
    EXPECT_TRUE(zztest::contains(end, "PLAY_SPEECH_CMD body=\"speech_swing_solved\""));
    EXPECT_TRUE(zztest::contains(end, "SAVE_GAME_SETTINGS_CMD body=GameSettings(swing)"));
    EXPECT_TRUE(zztest::contains(end, "LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD"));
    EXPECT_EQ(settings().stepsColorArray, (std::vector<int>(5, G::LIGHT_GREEN)));
    auto file = rt::io::readFile(app.run.deviceFolder() / "data.xml");
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find("swing"), std::string::npos);
    bool rewardEvent = false;
    for (const auto& line : app.run.log().lines()) rewardEvent |= line.find("game_reward_swing") != std::string::npos;
    EXPECT_TRUE(rewardEvent);
    EXPECT_FALSE(g.currentTime().has_value());
    app.run.advance(600);
    EXPECT_DOUBLE_EQ(g.watch().alpha(), 0);
    EXPECT_DOUBLE_EQ(g.watch().scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(g.sign()->alpha(), 0);
    EXPECT_TRUE(g.rewardIdleAnimation()->visible());
    EXPECT_TRUE(app.run.screenshot(screens() / "swing-reward-hint.png"));
    EXPECT_TRUE(app.run.screenshot(screens() / "end-swing.png"));

    // A tap on the swing: the jump plays, and at its closing point the game closes while it plays on.
    app.mark();
    app.run.tap(365, 420);
    EXPECT_TRUE(sentLine(F::HIDE_INGAME_BUTTONS_CMD));
    EXPECT_FALSE(g.rewardIdleAnimation()->visible());
    const int fadeOut = g.swing()->frameOfLabel("start_fadeout");
    const int jumpEnd = g.swing()->frameOfLabel("jump_end");
    while (!g.fadeOutStarted()) {
        EXPECT_EQ(countOf(F::FADE_OUT_GAME_CMD), 0);
        app.run.advanceFrames(1);
    }
    EXPECT_EQ(g.swing()->currentFrame(), fadeOut);
    Names closing;
    for (const auto& s : sent())
        if (s == F::FADE_OUT_GAME_CMD || s == F::CLEAN_GAMES_CMD || s == F::SHOW_MAIN_MENU_CMD) closing.push_back(s);
    auto fade = std::find(closing.begin(), closing.end(), F::FADE_OUT_GAME_CMD);
    ASSERT_NE(fade, closing.end());
    EXPECT_EQ(*(fade + 1), F::CLEAN_GAMES_CMD);
    EXPECT_EQ(*(fade + 2), F::SHOW_MAIN_MENU_CMD);
    EXPECT_TRUE(app.run.screenshot(screens() / "swing-jump.png"));
    app.run.advanceFrames(jumpEnd - fadeOut);
    EXPECT_EQ(g.swing()->currentFrame(), jumpEnd);
    app.run.advance(1000);
    EXPECT_EQ(countOf(F::FADE_OUT_GAME_CMD), 1);
    EXPECT_TRUE(zztest::contains(sent(), F::HIDE_GAMES_CMD));
    EXPECT_FALSE(g.container().visible());
    EXPECT_EQ(g.scopeSize(), 0u);

    // The next play starts the swing over from its first frame, from 10:10.
    enter(g);
    EXPECT_EQ(g.watch().timeHours(), 10);
    EXPECT_DOUBLE_EQ(g.watch().alpha(), 1);
    EXPECT_TRUE(g.swinging());
    app.run.advanceFrames(2);
    EXPECT_LT(g.swing()->currentFrame(), g.swing()->frameOfLabel("loop_end"));
}

TEST_F(SwingGame, WrongTimesCountTriesAndTheFifthTurnsTheLightOffButTheStepGoesOn) {
    auto& g = game();
    enter(g);
    waitForPrompt();
    auto target = *g.currentTime();
    // The first confirm may come before any drag: 10:10 is never a step-1 target. The run log tells the
    // reading each confirm judged.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        app.mark();
        confirmWrong();
        if (i == 1) {
            bool logged = false;
            for (const auto& line : app.run.log().lines())
                logged |= line.find("GameSwingMediator handleDraggingEnd() 10:10") != std::string::npos;
            EXPECT_TRUE(logged);
        }
        EXPECT_EQ(g.tries(), i);
        EXPECT_TRUE(sentLine("PLAY_SOUND_CMD body=wrong_answer_ loop=false random=3 multiply=false"));
        EXPECT_TRUE(zztest::contains(sent(), F::SHOW_GAME_CHEAT_BUTTON_CMD));
        EXPECT_EQ(g.confirmButton()->currentFrame(), 2);
        EXPECT_FALSE(g.confirmAnswers());
        if (i < 5) {
            EXPECT_TRUE(sentLine("PLAY_SPEECH_CMD body=\"speech_swing_incorrect\""));
        } else {
            EXPECT_TRUE(sentLine("PLAY_SPEECH_CMD body=\"speech_swing_try_again\""));
            EXPECT_EQ(settings().stepsColorArrayTemp[0], G::LIGHT_OFF);
        }
    }
    // A press on the deaf button does nothing; the time button is silent until the next step.
    app.mark();
    pressConfirm(g);
    tapMiddleOf(*g.timeButton());
    EXPECT_EQ(g.tries(), 5);
    EXPECT_TRUE(sent().empty());
    // The step is still open with the same target; solving it now lights it yellow.
    EXPECT_EQ(g.step(), 1);
    EXPECT_EQ(g.currentTime()->hours, target.hours);
    app.mark();
    solveStep();
    EXPECT_EQ(settings().stepsColorArrayTemp[0], G::LIGHT_YELLOW);
    EXPECT_TRUE(sentLine("PLAY_SPEECH_CMD body=\"speech_swing_almost_done\""));
    EXPECT_EQ(g.step(), 2);
    // A tap on the sign repeats the new step's time.
    waitForPrompt();
    app.mark();
    tapMiddleOf(*g.timeButton());
    EXPECT_TRUE(sentLine("PLAY_SPEECH_TIME_SWING_CMD body=" + zz::describeForLog(*g.currentTime())));
}

TEST_F(SwingGame, TheFifthWrongTryAtTheLastStepEndsThePlayWithoutASave) {
    auto& g = game();
    enter(g);
    for (int step = 1; step <= 4; ++step) {
        waitForPrompt();
        solveStep();
    }
    waitForPrompt();
    app.mark();
    for (int i = 1; i <= 5; ++i) confirmWrong();
    auto end = sent(true);
    EXPECT_TRUE(zztest::contains(end, "PLAY_SPEECH_CMD body=\"speech_swing_try_again\""));
    EXPECT_TRUE(zztest::contains(end, "LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD"));
    EXPECT_FALSE(zztest::contains(end, "SAVE_GAME_SETTINGS_CMD body=GameSettings(swing)"));
    EXPECT_EQ(settings().stepsColorArrayTemp, (std::vector<int>{2, 2, 2, 2, 0}));
    EXPECT_EQ(settings().stepsColorArray, (std::vector<int>(5, G::LIGHT_OFF)));
    for (const auto& line : app.run.log().lines()) EXPECT_EQ(line.find("game_reward_swing"), std::string::npos);
    // The same reward all the same; a hint now shows nothing and changes no grade.
    EXPECT_FALSE(g.currentTime().has_value());
    EXPECT_TRUE(g.rewardIdleAnimation()->visible());
    app.send(F::SHOW_GAME_CHEAT_CMD, &settings());
    EXPECT_FALSE(g.cheatWatch().visible());
    EXPECT_EQ(settings().stepsColorArrayTemp[4], G::LIGHT_OFF);
    EXPECT_TRUE(g.swingAnswers());
}

TEST_F(SwingGame, TheHintShowsTheTargetOnTheHintClockAndCountsATry) {
    auto& g = game();
    enter(g);
    waitForPrompt();
    for (int i = 0; i < 4; ++i) confirmWrong();
    ASSERT_TRUE(buttons().cheatButton()->visible());
    app.run.advance(1100);  // the hint button has flashed and rests
    app.mark();
    pressHintButton();
    auto target = *g.currentTime();
    EXPECT_TRUE(zztest::contains(sent(), F::SHOW_GAME_CHEAT_CMD));
    EXPECT_EQ(g.tries(), 5);
    EXPECT_EQ(settings().stepsColorArrayTemp[0], G::LIGHT_YELLOW);
    auto& hint = g.cheatWatch();
    EXPECT_TRUE(hint.visible());
    EXPECT_EQ(hint.timeHours(), target.hours);
    EXPECT_EQ(hint.timeMinutes(), target.minutes);
    EXPECT_FALSE(g.confirmButton()->visible());
    app.run.advance(600);
    EXPECT_DOUBLE_EQ(hint.alpha(), 1);
    EXPECT_TRUE(app.run.screenshot(screens() / "swing-hint.png"));
    app.mark();
    app.run.advance(2500);
    // The in-game buttons end the hint after 3 s.
    EXPECT_TRUE(zztest::contains(sent(), F::HIDE_GAME_CHEAT_CMD));
    EXPECT_TRUE(zztest::contains(sent(), F::GAME_CHEAT_HIDDEN_INF));
    EXPECT_FALSE(hint.visible());
    EXPECT_TRUE(g.confirmButton()->visible());
    // The hint brought the count to 5: the next wrong confirm makes 6 and the limit is skipped.
    app.mark();
    confirmWrong();
    EXPECT_EQ(g.tries(), 6);
    EXPECT_TRUE(sentLine("PLAY_SPEECH_CMD body=\"speech_swing_incorrect\""));
    EXPECT_EQ(settings().stepsColorArrayTemp[0], G::LIGHT_YELLOW);
}

TEST_F(SwingGame, IdleHintsShowHowToDragThenHowToConfirmUntilTheFirstConfirm) {
    auto& g = game();
    enter(g);
    auto& idle = *g.idleAnimation();
    app.run.advance(2000 - kFrame);
    EXPECT_FALSE(idle.visible());
    app.run.advance(kFrame);
    ASSERT_TRUE(idle.visible());
    EXPECT_EQ(idle.currentFrame(), 1);
    EXPECT_TRUE(app.run.screenshot(screens() / "swing-idle.png"));
    app.run.advanceFrames(idle.totalFrames());
    EXPECT_FALSE(idle.visible());
    app.run.advance(5000);
    EXPECT_TRUE(idle.visible());
    // A drag hides it; after the drag the next hint, 5 s later, shows the confirm press.
    turnHandle(g, true, 30);
    EXPECT_FALSE(idle.visible());
    EXPECT_TRUE(g.userDidDragHand());
    app.run.advance(5000 - kFrame);
    EXPECT_FALSE(idle.visible());
    app.run.advance(kFrame);
    ASSERT_TRUE(idle.visible());
    EXPECT_EQ(idle.currentFrame(), idle.frameOfLabel("confirmClick"));
    // The first confirm disarms them for the rest of the play.
    pressConfirm(g);
    EXPECT_FALSE(g.idleTimeoutActive());
    app.run.advance(20000);
    EXPECT_FALSE(idle.visible());
}

TEST_F(SwingGame, TheBackButtonMidGameLeavesNothingRunning) {
    auto& g = game();
    enter(g);
    waitForPrompt();
    turnHandle(g, true, 60);
    app.run.advance(300);
    app.mark();
    tapMiddleOf(*buttons().backButton());
    auto left = sent(true);
    for (const auto& line : {F::FADE_OUT_GAME_CMD, F::CLEAN_GAMES_CMD + " body=GameSettings(swing)", F::SHOW_MAIN_MENU_CMD,
                             F::SHOW_LEVEL_LAYER_CMD + " body=GameSettings(swing)",
                             F::STOP_SOUND_CMD + " body=\"swing_ambience\""})
        EXPECT_TRUE(zztest::contains(left, line)) << line;
    EXPECT_FALSE(zztest::contains(left, "SAVE_GAME_SETTINGS_CMD body=GameSettings(swing)"));
    EXPECT_FALSE(g.swinging());
    EXPECT_FALSE(g.hearsClock());
    EXPECT_FALSE(g.watch().dragcircleMinutes()->visible());
    const int frame = g.swing()->currentFrame();
    app.mark();
    app.run.advance(10000);
    EXPECT_TRUE(zztest::contains(sent(), F::HIDE_GAMES_CMD));
    EXPECT_FALSE(g.container().visible());
    EXPECT_EQ(g.swing()->currentFrame(), frame);
    EXPECT_FALSE(g.idleAnimation()->visible());
    EXPECT_EQ(g.scopeSize(), 0u);
    // Nothing more of the game after the closing (the world takes over): no speech, sound or step bar.
    for (const auto& s : sent(true)) {
        for (const char* own : {"PLAY_SPEECH", "swing_", "_answer_", "moving_clock", "FEEDBACK_BAR"})
            EXPECT_EQ(s.find(own), std::string::npos) << s;
    }
}

TEST_F(SwingGame, TwelveOClockReadsAsHourZeroOnTheCoupledHands) {
    auto& g = game();
    // u = 0.25 draws hour 3 in step 1; u close to 1 draws 12 afterwards (step 2 is half past).
    app.config().setRandomSource([&] { return g.step() == 1 ? 0.25 : 0.999; });
    enter(g);
    ASSERT_EQ(g.currentTime()->hours, 3);
    waitForPrompt();
    solveStep();
    ASSERT_EQ(g.step(), 2);
    ASSERT_EQ(g.currentTime()->hours, 12);
    ASSERT_EQ(g.currentTime()->minutes, 30);
    // 12:30 is right where the hands stand at half past twelve: hour reading 0, minute 30.
    waitForPrompt();
    solveStep();
    EXPECT_EQ(g.watch().timeHours(), 0);
    EXPECT_EQ(g.watch().timeMinutes(), 30);
    EXPECT_EQ(settings().stepsColorArrayTemp[1], G::LIGHT_GREEN);
    // The next hour drawn is 12 again, which points where the hour hand points: it steps on to 1.
    ASSERT_EQ(g.step(), 3);
    EXPECT_EQ(g.currentTime()->hours, 1);
}

TEST(SwingDirectStart, TheBinaryOpensTheSwingGameAtOnce) {
    testsupport::TempFolder dir;
    const auto log = dir / "run.log";
    const auto shot = dir / "swing.png";
    auto out = testsupport::runZibozabo({"--headless", "--run-ms", "1600", "--game-id", "swing", "--device-folder",
                                         (dir / "device").string(), "--assets-url",
                                         "file:///nonexistent-zibozabo-assets/", "--log", log.string(),
                                         "--screenshot", "1500:" + shot.string()});
    ASSERT_EQ(out.exitCode, 0) << out.stderrText;
    auto text = rt::io::readFile(log);
    ASSERT_TRUE(text.has_value());
    for (const auto& expected : {"notify START_GAME_CMD body=GameSettings(swing)",
                                 "notify GAME_STARTED_INF body=GameSettings(swing)", "game_start_swing",
                                 "notify UPDATE_FEEDBACK_BAR_CMD body=[0,0,0,0,0]", "notify SHOW_GAME_INTRO_CMD"})
        EXPECT_NE(text->find(expected), std::string::npos) << expected;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
