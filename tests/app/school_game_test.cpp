// The school game played through the pointer: minute labels onto the chalkboard clock, the hint, idle
// hints, the try limit, the bell and leaving by the back button.
#include <gtest/gtest.h>

#include <set>

#include "MorningGamesFixture.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "view/viewComponents/FeedbackBarLight.h"

namespace {

using F = zz::ApplicationFacade;
using G = zz::GameSettings;
using Names = std::vector<std::string>;

class SchoolGame : public zztest::MorningGames {
protected:
    zz::GameSettings& settings() { return config().gameSchoolSettings(); }

    // The shown, draggable ball that carries the label.
    zz::DraggingWatchNumber* ballWith(int label) {
        for (int k = 1; k <= zz::GameSchoolMediator::NUMBER_COUNT; ++k) {
            auto& n = school->number(k);
            if (n.value() == label && n.asset()->visible() && n.draggingEnabled()) return &n;
        }
        return nullptr;
    }
    std::vector<int> shownLabels() {
        std::vector<int> out;
        for (int k = 1; k <= zz::GameSchoolMediator::NUMBER_COUNT; ++k)
            if (school->number(k).asset()->visible()) out.push_back(school->number(k).value());
        std::sort(out.begin(), out.end());
        return out;
    }
    void dropLabel(int label, int placeK) {
        auto* ball = ballWith(label);
        ASSERT_NE(ball, nullptr) << label;
        dragTo(originOf(*ball->asset()), originOf(*school->place(placeK).asset()));
    }
    bool atHome(const zz::DraggingWatchNumber& n) { return n.asset()->x() == n.homeX && n.asset()->y() == n.homeY; }
    // Every label of the step that belongs on the clock goes to its place.
    void solveStep() {
        for (int label : shownLabels())
            if (label > 0 && label % 5 == 0 && !school->place(label / 5).solved) dropLabel(label, label / 5);
    }
    int chalkFrame(int k) { return school->place(k).animation->currentFrame(); }
    int chalkLast(int k) { return school->place(k).animation->totalFrames(); }
    void ringBell() {
        tapOn(*school->bell());
        ASSERT_TRUE(advanceUntil([&] { return school->bellAnswers() || school->bellRingCount() == 3; }, 3000));
    }
};

TEST_F(SchoolGame, WholePlayFromThreeStepsToTheBellAndTheSave) {
    startPlay(settings());
    EXPECT_TRUE(school->container().visible());
    EXPECT_EQ(school->step(), 1);
    run.advance(6000);  // every ball has faded in
    shot("school_step1");

    // Step 1: 5 and three more labels; the other eight places are written already, silently.
    auto labels = shownLabels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels.front(), 5);
    int written = 0;
    for (int k = 1; k <= 12; ++k) written += chalkFrame(k) == chalkLast(k);
    EXPECT_EQ(written, 8);
    for (int label : labels) EXPECT_NE(chalkFrame(label / 5), chalkLast(label / 5)) << label;

    mark();
    dropLabel(5, 1);
    auto afterFirst = sent(true);
    EXPECT_TRUE(zztest::holds(afterFirst, sound("correct_answer_", 3)));
    EXPECT_TRUE(zztest::holds(afterFirst, sound("school_chalk_2")));
    EXPECT_TRUE(school->place(1).solved);
    EXPECT_FALSE(ballWith(5));
    solveStep();
    EXPECT_EQ(grades(settings()), (Names{"2", "0", "0"}));
    EXPECT_EQ(speech->requests.back(), "speech_school_well_done");
    EXPECT_EQ(school->step(), 2);
    // The chalk sounds of a label of ten or more come in two strokes.
    EXPECT_EQ(count(sound("school_chalk_3")), 3);
    run.advance(800);
    EXPECT_EQ(count(sound("school_chalk_0")), 3);

    // Step 2 begins when the praise has been spoken: eight labels to place.
    speechDone("speech_school_well_done");
    run.advance(6000);
    EXPECT_EQ(shownLabels().size(), 8u);
    shot("school_step2");
    solveStep();
    EXPECT_EQ(speech->requests.back(), "speech_school_well_done");
    speechDone("speech_school_well_done");
    run.advance(6000);

    // Step 3: all twelve among four labels that belong nowhere (0 or minutes off the fives, all different).
    labels = shownLabels();
    ASSERT_EQ(labels.size(), 16u);
    std::vector<int> wrong;
    for (int l : labels)
        if (l % 5 != 0 || l == 0) wrong.push_back(l);
    ASSERT_EQ(wrong.size(), 4u);
    EXPECT_EQ(std::set<int>(wrong.begin(), wrong.end()).size(), 4u);
    shot("school_step3");
    mark();
    solveStep();
    auto end = sent(true);
    EXPECT_TRUE(zztest::holds(end, "SAVE_GAME_SETTINGS_CMD body=GameSettings(school)"));
    EXPECT_FALSE(zztest::holds(end, "LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD"));
    EXPECT_EQ(speech->requests.back(), "speech_school_solved");
    EXPECT_EQ(grades(settings()), (Names{"2", "2", "2"}));
    EXPECT_TRUE(std::any_of(run.log().lines().begin(), run.log().lines().end(), [](const std::string& l) {
        return l.find("trackEvent game_reward_school") != std::string::npos;
    }));

    // The four wrong labels still go back from a full board, with the wrong-answer sound and no try.
    const int tries = school->tries();
    auto* stray = ballWith(wrong.front());
    ASSERT_NE(stray, nullptr);
    run.advance(800);  // the last chalk stroke
    mark();
    dragTo(originOf(*stray->asset()), originOf(*school->place(4).asset()));
    EXPECT_TRUE(atHome(*stray));
    auto back = sent(true);
    std::erase(back, std::string(F::GAME_CHEAT_HIDDEN_INF));
    EXPECT_EQ(back, (Names{sound("wrong_answer_", 3)}));
    EXPECT_EQ(school->tries(), tries);

    // The reward hint points at the bell until it is rung; three rings close the game.
    ASSERT_TRUE(advanceUntil([&] { return school->rewardIdleAnimation()->visible(); }, 7000));
    shot("school_bell_hint");
    shot("end-school");
    mark();
    ringBell();
    EXPECT_FALSE(school->rewardIdleAnimation()->visible());
    EXPECT_EQ(school->bellRingCount(), 1);
    ringBell();
    ringBell();
    auto rung = sent(true);
    Names bells, closing;
    for (auto& line : rung) {
        if (line.find("school_bell_") != std::string::npos) bells.push_back(line);
        auto name = line.substr(0, line.find(' '));
        if (name == F::FADE_OUT_GAME_CMD || name == F::CLEAN_GAMES_CMD || name == F::SHOW_MAIN_MENU_CMD)
            closing.push_back(name);
    }
    EXPECT_EQ(bells, (Names{sound("school_bell_1"), sound("school_bell_2"), sound("school_bell_3")}));
    EXPECT_EQ(closing, (Names{F::FADE_OUT_GAME_CMD, F::CLEAN_GAMES_CMD, F::SHOW_MAIN_MENU_CMD}));
    EXPECT_EQ(count("HIDE_INGAME_BUTTONS_CMD", false), 3);
    // The light of the last step blinks on: the school game never lowlights the bar.
    marked = 0;
    EXPECT_EQ(count(F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD, false), 0);
    EXPECT_EQ(school->scopeSize(), 0u);
}

TEST_F(SchoolGame, DropsThatAreNoAnswerFlyBack) {
    startPlay(settings());
    run.advance(6000);
    int written = 1;
    while (chalkFrame(written) != chalkLast(written)) ++written;  // a place written at the step's start
    int label = shownLabels().back();
    struct Case {
        const char* what;
        rt::Point to;
        Names sent;
    };
    auto* ball = ballWith(label);
    ASSERT_NE(ball, nullptr);
    const auto home = originOf(*ball->asset());
    for (const auto& c : {Case{"on a written place", originOf(*school->place(written).asset()), {sound("wrong_answer_", 3)}},
                          Case{"beside the clock", {150, 600}, {}},
                          Case{"into the frame around the game", {30, 30}, {}}}) {
        SCOPED_TRACE(c.what);
        mark();
        dragTo(home, c.to);
        EXPECT_TRUE(atHome(*ball));
        EXPECT_EQ(ball->ball->currentFrame(), 1);
        // Beyond the press's end of any hint (GAME_CHEAT_HIDDEN_INF), only the sound of a taken place.
        auto s = sent(true);
        std::erase(s, std::string(F::GAME_CHEAT_HIDDEN_INF));
        EXPECT_EQ(s, c.sent);
        EXPECT_EQ(school->tries(), 1);
        EXPECT_EQ(school->currentDraggingNumber(), nullptr);
    }

    // A wrong label on a free place: back, a try, the hint button and the spoken "incorrect".
    int freePlace = 1;
    while (freePlace == label / 5 || school->place(freePlace).solved) ++freePlace;
    mark();
    dragTo(home, originOf(*school->place(freePlace).asset()));
    EXPECT_TRUE(atHome(*ball));
    EXPECT_EQ(school->tries(), 2);
    auto wrong = sent(true);
    EXPECT_TRUE(zztest::holds(wrong, sound("wrong_answer_", 3)));
    EXPECT_TRUE(zztest::holds(wrong, "SHOW_GAME_CHEAT_BUTTON_CMD"));
    EXPECT_EQ(speech->requests.back(), "speech_school_incorrect");
    EXPECT_TRUE(buttons->cheatButton()->visible());

    // Of two overlapping places the later one in clock order takes the label.
    const int own = label / 5, before = own == 1 ? 12 : own - 1;
    if (!school->place(before).solved) {
        auto& earlier = *school->place(before).asset();
        auto& later = *school->place(own).asset();
        earlier.setPosition(later.x() - 20, later.y());
        dragTo(home, originOf(later));
        EXPECT_TRUE(school->place(own).solved);
    }
}

TEST_F(SchoolGame, FiveWrongDropsLoseThePlayUnlessHintsRaisedTheTriesFirst) {
    for (int hintsFirst : {0, 5}) {
        SCOPED_TRACE(hintsFirst);
        startPlay(settings());
        run.advance(6000);
        for (int i = 0; i < hintsFirst; ++i) send(F::SHOW_GAME_CHEAT_CMD, &settings());
        send(F::HIDE_GAME_CHEAT_CMD, &settings());
        const int label = shownLabels().back();
        int freePlace = 1;
        while (freePlace == label / 5 || school->place(freePlace).solved) ++freePlace;
        mark();
        for (int i = 0; i < 5; ++i) {
            auto* ball = ballWith(label);
            ASSERT_NE(ball, nullptr);
            dragTo(originOf(*ball->asset()), originOf(*school->place(freePlace).asset()));
        }
        auto s = sent(true);
        if (hintsFirst == 0) {
            EXPECT_EQ(speech->requests.back(), "speech_school_try_again");
            EXPECT_EQ(grades(settings()), (Names{"0", "0", "0"}));
            EXPECT_FALSE(zztest::holds(s, "SAVE_GAME_SETTINGS_CMD body=GameSettings(school)"));
            EXPECT_FALSE(ballWith(label));  // no ball answers any more, and all fade out
            run.advance(1100);
            for (int k = 1; k <= 16; ++k) EXPECT_DOUBLE_EQ(school->number(k).asset()->alpha(), 0) << k;
            // The hint button offered by the last faulty check still shows the empty places.
            send(F::SHOW_GAME_CHEAT_CMD, &settings());
            EXPECT_EQ(grades(settings()), (Names{"1", "0", "0"}));
            EXPECT_FALSE(school->cheatPlaces().empty());
            send(F::HIDE_GAME_CHEAT_CMD, &settings());
            // The bell closes the lost play as well, without a save.
            mark();
            for (int r = 0; r < 3; ++r) ringBell();
            EXPECT_EQ(count(F::FADE_OUT_GAME_CMD, false), 1);
            EXPECT_EQ(count("SAVE_GAME_SETTINGS_CMD body=GameSettings(school)"), 0);
        } else {
            // The tries passed the limit by hints: the faulty checks go on being only faults.
            EXPECT_EQ(school->tries(), 6 + 5);
            EXPECT_EQ(speech->requests.back(), "speech_school_incorrect");
            EXPECT_NE(ballWith(label), nullptr);
            send(F::CLEAN_GAMES_CMD);
        }
        send(F::HIDE_GAMES_CMD);
    }
}

TEST_F(SchoolGame, HintWritesTheEmptyPlacesForAMomentAndTheStepEndsYellow) {
    startPlay(settings());
    run.advance(6000);
    const auto labels = shownLabels();
    // A faulty check offers the hint button; its press shows the four empty places one after another.
    int freePlace = labels[1] / 5;
    dragTo(originOf(*ballWith(labels[0])->asset()), originOf(*school->place(freePlace).asset()));
    ASSERT_TRUE(buttons->cheatButton()->visible());
    run.advance(1500);
    mark();
    run.press(middleOf(*buttons->cheatButton()).x, middleOf(*buttons->cheatButton()).y);
    run.release(middleOf(*buttons->cheatButton()).x, middleOf(*buttons->cheatButton()).y);
    EXPECT_TRUE(zztest::holds(sent(true), "SHOW_GAME_CHEAT_CMD body=GameSettings(school)"));
    ASSERT_EQ(school->cheatPlaces().size(), 4u);
    EXPECT_EQ(grades(settings()), (Names{"1", "0", "0"}));
    run.advance(600);
    for (int label : labels) EXPECT_EQ(chalkFrame(label / 5), chalkLast(label / 5)) << label;
    shot("school_hint");

    // A press on a ball ends it at once: the empty places are blank again.
    mark();
    auto* ball = ballWith(labels[0]);
    run.press(originOf(*ball->asset()).x, originOf(*ball->asset()).y);
    EXPECT_TRUE(zztest::holds(sent(), F::GAME_CHEAT_HIDDEN_INF));
    for (int label : labels) EXPECT_EQ(chalkFrame(label / 5), 1) << label;
    run.release(originOf(*ball->asset()).x, originOf(*ball->asset()).y);
    run.advance(400);

    solveStep();
    EXPECT_EQ(grades(settings()), (Names{"1", "0", "0"}));
    EXPECT_EQ(speech->requests.back(), "speech_school_almost_done");
}

TEST_F(SchoolGame, IdleHintsWaitForTheChildAndEndWithTheFirstRightLabel) {
    startPlay(settings());
    const double start = run.nowMs();
    auto& idle = *school->idleAnimation();
    auto at = [&](double ms) {
        run.advance(start + ms - run.nowMs());
        return idle.visible();
    };
    EXPECT_FALSE(at(3950));
    EXPECT_TRUE(at(4050));
    shot("school_idle_hint");
    const double shownFor = idle.totalFrames() * 1000.0 / 30;
    EXPECT_FALSE(at(4050 + shownFor + 100));
    EXPECT_FALSE(at(4000 + shownFor + 4900));
    EXPECT_TRUE(at(4000 + shownFor + 5100));

    // A held ball puts the hint off; letting it fly home sets the timer again.
    const int label = shownLabels().front();
    auto* ball = ballWith(label);
    auto p = originOf(*ball->asset());
    run.press(p.x, p.y);
    EXPECT_FALSE(idle.visible());
    run.advance(5500);
    EXPECT_FALSE(idle.visible());
    run.release(p.x, p.y);
    run.advance(5000);
    EXPECT_FALSE(idle.visible());
    run.advance(400);  // five seconds after the ball came home
    EXPECT_TRUE(idle.visible());

    // The first label on its own place disarms the idle hints for the play.
    dragTo(originOf(*ball->asset()), originOf(*school->place(label / 5).asset()));
    EXPECT_FALSE(school->idleTimeoutActive());
    run.advance(12000);
    EXPECT_FALSE(idle.visible());
}

TEST_F(SchoolGame, BackButtonMidGameLeavesNothingRunning) {
    startPlay(settings());
    run.advance(6000);
    solveStep();
    speechDone("speech_school_well_done");
    run.advance(3000);  // step 2, some balls still fading in
    auto* ball = ballWith(shownLabels().front());
    auto p = originOf(*ball->asset());
    run.press(p.x, p.y);
    run.move(p.x + 40, p.y - 80);
    ASSERT_EQ(school->currentDraggingNumber(), ball);
    run.release(p.x + 40, p.y - 80);  // it flies home...

    mark();
    tapOn(*buttons->backButton());  // ...while the child leaves
    auto left = sent(true);
    for (const auto& line : {std::string(F::FADE_OUT_GAME_CMD), F::CLEAN_GAMES_CMD + " body=GameSettings(school)",
                             std::string(F::SHOW_MAIN_MENU_CMD), F::SHOW_LEVEL_LAYER_CMD + " body=GameSettings(school)",
                             std::string("STOP_SOUND_CMD body=\"school_ambience\"")})
        EXPECT_TRUE(zztest::holds(left, line)) << line;
    EXPECT_FALSE(zztest::holds(left, "SAVE_GAME_SETTINGS_CMD body=GameSettings(school)"));
    EXPECT_EQ(school->scopeSize(), 0u);
    EXPECT_EQ(school->currentDraggingNumber(), nullptr);
    EXPECT_FALSE(school->bellAnswers());
    for (int k = 1; k <= 16; ++k) EXPECT_FALSE(school->number(k).draggingEnabled()) << k;

    // The pointer finds nothing to move, nothing answers, and a late praise report starts nothing.
    const auto before = ball->asset()->x();
    auto q = originOf(*ball->asset());
    run.drag(q.x, q.y, q.x + 200, q.y - 200, 200);
    EXPECT_EQ(ball->asset()->x(), before);
    mark();
    send(F::SPEECH_PLAYING_COMPLETED_INF, std::string("speech_school_well_done"));
    run.advance(20000);
    EXPECT_EQ(sent(), Names{F::SPEECH_PLAYING_COMPLETED_INF});
    EXPECT_FALSE(school->idleAnimation()->visible());

    // The next play's bell stays inert until that play's own bell reward.
    startPlay(settings());
    run.advance(6000);
    tapOn(*school->bell());
    EXPECT_EQ(school->bellRingCount(), 0);
    EXPECT_FALSE(school->bell()->isPlaying());
}

}  // namespace
