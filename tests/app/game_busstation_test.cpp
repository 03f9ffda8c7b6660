// The bus-stop game played through the pointer in the whole app: the bus video's playhead opening the step,
// right and wrong clocks, the time button, the hint, the idle hints, the swipe that sends the two into the
// bus, a whole play to its grade and save, leaving mid-game, and the game started directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "ViewRootFixture.h"
#include "runtime/render/Renderer.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Files.h"
#include "runtime/video/FlvPlayback.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"
#include "view/games/GameBusstationMediator.h"
#include "view/IngameButtonsMediator.h"
#include "view/WelcomeMediator.h"

namespace {

using F = zz::ApplicationFacade;
using G = zz::GameSettings;
using zz::GameBusstationMediator;
using zztest::contains;

class BusstationGame : public ::testing::Test {
protected:
    // Past the set-up and the title screen into the world, as a child comes. There are no recordings, so
    // every speech is over at once.
    void SetUp() override {
        app.run.advance(1100);
        app.config().videoStreamingInfoDone = true;
        app.send(F::SHOW_WELCOME_SCREEN_CMD);
        app.run.advance(100);
        auto& welcome = *app.facade().retrieveMediator<zz::WelcomeMediator>(zz::WelcomeMediator::NAME);
        tapMiddleOf(welcome.btnPlay());
        app.run.advance(4000);
        ASSERT_FALSE(welcome.container().visible());
        settings().blocked = false;  // as the world unlocks it, so that a play's grade counts
    }

    GameBusstationMediator& game() {
        return *app.facade().retrieveMediator<GameBusstationMediator>(GameBusstationMediator::NAME);
    }
    G& settings() { return app.config().gameBusstationSettings(); }
    zz::IngameButtonsMediator& buttons() {
        return *app.facade().retrieveMediator<zz::IngameButtonsMediator>(zz::IngameButtonsMediator::NAME);
    }

    // The level layer's play button, the intro phrase, the circle, and the intro's end with video off.
    void enter() {
        app.send(F::HIDE_GAMES_CMD);
        app.send(F::START_GAME_CMD, &settings());
        app.run.advance(1100);
        if (!game().gameStarted()) app.send(F::HIDE_GAME_HELP_CMD, &settings());
        ASSERT_TRUE(game().gameStarted());
    }
    template <class Condition>
    bool advanceUntil(Condition condition, double ms) {
        const double end = app.run.nowMs() + ms;
        while (!condition()) {
            if (app.run.nowMs() >= end) return false;
            app.run.advanceFrames(1);
        }
        return true;
    }
    // The bus drives up and stops: the step's taps open.
    void waitForBus() { ASSERT_TRUE(advanceUntil([&] { return game().busWaiting(); }, 10000)); }

    bool showsTarget(int n) {
        auto& w = game().analogWatch(n);
        return w.hours() == game().currentTime().hours && w.minutes() == game().currentTime().minutes;
    }
    int rightClock() {
        for (int n = 1; n <= 3; ++n)
            if (showsTarget(n)) return n;
        return 0;
    }
    int wrongClock(int skip = 0) {
        for (int n = 1; n <= 3; ++n)
            if (!showsTarget(n) && n != skip) return n;
        return 0;
    }
    void tapClock(int n) { tapMiddleOf(*game().clockButton(n)); }
    void tapMiddleOf(const rt::DisplayObject& object) {
        auto b = object.getBounds(&app.run.stage());
        app.run.tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void pressHintButton() {
        auto b = buttons().cheatButton()->getBounds(&app.run.stage());
        app.run.press(b.x + b.width / 2, b.y + b.height / 2);
        app.run.release(b.x + b.width / 2, b.y + b.height / 2);
    }
    // A play up to the end of step 5, each step solved at the first tap, or `wrongFirst` steps (from the
    // first) after one wrong tap.
    void playToTheEnd(int wrongFirst = 0) {
        for (int step = 1; step <= 5; ++step) {
            waitForBus();
            ASSERT_EQ(game().step(), step);
            if (step <= wrongFirst) tapClock(wrongClock());
            tapClock(rightClock());
            if (step < 5) ASSERT_TRUE(advanceUntil([&] { return game().usedHours().size() == size_t(step + 1); }, 8000));
        }
    }

    std::vector<std::string> sent(bool withBody = false) const { return app.sentSinceMark(withBody); }
    bool sentLine(const std::string& line) const { return contains(sent(true), line); }
    int countOf(const std::string& name) const {
        int n = 0;
        for (const auto& s : sent()) n += s == name;
        return n;
    }
    std::vector<int> grades() { return settings().stepsColorArrayTemp; }
    void shot(const std::string& name) {
        auto dir = std::filesystem::path(ZZ_BUILD_DIR) / "screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(app.run.screenshot(dir / (name + ".png")));
    }

    zztest::ViewRootApp app;
};

TEST_F(BusstationGame, IsBuiltOnceWithTheBoardTheClocksAndTheHintClipsAboveTheScene) {
    auto& g = game();
    EXPECT_FALSE(g.container().visible());
    auto& box = g.container();
    ASSERT_EQ(box.numChildren(), 4);
    EXPECT_EQ(box.getChildAt(0), g.scene());
    EXPECT_EQ(box.getChildAt(1).get(), &g.digitalWatch());
    EXPECT_EQ(box.getChildAt(2), g.idleAnimation());
    EXPECT_EQ(box.getChildAt(3), g.rewardIdleAnimation());
    EXPECT_EQ(g.idleAnimation()->x(), 550);
    EXPECT_EQ(g.idleAnimation()->y(), 166);
    EXPECT_EQ(g.rewardIdleAnimation()->x(), 497);
    EXPECT_EQ(g.rewardIdleAnimation()->y(), 664);
    EXPECT_EQ(g.digitalWatch().x(), 550);
    EXPECT_EQ(g.digitalWatch().rotation(), 2);
    EXPECT_FALSE(g.digitalWatch().mouseEnabled());
    const double at[3][2] = {{1040, 305}, {1035, 467}, {1030, 632}};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(g.analogWatch(n).x(), at[n - 1][0]);
        EXPECT_EQ(g.analogWatch(n).y(), at[n - 1][1]);
        EXPECT_FALSE(g.overlay(n)->visible());
        // The whole disc of each clock lies under its tap area.
        auto clock = g.analogWatch(n).getBounds(&app.run.stage());
        auto button = g.clockButton(n)->getBounds(&app.run.stage());
        EXPECT_TRUE(button.contains(clock.x + clock.width / 2, clock.y + 4)) << n;
    }
    EXPECT_FALSE(g.rewardAnimation()->visible());
}

TEST_F(BusstationGame, TheBusVideoOpensTheStepAtItsEightSecondMark) {
    auto& g = game();
    app.mark();
    enter();
    auto start = sent(true);
    for (const auto& line : {"UPDATE_FEEDBACK_BAR_CMD body=[0,0,0,0,0]", "GAME_STARTED_INF body=GameSettings(busstation)",
                             "PLAY_MUSIC_CMD body=\"busstation_music\"",
                             "PLAY_SOUND_CMD body=busstation_ambience loop=true random=0 multiply=false",
                             "PLAY_SOUND_CMD body=busstation_paper_scramble_ loop=false random=2 multiply=false",
                             "HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD body=1",
                             "PLAY_SOUND_CMD body=busstation_bus_appear_ loop=false random=2 multiply=false"})
        EXPECT_TRUE(contains(start, line)) << line;
    ASSERT_TRUE(g.flvPlayback());
    EXPECT_EQ(g.flvPlayback()->source(), GameBusstationMediator::BUS_VIDEO);
    EXPECT_EQ(g.busContainer().numChildren(), 1);

    // The clocks already show three different hours, one of them the target; taps do nothing yet.
    std::set<int> hours;
    for (int n = 1; n <= 3; ++n) hours.insert(g.analogWatch(n).hours());
    EXPECT_EQ(hours.size(), 3u);
    ASSERT_NE(rightClock(), 0);
    app.run.advance(3000);
    shot("busstation_arriving");
    app.mark();
    tapClock(rightClock());
    tapClock(wrongClock());
    tapMiddleOf(*g.timeButton());
    EXPECT_EQ(g.tries(), 0);
    EXPECT_TRUE(sent().empty()) << sent().front();
    EXPECT_FALSE(g.digitalWatch().scrolling());

    // The first playhead report at 8 s or later pauses the bus there and opens the step.
    waitForBus();
    EXPECT_GE(g.flvPlayback()->playheadTime(), 8);
    EXPECT_LT(g.flvPlayback()->playheadTime(), 8.5);
    EXPECT_TRUE(g.flvPlayback()->paused());
    EXPECT_TRUE(g.digitalWatch().scrolling());
    char spoken[64];
    std::snprintf(spoken, sizeof spoken, "PLAY_SPEECH_TIME_BUSSTATION_CMD body=TimeObject(%d:00)", g.currentTime().hours);
    EXPECT_TRUE(sentLine(spoken));
    const double pausedAt = g.flvPlayback()->playheadTime();
    app.run.advance(2000);
    EXPECT_EQ(g.flvPlayback()->playheadTime(), pausedAt);
    shot("busstation_waiting");

    // The time button repeats the time.
    app.mark();
    tapMiddleOf(*g.timeButton());
    EXPECT_EQ(countOf(F::PLAY_SPEECH_TIME_BUSSTATION_CMD), 1);
}

TEST_F(BusstationGame, AWrongClockIsMarkedAndStopsAnsweringTheRightOneSendsTheBusOff) {
    auto& g = game();
    enter();
    waitForBus();
    const int wrong = wrongClock();
    app.mark();
    tapClock(wrong);
    EXPECT_EQ(g.tries(), 1);
    EXPECT_EQ(g.overlayPos(wrong), 1);
    EXPECT_TRUE(g.overlay(wrong)->visible());
    EXPECT_EQ(g.overlay(wrong)->currentFrame(), 1);
    for (const auto& line : {"PLAY_SOUND_CMD body=wrong_answer_ loop=false random=3 multiply=false",
                             "PLAY_SPEECH_CMD body=\"speech_schoolbus_incorrect\"", "SHOW_GAME_CHEAT_BUTTON_CMD"})
        EXPECT_TRUE(sentLine(line)) << line;
    EXPECT_FALSE(g.timeButtonAnswers());
    shot("busstation_wrong");

    // The marked clock and the time button no longer answer in this step.
    app.mark();
    tapClock(wrong);
    tapMiddleOf(*g.timeButton());
    EXPECT_EQ(g.tries(), 1);
    EXPECT_TRUE(sent().empty());

    // The right clock: the others are covered, the step is yellow, and the bus drives off.
    const int right = rightClock();
    app.mark();
    tapClock(right);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(g.overlayPos(n), n == right ? 0 : 2) << n;
    EXPECT_EQ(g.overlay(wrong)->currentFrame(), 2);
    EXPECT_EQ(grades(), (std::vector<int>{G::LIGHT_YELLOW, 0, 0, 0, 0}));
    for (const auto& line : {"PLAY_SOUND_CMD body=correct_answer_ loop=false random=3 multiply=false",
                             "HIDE_GAME_CHEAT_BUTTON_CMD", "UPDATE_FEEDBACK_BAR_CMD body=[1,0,0,0,0]",
                             "PLAY_SOUND_CMD body=busstation_bus_disappear_ loop=false random=2 multiply=false",
                             "PLAY_SPEECH_CMD body=\"speech_schoolbus_almost_done\""})
        EXPECT_TRUE(sentLine(line)) << line;
    EXPECT_EQ(g.step(), 2);
    EXPECT_EQ(g.tries(), 0);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(g.clockAnswers(n));
    EXPECT_TRUE(g.flvPlayback()->playing());
    app.run.advance(1500);
    shot("busstation_leaving");

    // The praise is over at once, yet only the video's end brings the next bus.
    EXPECT_EQ(g.usedHours().size(), 1u);
    auto leaving = g.flvPlayback();
    ASSERT_TRUE(advanceUntil([&] { return g.usedHours().size() == 2; }, 6000));
    EXPECT_GE(leaving->playheadTime(), 11.5);
    EXPECT_NE(g.flvPlayback(), leaving);
    EXPECT_EQ(g.busContainer().numChildren(), 1);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(g.overlay(n)->visible());
    EXPECT_NE(g.usedHours()[1], g.usedHours()[0]);
    // A first tap on the right clock makes step 2 green.
    waitForBus();
    app.mark();
    tapClock(rightClock());
    EXPECT_EQ(grades(), (std::vector<int>{G::LIGHT_YELLOW, G::LIGHT_GREEN, 0, 0, 0}));
    EXPECT_TRUE(sentLine("PLAY_SPEECH_CMD body=\"speech_schoolbus_well_done\""));
}

TEST_F(BusstationGame, TheHintCoversTheWrongClocksAndItsEndKeepsTheWrongTapMark) {
    auto& g = game();
    enter();
    waitForBus();
    const int wrong = wrongClock();
    const int other = wrongClock(wrong);
    tapClock(wrong);
    app.mark();
    pressHintButton();
    EXPECT_TRUE(sentLine("SHOW_GAME_CHEAT_CMD body=GameSettings(busstation)"));
    EXPECT_TRUE(sentLine("UPDATE_FEEDBACK_BAR_CMD body=[1,0,0,0,0]"));
    EXPECT_EQ(g.tries(), 2);
    EXPECT_EQ(g.idleAnimation()->alpha(), 0);
    for (int n : {wrong, other}) {
        EXPECT_TRUE(g.overlay(n)->visible());
        EXPECT_EQ(g.overlay(n)->currentFrame(), 2);
    }
    EXPECT_FALSE(g.overlay(rightClock())->visible());
    app.run.advance(600);
    EXPECT_EQ(g.overlay(other)->alpha(), 1);
    shot("busstation_hint");

    // The in-game buttons end the hint 3000 ms after the press: the wrong tap's mark comes back.
    ASSERT_TRUE(advanceUntil([&] { return contains(sent(), F::GAME_CHEAT_HIDDEN_INF); }, 3000));
    EXPECT_TRUE(g.overlay(wrong)->visible());
    EXPECT_EQ(g.overlay(wrong)->currentFrame(), 1);
    EXPECT_FALSE(g.overlay(other)->visible());
    EXPECT_EQ(g.idleAnimation()->alpha(), 1);
    EXPECT_FALSE(app.run.runtime().tweens->isTweening(*g.overlay(wrong)));
    // The hinted step ends yellow even when the right clock comes next.
    tapClock(rightClock());
    EXPECT_EQ(grades()[0], G::LIGHT_YELLOW);
}

TEST_F(BusstationGame, IdleHintsStartASecondAfterTheFirstBusStopsAndAClockTapCancelsThem) {
    auto& g = game();
    enter();
    app.run.advance(5000);
    EXPECT_FALSE(g.idleTimeoutActive());
    waitForBus();
    EXPECT_TRUE(g.idleTimeoutActive());
    const double stopped = app.run.nowMs();
    ASSERT_TRUE(advanceUntil([&] { return g.idleAnimation()->visible(); }, 2000));
    EXPECT_NEAR(app.run.nowMs() - stopped, 1000, 40);
    app.run.advance(600);
    shot("busstation_idle");
    // Played to its last frame, then hidden at frame 1; the next one 5000 ms after that.
    ASSERT_TRUE(advanceUntil([&] { return !g.idleAnimation()->visible(); }, 3000));
    EXPECT_EQ(g.idleAnimation()->currentFrame(), 1);
    const double ended = app.run.nowMs();
    ASSERT_TRUE(advanceUntil([&] { return g.idleAnimation()->visible(); }, 6000));
    EXPECT_NEAR(app.run.nowMs() - ended, 5000, 40);

    // A clock tap hides it and arms no new one.
    tapClock(wrongClock());
    EXPECT_FALSE(g.idleAnimation()->visible());
    app.run.advance(8000);
    EXPECT_FALSE(g.idleAnimation()->visible());
    EXPECT_TRUE(g.idleTimeoutActive());
}

TEST_F(BusstationGame, AWholePlayHasFiveDifferentHoursIsSavedAndEndsWithTheSwipeIntoTheBus) {
    auto& g = game();
    enter();
    // Steps 1 and 2 after a wrong tap, three green ones: not green enough for the reward event.
    std::vector<std::vector<int>> clocks;
    for (int step = 1; step <= 5; ++step) {
        waitForBus();
        ASSERT_EQ(g.step(), step);
        std::set<int> shown;
        for (int n = 1; n <= 3; ++n) shown.insert(g.analogWatch(n).hours());
        EXPECT_EQ(shown.size(), 3u) << step;
        shot("busstation_step" + std::to_string(step));
        if (step <= 2) tapClock(wrongClock());
        if (step == 5) app.mark();
        tapClock(rightClock());
        if (step < 5) ASSERT_TRUE(advanceUntil([&] { return g.usedHours().size() == size_t(step + 1); }, 8000));
    }
    std::set<int> targets(g.usedHours().begin(), g.usedHours().end());
    EXPECT_EQ(targets.size(), 5u);
    EXPECT_EQ(grades(), (std::vector<int>{1, 1, 2, 2, 2}));

    // The end: the bus stays at the stop, the clocks and the board go, the grade decides the speech.
    auto end = sent(true);
    for (const auto& line : {"LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD", "PLAY_SPEECH_CMD body=\"speech_schoolbus_try_again\"",
                             "SAVE_GAME_SETTINGS_CMD body=GameSettings(busstation)"})
        EXPECT_TRUE(contains(end, line)) << line;
    EXPECT_FALSE(contains(end, "PLAY_SOUND_CMD body=busstation_bus_disappear_ loop=false random=2 multiply=false"));
    EXPECT_EQ(settings().stepsColorArray, (std::vector<int>{1, 1, 2, 2, 2}));
    EXPECT_TRUE(g.finished());
    EXPECT_TRUE(g.flvPlayback()->paused());
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(g.analogWatch(n).alpha(), 0);
        EXPECT_FALSE(g.overlay(n)->visible());
    }
    // The board goes on showing the waiting bus's time, and where the clocks stood the stop's signs show.
    EXPECT_TRUE(g.digitalWatch().visible());
    EXPECT_TRUE(g.rewardIdleAnimation()->visible());
    EXPECT_TRUE(g.listensForPress());
    app.run.advance(500);
    shot("busstation_end");
    shot("end-busstation");
    app.run.renderer().renderAlways();
    for (const auto& [cx, cy] : {std::pair{1040, 305}, {1035, 467}, {1030, 632}}) {
        SCOPED_TRACE(cy);
        const uint32_t sign = app.run.renderer().pixel(cx - 50, cy) & 0xFFFFFF;
        EXPECT_EQ(sign, 0xFFC93Cu) << std::hex << "an empty disc where a clock stood: " << sign;
    }

    // The swipe: a press, then more than 40 pixels up. The two walk into the bus, then the game closes.
    app.mark();
    app.run.press(400, 500);
    EXPECT_FALSE(g.rewardIdleAnimation()->visible());
    app.run.move(400, 470);
    EXPECT_FALSE(contains(sent(), F::HIDE_INGAME_BUTTONS_CMD));
    app.run.move(405, 459);
    EXPECT_TRUE(contains(sent(), F::HIDE_INGAME_BUTTONS_CMD));
    EXPECT_TRUE(sentLine("PLAY_SOUND_CMD body=busstation_zibozabo_walk loop=false random=0 multiply=false"));
    EXPECT_FALSE(g.listensForPress());
    EXPECT_FALSE(g.followsGesture());
    app.run.release(405, 459);
    EXPECT_TRUE(g.rewardAnimation()->visible());
    EXPECT_FALSE(g.loop()->visible());
    app.run.advance(700);
    shot("busstation_reward");
    ASSERT_TRUE(advanceUntil([&] { return contains(sent(), F::FADE_OUT_GAME_CMD); }, 3000));
    EXPECT_EQ(g.rewardAnimation()->currentFrame(), g.rewardAnimation()->totalFrames());
    auto close = sent();
    auto at = [&](const std::string& name) { return std::find(close.begin(), close.end(), name) - close.begin(); };
    EXPECT_LT(at(F::FADE_OUT_GAME_CMD), at(F::CLEAN_GAMES_CMD));
    EXPECT_LT(at(F::CLEAN_GAMES_CMD), at(F::SHOW_MAIN_MENU_CMD));
    EXPECT_EQ(countOf(F::FADE_OUT_GAME_CMD), 1);
    EXPECT_FALSE(g.flvPlayback());
    app.run.advance(1500);
    EXPECT_FALSE(g.container().visible());
}

TEST_F(BusstationGame, AGreenPlayEndsWithTheRewardEventAndTheSolvedSpeech) {
    auto& g = game();
    enter();
    // One wrong tap of five leaves four green steps: the play is green.
    playToTheEnd(1);
    EXPECT_EQ(grades(), (std::vector<int>{1, 2, 2, 2, 2}));
    auto lines = app.run.log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("trackEvent game_reward_busstation") != std::string::npos; }));
    EXPECT_TRUE(contains(app.run.log().linesOf("notify"), "PLAY_SPEECH_CMD body=\"speech_schoolbus_solved\""));
    EXPECT_EQ(settings().stepsColorArray, (std::vector<int>{1, 2, 2, 2, 2}));
    EXPECT_TRUE(g.finished());
}

struct Gesture {
    const char* name;
    const char* what;
    std::vector<std::array<double, 2>> moves;  // after a press at (600, 400)
    bool release;                              // then let go where the last move ended
    bool leave;                                // or the pointer leaves the window
    bool rewards;
};

void PrintTo(const Gesture& g, std::ostream* os) { *os << g.what; }

class BusstationGesture : public BusstationGame, public ::testing::WithParamInterface<Gesture> {};

TEST_P(BusstationGesture, OnlyAVerticalMoveOfMoreThanFortyPixelsSendsTheTwoOff) {
    auto& g = game();
    enter();
    playToTheEnd();
    const auto& c = GetParam();
    app.mark();
    app.run.press(600, 400);
    for (auto [x, y] : c.moves) app.run.move(x, y);
    if (c.release) app.run.release(c.moves.empty() ? 600 : c.moves.back()[0], c.moves.empty() ? 400 : c.moves.back()[1]);
    if (c.leave) app.run.leave();
    EXPECT_EQ(contains(sent(), F::HIDE_INGAME_BUTTONS_CMD), c.rewards) << c.what;
    // The first press ends the reward hint for good.
    app.run.advance(7000);
    EXPECT_FALSE(g.rewardIdleAnimation()->visible()) << c.what;
    if (!c.rewards) {
        EXPECT_FALSE(g.followsGesture()) << c.what;
        // Moves after the gesture ended do not count; a new press does.
        app.run.move(600, 200);
        EXPECT_FALSE(contains(sent(), F::HIDE_INGAME_BUTTONS_CMD)) << c.what;
        app.run.press(600, 200);
        app.run.move(600, 260);
        EXPECT_TRUE(contains(sent(), F::HIDE_INGAME_BUTTONS_CMD)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, BusstationGesture,
    ::testing::Values(Gesture{"Tap", "a tap", {}, true, false, false},
                      Gesture{"FortyUpReleased", "40 up, released", {{600, 380}, {600, 360}}, true, false, false},
                      Gesture{"FortyOneDown", "41 down", {{600, 420}, {600, 441}}, false, false, true},
                      Gesture{"ReleaseFarAway", "a release that far away", {{600, 500}}, true, false, true},
                      Gesture{"Sideways", "sideways only", {{800, 400}, {1000, 410}}, true, false, false},
                      Gesture{"LeavingTheWindow", "leaving the window after 30", {{600, 370}}, false, true, false}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(BusstationGame, TheBackButtonMidGameLeavesNothingRunning) {
    auto& g = game();
    enter();
    waitForBus();
    tapClock(wrongClock());
    app.run.advance(300);
    app.mark();
    tapMiddleOf(*buttons().backButton());
    auto out = sent(true);
    for (const auto& line : {"STOP_SOUND_CMD body=\"busstation_ambience\"", "STOP_SOUND_CMD body=\"busstation_bus_appear_0\"",
                             "STOP_SOUND_CMD body=\"busstation_bus_appear_1\""})
        EXPECT_TRUE(contains(out, line)) << line;
    EXPECT_FALSE(contains(sent(), F::SAVE_GAME_SETTINGS_CMD));
    EXPECT_FALSE(g.flvPlayback());
    EXPECT_EQ(g.busContainer().numChildren(), 0);
    EXPECT_FALSE(g.digitalWatch().scrolling());
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(g.clockAnswers(n));
    EXPECT_FALSE(g.timeButtonAnswers());
    EXPECT_EQ(g.scopeSize(), 0u);
    EXPECT_FALSE(g.idleAnimation()->visible());
    EXPECT_FALSE(app.run.stage().hasEventListener(rt::PointerEvent::MOUSE_DOWN) && g.listensForPress());
    app.run.advance(12000);
    EXPECT_FALSE(g.container().visible());
    EXPECT_FALSE(g.idleAnimation()->visible());
    EXPECT_FALSE(g.loop()->isPlaying());

    // The back button during the reward hint: the save stands and nothing listens on.
    enter();
    playToTheEnd();
    ASSERT_TRUE(g.listensForPress());
    tapMiddleOf(*buttons().backButton());
    EXPECT_FALSE(g.listensForPress());
    EXPECT_FALSE(g.rewardIdleAnimation()->visible());
    EXPECT_EQ(settings().stepsColorArray, (std::vector<int>{2, 2, 2, 2, 2}));
}

// The idle hint's hand tapped the middle clock whatever the answer.
TEST_F(BusstationGame, TheIdleHintPointsAtTheClockThatShowsTheTime) {
    unsigned seed = 7;
    app.config().setRandomSource([&seed] {
        seed = (seed * 1103515245u + 12345u) & 0x7fffffffu;
        return static_cast<double>(seed) / 2147483648.0;
    });
    enter();
    waitForBus();
    const int right = rightClock();
    ASSERT_NE(right, 2);  // the seed gives an answer away from the middle
    auto& hint = *game().idleAnimation();
    ASSERT_TRUE(advanceUntil([&] { return hint.visible() && hint.currentFrame() >= 30; }, 8000));
    const auto hand = game().clockButton(right)->localToGlobal(0, 0);
    const auto middle = game().clockButton(2)->localToGlobal(0, 0);
    const auto at = hint.localToGlobal(0, 0);
    EXPECT_NEAR(at.x - 550, hand.x - middle.x, 0.5);
    EXPECT_NEAR(at.y - 166, hand.y - middle.y, 0.5);
    shot("busstation_idle_hint");
}

// The drive-off engine sound played on into the world after the back button.
TEST_F(BusstationGame, TheBackButtonWhileTheBusDrivesOffStopsItsEngine) {
    enter();
    waitForBus();
    tapClock(rightClock());
    app.run.advance(500);
    app.mark();
    tapMiddleOf(*buttons().backButton());
    for (const auto& line : {"STOP_SOUND_CMD body=\"busstation_bus_disappear_0\"",
                             "STOP_SOUND_CMD body=\"busstation_bus_disappear_1\""})
        EXPECT_TRUE(sentLine(line)) << line;
}

// While a help video runs every speech is over at once and silent: a bus that stops then never said its time.
TEST_F(BusstationGame, ABusThatStopsDuringAHelpVideoSpeaksItsTimeWhenTheVideoCloses) {
    enter();
    app.mark();
    app.config().helpVideoRunning = true;  // as the help button sets it while its video plays
    waitForBus();
    app.mark();
    // The video player's close: the help's end is told while its flag is still set, then the flag goes.
    app.send(F::HIDE_GAME_HELP_CMD, &settings());
    app.config().helpVideoRunning = false;
    app.run.advanceFrames(2);
    EXPECT_EQ(countOf(F::PLAY_SPEECH_TIME_BUSSTATION_CMD), 1);
}

TEST(BusstationDirectStart, TheBinaryOpensTheBusStopAndTheBusArrives) {
    testsupport::TempFolder dir;
    const auto log = dir / "run.log";
    const auto shot = dir / "busstation.png";
    auto out = testsupport::runZibozabo({"--headless", "--run-ms", "11000", "--game-id", "busstation",
                                         "--device-folder", (dir / "device").string(), "--assets-url",
                                         "file:///nonexistent-zibozabo-assets/", "--log", log.string(),
                                         "--screenshot", "10500:" + shot.string()});
    ASSERT_EQ(out.exitCode, 0) << out.stderrText;
    auto text = rt::io::readFile(log);
    ASSERT_TRUE(text.has_value());
    for (const auto& expected : {"notify START_GAME_CMD body=GameSettings(busstation)", "game_start_busstation",
                                 "video play files/videos/animation_level2_bus_final.flv",
                                 "notify PLAY_SPEECH_TIME_BUSSTATION_CMD body=TimeObject("})
        EXPECT_NE(text->find(expected), std::string::npos) << expected;
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::create_directories(std::filesystem::path(ZZ_BUILD_DIR) / "screens");
    std::filesystem::copy_file(shot, std::filesystem::path(ZZ_BUILD_DIR) / "screens" / "busstation_direct.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
