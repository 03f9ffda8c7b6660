// The homework game played through the pointer in the whole headless app: rubbing strokes, the share that
// counts a clock as rubbed out, the decisions, a whole play to its grade and save, the hint, idle hints,
// leaving mid-game and strokes ended by the pointer leaving the stage.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

#include "HomeworkFixture.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/BitmapData.h"
#include "runtime/text/TextField.h"
#include "runtime/io/Files.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"
#include "view/FeedbackBarMediator.h"

namespace {

using F = zz::ApplicationFacade;
using G = zz::GameSettings;
using Homework = zztest::HomeworkGame;
using Lines = std::vector<std::string>;

const std::string kEraser = "PLAY_SOUND_CMD body=homework_eraser_ loop=false random=8 multiply=true";
const std::string kCorrect = "PLAY_SOUND_CMD body=correct_answer_ loop=false random=3 multiply=false";
const std::string kWrong = "PLAY_SOUND_CMD body=wrong_answer_ loop=false random=3 multiply=false";

std::filesystem::path screens() {
    auto dir = std::filesystem::path(ZZ_BUILD_DIR) / "screens";
    std::filesystem::create_directories(dir);
    return dir;
}

// The stage as drawn, for pixel reads.
std::shared_ptr<rt::BitmapData> picture(testsupport::HeadlessRun& run) {
    auto data = std::make_shared<rt::BitmapData>(run.stage().stageWidth(), run.stage().stageHeight(), false);
    data->draw(run.stage());
    return data;
}

TEST_F(Homework, TheSceneHoldsTheWrittenTimeAndThreeClocksWithALayerEach) {
    startPlay();
    ASSERT_TRUE(game->scene() && game->timeButton() && game->paperplaneButton() && game->rewardAnimation());
    ASSERT_NE(game->timeText(), nullptr);
    const auto& time = *game->currentTime();
    EXPECT_EQ(game->timeText()->text(), zz::GameHomeworkMediator::writtenTime(time.hours, time.minutes));
    EXPECT_EQ(zz::GameHomeworkMediator::writtenTime(1, 5), "01:05");
    EXPECT_EQ(zz::GameHomeworkMediator::writtenTime(12, 30), "12:30");
    const double xs[] = {320, 635, 950};
    for (int i = 1; i <= 3; ++i) {
        const auto& watch = *game->watch(i);
        const auto& mask = *game->watchMask(i);
        EXPECT_DOUBLE_EQ(watch.x(), xs[i - 1]);
        EXPECT_DOUBLE_EQ(watch.y(), 588);
        EXPECT_EQ(mask.id(), i);
        // A square 10 units inside the clock's bounds, above all three clocks.
        EXPECT_EQ(mask.size(), int(watch.width() - 20));
        EXPECT_DOUBLE_EQ(mask.x(), watch.x() - std::floor(watch.width() / 2 - 10 + 0.5));
        EXPECT_DOUBLE_EQ(mask.y(), watch.y() - std::floor(watch.height() / 2 - 10 + 0.5));
        EXPECT_GT(game->watchContainer()->getChildIndex(game->watchMask(i)),
                  game->watchContainer()->getChildIndex(game->watch(3)));
    }
    EXPECT_EQ(rightClock() > 0, true);
    EXPECT_EQ(wrongClocks().size(), 2u);
    EXPECT_EQ(game->idleAnimation()->y(), 470);  // its x follows a wrong clock
    EXPECT_DOUBLE_EQ(game->rewardIdleAnimation()->y(), 308);
    EXPECT_FALSE(game->idleAnimation()->visible());
    app.run.screenshot(screens() / "homework_step1.png");
}

TEST_F(Homework, RubbingLeavesWhiteStrokesThatCoverTheClock) {
    startPlay();
    const int wrong = wrongClocks().front();
    const auto before = picture(app.run);
    app.mark();
    stroke(wrong, {{37, 37}, {200, 37}, {37, 77}});
    // White where the finger went over the clock's yellow rim; the rim as it was elsewhere.
    const auto after = picture(app.run);
    const auto mid = onLayer(wrong, 37, 37);
    EXPECT_NE(before->getPixel(int(mid.x), int(mid.y)), 0xFFFFFFu);
    EXPECT_EQ(after->getPixel(int(mid.x), int(mid.y)), 0xFFFFFFu);
    const auto untouched = onLayer(wrong, 37, 207);
    EXPECT_EQ(after->getPixel(int(untouched.x), int(untouched.y)), before->getPixel(int(untouched.x), int(untouched.y)));
    // The first move places the pen and sounds; the turn back sounds again.
    const auto sent = app.sentSinceMark(true);
    EXPECT_EQ(count(sent, kEraser), 2);
    EXPECT_TRUE(game->watchMask(wrong)->startedPainting());
    EXPECT_EQ(game->currentMask(), game->watchMask(wrong).get());
    // Strokes of 50 units: the box of the three points grows by 25 on each side.
    const auto box = game->watchMask(wrong)->paintingSprite().getBounds(game->watchMask(wrong).get());
    EXPECT_DOUBLE_EQ(box.x, 12);
    EXPECT_DOUBLE_EQ(box.width, 213);
    EXPECT_DOUBLE_EQ(box.height, 90);
    app.run.screenshot(screens() / "homework_rubbing.png");
    releaseAt(wrong, 37, 77);
}

TEST_F(Homework, AClockCountsAsRubbedOutOnceItsStrokesSpanHalfItsSquare) {
    startPlay();
    const int wrong = wrongClocks().front();
    auto& mask = *game->watchMask(wrong);
    struct Case {
        double percent;
        bool rubbedOut;
    };
    // The strokes of each release add to the same box: 30 % stays, a little more passes the half.
    for (const Case c : {Case{30, false}, Case{49, false}, Case{52, true}}) {
        app.mark();
        rub(wrong, c.percent);
        EXPECT_NEAR(mask.getPaintedPercentage(), c.percent, 1.5) << c.percent;
        EXPECT_EQ(mask.finished(), c.rubbedOut) << c.percent;
        EXPECT_EQ(count(app.sentSinceMark(true), kCorrect), c.rubbedOut ? 1 : 0) << c.percent;
    }
    EXPECT_EQ(game->correctWipes(), 1);
    EXPECT_FALSE(game->timeButtonActive());
    // The white cover fades in over a second; after it, moves over the layer draw nothing.
    app.run.advance(1100);
    const auto clockCentre = game->watch(wrong)->localToGlobal(0, 0);
    EXPECT_EQ(picture(app.run)->getPixel(int(clockCentre.x), int(clockCentre.y)), 0xFFFFFFu);
    stroke(wrong, {{30, 30}, {200, 200}});
    EXPECT_DOUBLE_EQ(mask.getPaintedPercentage(), 0);
    releaseAt(wrong, 200, 200);
    EXPECT_EQ(game->correctWipes(), 1);  // never counts again in this step
}

TEST_F(Homework, PercentagesOfStrokeBoxes) {
    startPlay();
    auto& mask = *game->watchMask(1);
    const double side = mask.size();
    struct Case {
        const char* what;
        std::vector<rt::Point> points;
        double percent;
    };
    const Case cases[] = {
        {"a tap places the pen only", {{100, 100}}, 0},
        {"a diagonal from corner to corner", {{25, 25}, {side - 25, side - 25}}, 100},
        {"a short line", {{100, 100}, {150, 100}}, 100.0 * 100 * 50 / (side * side)},
        {"beyond the square", {{25, 25}, {side + 60, side + 60}}, 100.0 * (side + 85) * (side + 85) / (side * side)},
    };
    for (const auto& c : cases) {
        mask.reset();
        mask.setStartedPainting(false);
        auto& g = mask.paintingSprite().graphics();
        g.moveTo(c.points.front().x, c.points.front().y);
        for (std::size_t i = 1; i < c.points.size(); ++i) g.lineTo(c.points[i].x, c.points[i].y);
        EXPECT_NEAR(mask.getPaintedPercentage(), c.percent, 0.01) << c.what;
    }
}

TEST_F(Homework, ATapAndAReleaseWithoutRubbingDecideNothing) {
    startPlay();
    const int wrong = wrongClocks().front();
    app.mark();
    auto p = onLayer(wrong, 100, 100);
    app.run.tap(p.x, p.y);
    EXPECT_DOUBLE_EQ(game->watchMask(wrong)->getPaintedPercentage(), 0);
    // A press and release on the desk, far from every layer.
    app.run.tap(1300, 700);
    const auto sent = app.sentSinceMark(true);
    EXPECT_EQ(count(sent, kCorrect) + count(sent, kWrong), 0);
    EXPECT_EQ(game->tries(), 1);
    EXPECT_TRUE(game->timeButtonActive());
}

TEST_F(Homework, PointsOnTheTopOrLeftEdgeDrawNothingYetSoundOnAReversal) {
    startPlay();
    const int wrong = wrongClocks().front();
    app.mark();
    // Along the left edge (x 0), down and back up: nothing drawn, a sound at the start and at the turn.
    stroke(wrong, {{0, 50}, {0, 150}, {0, 80}});
    EXPECT_DOUBLE_EQ(game->watchMask(wrong)->getPaintedPercentage(), 0);
    EXPECT_FALSE(game->watchMask(wrong)->startedPainting());
    EXPECT_GE(count(app.sentSinceMark(true), kEraser), 2);
    releaseAt(wrong, 0, 80);
}

struct Decision {
    const char* what;
    // Which clocks one stroke crosses: the right clock, the wrong ones, or both kinds.
    bool right, firstWrong, secondWrong;
    bool solved;
    bool wrongAnswer;
};

class HomeworkDecisions : public zztest::HomeworkGame, public ::testing::WithParamInterface<Decision> {};

TEST_P(HomeworkDecisions, OneStrokeOverSeveralClocks) {
    const auto& c = GetParam();
    startPlay();
    auto wrong = wrongClocks();
    std::vector<int> crossed;
    for (int i = 1; i <= 3; ++i)
        if ((i == rightClock() && c.right) || (i == wrong[0] && c.firstWrong) || (i == wrong[1] && c.secondWrong))
            crossed.push_back(i);
    app.mark();
    // One press, a zigzag over each crossed layer in turn from left to right, one release.
    auto p = onLayer(crossed.front(), 30, 30);
    app.run.press(p.x, p.y);
    for (int layer : crossed)
        for (rt::Point q : {rt::Point{30, 30}, rt::Point{210, 40}, rt::Point{30, 210}, rt::Point{210, 210}}) {
            auto s = onLayer(layer, q.x, q.y);
            app.run.move(s.x, s.y);
        }
    auto end = onLayer(crossed.back(), 210, 210);
    app.run.release(end.x, end.y);
    const auto sent = app.sentSinceMark(true);
    EXPECT_EQ(count(sent, kCorrect), c.solved ? 1 : (c.wrongAnswer ? 0 : 1)) << c.what;
    EXPECT_EQ(count(sent, kWrong), c.wrongAnswer ? 1 : 0) << c.what;
    EXPECT_EQ(zztest::contains(sent, "PLAY_SPEECH_CMD body=\"speech_homework_incorrect\""), c.wrongAnswer) << c.what;
    EXPECT_EQ(zztest::contains(sent, F::SHOW_GAME_CHEAT_BUTTON_CMD), c.wrongAnswer) << c.what;
    EXPECT_EQ(game->tries(), c.wrongAnswer ? 2 : 1) << c.what;
    if (c.solved) EXPECT_EQ(game->step(), 2) << c.what;
    if (c.wrongAnswer) {
        // Every crossed layer fades back to empty within a second.
        app.run.advance(1100);
        for (int layer : crossed) {
            EXPECT_DOUBLE_EQ(game->watchMask(layer)->getPaintedPercentage(), 0) << c.what;
            EXPECT_DOUBLE_EQ(game->watchMask(layer)->alpha(), 1) << c.what;
            EXPECT_FALSE(game->watchMask(layer)->finished()) << c.what;
        }
    }
}

// Readable names for the cases in test listings.
void PrintTo(const Decision& d, std::ostream* os) { *os << d.what; }
std::string decisionName(const ::testing::TestParamInfo<Decision>& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.what; *c && *c != ':'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Homework, HomeworkDecisions,
    ::testing::Values(Decision{"both wrong clocks: solved with one sound", false, true, true, true, false},
                      Decision{"all three clocks", true, true, true, false, true},
                      Decision{"the right clock and a wrong one", true, true, false, false, true},
                      Decision{"the right clock alone", true, false, false, false, true},
                      Decision{"one wrong clock: one correct wipe", false, true, false, false, false}),
    decisionName);

TEST_F(Homework, TheRightClockOnlyTouchedFadesBackSilently) {
    startPlay();
    const int right = rightClock();
    app.mark();
    rub(right, 35);
    EXPECT_NEAR(game->watchMask(right)->getPaintedPercentage(), 35, 1.5);
    app.run.advance(1100);
    EXPECT_DOUBLE_EQ(game->watchMask(right)->getPaintedPercentage(), 0);
    auto sent = app.sentSinceMark(true);
    EXPECT_EQ(count(sent, kCorrect) + count(sent, kWrong), 0);
    EXPECT_EQ(game->tries(), 1);
    // The time button still answers: the teacher says the time again.
    app.mark();
    tapOn(*game->timeButton());
    EXPECT_EQ(count(app.sentSinceMark(), F::PLAY_SPEECH_TIME_HOMEWORK_CMD), 1);
    // A wrong clock at the same share keeps its strokes.
    const int wrong = wrongClocks().front();
    rub(wrong, 35);
    app.run.advance(1100);
    EXPECT_NEAR(game->watchMask(wrong)->getPaintedPercentage(), 35, 1.5);
}

TEST_F(Homework, AWholePlayToItsGradeSaveAndPaperPlane) {
    // Steps 1 and 2 solved at once, step 3 after a wrong answer, 4 and 5 at once: four green, green play.
    settings().blocked = false;  // the level is open, as the world opens it after the school game
    startPlay();
    std::set<int> hours;
    zz::TimeObject lastTarget;
    for (int step = 1; step <= 5; ++step) {
        ASSERT_EQ(game->step(), step);
        const auto& time = *game->currentTime();
        lastTarget = time;
        hours.insert(time.hours);
        const auto& minutes = zz::GameHomeworkMediator::targetMinutesOf(step);
        EXPECT_NE(std::find(minutes.begin(), minutes.end(), time.minutes), minutes.end()) << step;
        std::set<int> clockHours;
        for (int i = 1; i <= 3; ++i) {
            clockHours.insert(game->watch(i)->timeHours());
            EXPECT_EQ(game->watch(i)->timeMinutes() % zz::GameHomeworkMediator::distractorMinuteStepOf(step), 0);
        }
        EXPECT_EQ(clockHours.size(), 3u) << step;
        if (step == 3) {
            rub(rightClock(), 80);
            // Its strokes count at every decision until they have faded.
            app.run.advance(1100);
        }
        app.mark();
        if (step == 5) app.run.screenshot(screens() / "homework_step5.png");
        solveStep();
        const auto sent = app.sentSinceMark(true);
        EXPECT_EQ(count(sent, kCorrect), 2) << step;

        if (step < 5) {
            // No recording: the praise ends at once and the next step begins.
            EXPECT_TRUE(zztest::contains(sent, step == 3 ? "PLAY_SPEECH_CMD body=\"speech_homework_almost_done\""
                                                         : "PLAY_SPEECH_CMD body=\"speech_homework_well_done\""))
                << step;
        }
    }
    EXPECT_EQ(hours.size(), 5u);
    EXPECT_EQ(settings().stepsColorArrayTemp, (std::vector<int>{2, 2, 1, 2, 2}));
    const auto end = app.sentSinceMark(true);
    Lines names;
    for (auto& l : end)
        for (const auto& n : {F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD, F::CLEAN_GAMES_CMD, F::SAVE_GAME_SETTINGS_CMD})
            if (l.rfind(n, 0) == 0) names.push_back(l);
    EXPECT_EQ(names, (Lines{F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD, F::CLEAN_GAMES_CMD,
                            F::SAVE_GAME_SETTINGS_CMD + " body=GameSettings(homework)"}));
    EXPECT_TRUE(zztest::contains(end, "PLAY_SPEECH_CMD body=\"speech_homework_solved\""));
    EXPECT_TRUE(zztest::contains(end, "STOP_SOUND_CMD body=\"homework_ambience\""));
    bool rewardTracked = false;
    for (auto& l : app.run.log().linesOf("track")) rewardTracked |= l.find("game_reward_homework") != std::string::npos;
    EXPECT_TRUE(rewardTracked);
    // The play is kept: its grades are stored.
    EXPECT_EQ(settings().stepsColorArray, (std::vector<int>{2, 2, 1, 2, 2}));
    // The reward: the solved page (the written time and the one clock that shows it; the rubbed-out clocks
    // gone with their white covers), backdrop hidden, rubbing off, the reward hint round the plane.
    EXPECT_EQ(game->timeText()->text(), zz::GameHomeworkMediator::writtenTime(lastTarget.hours, lastTarget.minutes));
    int clocksShown = 0;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const bool right = game->watch(i)->timeHours() == lastTarget.hours && game->watch(i)->timeMinutes() == lastTarget.minutes;
        EXPECT_DOUBLE_EQ(game->watch(i)->alpha(), right ? 1 : 0);
        EXPECT_DOUBLE_EQ(game->watchMask(i)->alpha(), right ? 1 : 0);  // a white cover left alone is a bare square
        clocksShown += game->watch(i)->alpha() > 0;
    }
    EXPECT_EQ(clocksShown, 1);
    EXPECT_FALSE(game->currentTime().has_value());
    EXPECT_FALSE(game->listeningToScene());
    auto* backdrop = app.facade().retrieveMediator<zz::GameBackgroundMediator>(zz::GameBackgroundMediator::NAME);
    EXPECT_FALSE(backdrop->container().visible());
    EXPECT_TRUE(game->rewardIdleAnimation()->visible());
    const double painted = game->watchMask(2)->getPaintedPercentage();
    stroke(2, {{30, 30}, {200, 200}});
    EXPECT_DOUBLE_EQ(game->watchMask(2)->getPaintedPercentage(), painted);
    releaseAt(2, 200, 200);
    // The reward hint plays, rests 5 s and plays again.
    app.run.advance(1000);
    EXPECT_FALSE(game->rewardIdleAnimation()->visible());
    app.run.advance(5000);
    EXPECT_TRUE(game->rewardIdleAnimation()->visible());
    app.run.screenshot(screens() / "homework_reward_hint.png");
    app.run.screenshot(screens() / "end-homework.png");

    app.mark();
    tapOn(*game->paperplaneButton());
    EXPECT_FALSE(game->rewardIdleAnimation()->visible());
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::HIDE_INGAME_BUTTONS_CMD));
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(true),
                                 "PLAY_SOUND_CMD body=homework_paperplane loop=false random=0 multiply=false"));
    app.run.advanceFrames(12);
    app.run.screenshot(screens() / "homework_paperplane.png");
    EXPECT_FALSE(zztest::contains(app.sentSinceMark(), F::FADE_OUT_GAME_CMD));
    app.run.advance(1500);
    Lines closing;
    for (auto& l : app.sentSinceMark())
        if (l == F::FADE_OUT_GAME_CMD || l == F::CLEAN_GAMES_CMD || l == F::SHOW_MAIN_MENU_CMD) closing.push_back(l);
    EXPECT_EQ(closing, (Lines{F::FADE_OUT_GAME_CMD, F::CLEAN_GAMES_CMD, F::SHOW_MAIN_MENU_CMD}));
    EXPECT_EQ(game->rewardAnimation()->currentFrame(), game->rewardAnimation()->totalFrames());
    EXPECT_EQ(game->scopeSize(), 0u);
}

TEST_F(Homework, APlayWithTwoHintedStepsEndsTryAgainAndIsStillSaved) {
    settings().blocked = false;
    startPlay();
    for (int step = 1; step <= 5; ++step) {
        if (step <= 2) {
            rub(rightClock(), 80);  // a wrong answer, then the hint
            app.run.advance(1100);
            tapOn(*buttons->cheatButton());
        }
        solveStep();
    }
    EXPECT_EQ(settings().stepsColorArrayTemp, (std::vector<int>{1, 1, 2, 2, 2}));
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(true), "PLAY_SPEECH_CMD body=\"speech_homework_try_again\""));
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::SAVE_GAME_SETTINGS_CMD));
    EXPECT_TRUE(game->paperplaneActive());
}

TEST_F(Homework, TheHintFadesTheWrongClocksUntilAPressOnTheScene) {
    startPlay();
    // The hint button shows only after a wrong answer.
    EXPECT_FALSE(buttons->cheatButton()->visible());
    rub(rightClock(), 80);
    app.run.advance(1500);
    ASSERT_TRUE(buttons->cheatButton()->visible());
    app.mark();
    tapOn(*buttons->cheatButton());
    EXPECT_EQ(game->tries(), 3);
    EXPECT_EQ(settings().stepsColorArrayTemp[0], G::LIGHT_YELLOW);
    EXPECT_DOUBLE_EQ(game->idleAnimation()->alpha(), 0);
    app.run.advance(600);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(game->watch(i)->alpha(), game->showsTarget(i) ? 1 : 0.25, 0.01) << i;
    app.run.screenshot(screens() / "homework_hint.png");
    // A press on the scene ends it at once.
    app.mark();
    auto p = onLayer(rightClock(), 100, 100);
    app.run.press(p.x, p.y);
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::GAME_CHEAT_HIDDEN_INF));
    app.run.advanceFrames(2);
    for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(game->watch(i)->alpha(), 1) << i;
    EXPECT_DOUBLE_EQ(game->idleAnimation()->alpha(), 1);
    app.run.release(p.x, p.y);
    // Solved after the hint: yellow.
    solveStep();
    EXPECT_EQ(settings().stepsColorArrayTemp[0], G::LIGHT_YELLOW);
}

TEST_F(Homework, IdleHintsOnTheVirtualClock) {
    startPlay();
    auto& idle = *game->idleAnimation();
    app.run.advance(1900);
    EXPECT_FALSE(idle.visible());
    app.run.advance(150);
    EXPECT_TRUE(idle.visible());
    app.run.screenshot(screens() / "homework_idle_hint.png");
    // It plays one frame per displayed frame, hides, and comes back 5 s later.
    int frames = 0;
    while (idle.visible() && frames < 100) {
        app.run.advanceFrames(1);
        ++frames;
    }
    EXPECT_LE(frames, idle.totalFrames());
    EXPECT_GE(frames, idle.totalFrames() - 3);
    EXPECT_EQ(idle.currentFrame(), 1);
    app.run.advance(4900);
    EXPECT_FALSE(idle.visible());
    app.run.advance(150);
    EXPECT_TRUE(idle.visible());
    // A press ends it and arms nothing new; the end of a help video arms it again.
    app.run.tap(1300, 700);
    EXPECT_FALSE(idle.visible());
    app.run.advance(12000);
    EXPECT_FALSE(idle.visible());
    app.send(F::HIDE_GAME_HELP_CMD, &settings());
    app.run.advance(5100);
    EXPECT_TRUE(idle.visible());
}

TEST_F(Homework, BackMidStrokeLeavesNothingRunning) {
    startPlay();
    const int wrong = wrongClocks().front();
    rub(rightClock(), 80);  // a fade runs and the hint button is on offer
    stroke(wrong, {{30, 30}, {200, 40}});
    ASSERT_TRUE(game->rubbing());
    app.mark();
    tapOn(*buttons->backButton());
    const auto sent = app.sentSinceMark(true);
    EXPECT_TRUE(zztest::contains(sent, "STOP_SOUND_CMD body=\"homework_ambience\""));
    EXPECT_FALSE(zztest::contains(sent, F::SAVE_GAME_SETTINGS_CMD));
    EXPECT_FALSE(game->rubbing());
    EXPECT_FALSE(game->listeningToScene());
    EXPECT_EQ(game->scopeSize(), 0u);
    const double painted = game->watchMask(wrong)->getPaintedPercentage();
    auto p = onLayer(wrong, 100, 200);
    app.run.press(p.x, p.y);
    app.run.move(p.x + 50, p.y);
    EXPECT_DOUBLE_EQ(game->watchMask(wrong)->getPaintedPercentage(), painted);
    app.run.release(p.x + 50, p.y);
    app.mark();
    app.run.advance(12000);
    EXPECT_FALSE(game->idleAnimation()->visible());
    EXPECT_FALSE(game->container().visible());
    // The world plays on behind; nothing of the game sounds any more.
    for (auto& line : app.sentSinceMark(true))
        for (const char* own : {"homework_", "correct_answer_", "wrong_answer_", "PLAY_SPEECH_TIME_HOMEWORK_CMD"})
            EXPECT_EQ(line.find(own), std::string::npos) << line;
    EXPECT_EQ(settings().stepsColorArray, (std::vector<int>(5, G::LIGHT_OFF)));
}

TEST_F(Homework, ThePointerLeavingTheStageEndsTheStroke) {
    startPlay();
    const int wrong = wrongClocks().front();
    auto& mask = *game->watchMask(wrong);
    stroke(wrong, {{40, 40}, {120, 40}});
    app.run.leave();
    EXPECT_FALSE(mask.startedPainting());
    // Back in, still pressed, lower down: a new stroke, with no line joining it to the first.
    app.mark();
    auto in = onLayer(wrong, 120, 200);
    app.run.move(in.x, in.y);
    auto on = onLayer(wrong, 180, 200);
    app.run.move(on.x, on.y);
    EXPECT_EQ(count(app.sentSinceMark(true), kEraser), 1);
    // Two separate strokes: the box spans both, but nothing is drawn between them.
    const auto box = mask.paintingSprite().getBounds(&mask);
    EXPECT_DOUBLE_EQ(box.y, 15);
    EXPECT_DOUBLE_EQ(box.bottom(), 225);
    EXPECT_FALSE(mask.paintingSprite().graphics().hitTest(120, 120));
    EXPECT_TRUE(mask.paintingSprite().graphics().hitTest(150, 200));
    app.run.release(on.x, on.y);
    EXPECT_EQ(game->currentMask(), nullptr);
}

TEST_F(Homework, EachPressBeginsANewStroke) {
    startPlay();
    const int wrong = wrongClocks().front();
    auto& mask = *game->watchMask(wrong);
    // Lifted and put down again lower on the same clock, without leaving it: no line joins the two.
    stroke(wrong, {{40, 40}, {120, 40}});
    releaseAt(wrong, 120, 40);
    stroke(wrong, {{120, 200}, {180, 200}});
    EXPECT_FALSE(mask.paintingSprite().graphics().hitTest(120, 120));
    EXPECT_TRUE(mask.paintingSprite().graphics().hitTest(150, 200));
    releaseAt(wrong, 180, 200);
    // The next step's fresh layers: the first press draws nothing from their corner.
    solveStep();
    ASSERT_EQ(game->step(), 2);
    auto& fresh = *game->watchMask(wrongClocks().front());
    stroke(wrongClocks().front(), {{150, 150}, {200, 150}});
    EXPECT_FALSE(fresh.paintingSprite().graphics().hitTest(10, 10));
    EXPECT_DOUBLE_EQ(fresh.paintingSprite().getBounds(&fresh).x, 125);
    releaseAt(wrongClocks().front(), 200, 150);
}

TEST_F(Homework, AReleaseAwayFromTheSceneLeavesAHoveringPointerRubbingNothing) {
    startPlay();
    const int wrong = wrongClocks().front();
    stroke(wrong, {{40, 40}, {120, 40}});
    const double painted = game->watchMask(wrong)->getPaintedPercentage();
    // Released outside the window: the scene hears no release, yet a pointer that is up draws nothing.
    app.run.leave();
    app.run.release(-20, -20);
    for (double y : {60.0, 120.0, 180.0}) {
        auto p = onLayer(wrong, 150, y);
        app.run.move(p.x, p.y);
    }
    EXPECT_DOUBLE_EQ(game->watchMask(wrong)->getPaintedPercentage(), painted);
    // The next press and release on the scene rub and decide as ever.
    rub(wrong, 80);
    EXPECT_TRUE(game->watchMask(wrong)->finished());
}

// A release outside the scene decided nothing: the clock rubbed out was accepted one tap late.
TEST_F(Homework, AReleaseAnywhereEndsTheStrokeAndJudgesIt) {
    startPlay();
    const int wrong = wrongClocks().front();
    const double side = game->watchMask(wrong)->size() * std::sqrt(0.8);
    const double a = 30, b = a + side - zz::HomeworkWatchMask::STROKE_THICKNESS;
    stroke(wrong, {{a, a}, {b, a}, {a, b}, {b, b}});
    app.run.release(-20, -20);  // outside the window
    EXPECT_TRUE(game->watchMask(wrong)->finished());
    EXPECT_EQ(game->correctWipes(), 1);
}

// The idle hint rubbed the middle clock whatever the answer, and a child who copied it lost a try.
TEST_F(Homework, TheIdleHintRubsOutAWrongClock) {
    unsigned seed = 3;
    app.config().setRandomSource([&seed] {
        seed = (seed * 1103515245u + 12345u) & 0x7fffffffu;
        return static_cast<double>(seed) / 2147483648.0;
    });
    startPlay();
    bool middleWasRight = false;
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(game->step(), step);
        middleWasRight = middleWasRight || game->showsTarget(2);
        // The clip's art rubs the clock 5 units to the right of its origin.
        const double rubbed = game->idleAnimation()->x() + 5;
        int under = 0;
        for (int i = 1; i <= 3; ++i)
            if (game->watch(i)->x() == rubbed) under = i;
        ASSERT_NE(under, 0);
        EXPECT_FALSE(game->showsTarget(under));
        solveStep();
        if (step < 5) ASSERT_TRUE(game->step() == step + 1);
    }
    EXPECT_TRUE(middleWasRight);  // the seed puts the answer in the middle at least once
}

// After a help video the rubbing hint came back over the paper plane of a finished play.
TEST_F(Homework, NoIdleHintComesBackOverTheRewardAfterAHelpVideo) {
    startPlay();
    for (int step = 1; step <= 5; ++step) solveStep();
    ASSERT_TRUE(game->paperplaneActive());
    app.config().helpVideoRunning = true;
    app.send(F::SHOW_GAME_HELP_CMD, &settings());
    app.send(F::HIDE_GAME_HELP_CMD, &settings());
    app.config().helpVideoRunning = false;
    for (int i = 0; i < 20; ++i) {
        app.run.advance(1000);
        EXPECT_FALSE(game->idleAnimation()->visible());
    }
}

TEST(HomeworkDirectStart, TheBinaryOpensTheHomeworkGameAtOnce) {
    testsupport::TempFolder dir;
    const auto log = dir / "run.log";
    const auto shot = dir / "start.png";
    auto out = testsupport::runZibozabo({"--headless", "--run-ms", "2500", "--game-id", "homework", "--device-folder",
                                         (dir / "device").string(), "--assets-url",
                                         "file:///nonexistent-zibozabo-assets/", "--log", log.string(),
                                         "--screenshot", "2400:" + shot.string()});
    ASSERT_EQ(out.exitCode, 0) << out.stderrText;
    auto text = rt::io::readFile(log);
    ASSERT_TRUE(text.has_value());
    for (const auto& expected : {"notify START_GAME_CMD body=GameSettings(homework)",
                                 "notify GAME_STARTED_INF body=GameSettings(homework)", "game_start_homework",
                                 "notify SHOW_GAME_INTRO_CMD"})
        EXPECT_NE(text->find(expected), std::string::npos) << expected;
    // Once the intro has closed, the first step speaks its time.
    if (text->find("notify HIDE_GAME_HELP_CMD") != std::string::npos)
        EXPECT_NE(text->find("notify PLAY_SPEECH_TIME_HOMEWORK_CMD"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
