// The toothbrush game played through the pointer: hour numerals onto the fogged mirror clock, the hint,
// idle hints, the try limit, wiping the fog and leaving by the back button.
#include <gtest/gtest.h>

#include "MorningGamesFixture.h"
#include "runtime/display/BitmapData.h"
#include "view/viewComponents/FeedbackBarLight.h"

namespace {

using F = zz::ApplicationFacade;
using T = zz::GameToothbrushMediator;
using Names = std::vector<std::string>;

class ToothbrushGame : public zztest::MorningGames {
protected:
    zz::GameSettings& settings() { return config().gameToothbrushSettings(); }

    zz::DraggingWatchNumber* bubbleWith(int value) {
        for (int k = 1; k <= T::NUMBER_COUNT; ++k) {
            auto& n = toothbrush->number(k);
            if (n.value() == value && n.asset()->visible() && n.draggingEnabled()) return &n;
        }
        return nullptr;
    }
    std::vector<int> shownValues() {
        std::vector<int> out;
        for (int k = 1; k <= T::NUMBER_COUNT; ++k)
            if (toothbrush->number(k).asset()->visible()) out.push_back(toothbrush->number(k).value());
        return out;
    }
    void drop(zz::DraggingWatchNumber& n, rt::Point to) { dragTo(originOf(*n.asset()), to); }
    rt::Point placePoint(int k) { return originOf(*toothbrush->place(k).asset()); }
    bool atHome(const zz::DraggingWatchNumber& n) { return n.asset()->x() == n.homeX && n.asset()->y() == n.homeY; }
    void solveStep() {
        for (int v : shownValues())
            if (v >= 1 && v <= 12 && !toothbrush->place(v).solved) drop(*bubbleWith(v), placePoint(v));
    }
    int freeWrongPlace(int value) {
        int k = 1;
        while (k == value || toothbrush->place(k).solved) ++k;
        return k;
    }
    long fogLeft() { return toothbrush->fogMaskBitmap()->bitmapData()->countPixelsNot(0x000000); }
    // A mouse moved over the mirror without pressing, row by row.
    void wipeRows(double top, double bottom) {
        bool right = true;
        for (double y = top; y <= bottom; y += 70) {
            for (double x = 380; x <= 920; x += 90) run.move(right ? x : 1300 - x, y);
            right = !right;
        }
    }
    // Plays steps 1 to 3 to the closing speech.
    void playToTheFog() {
        startPlay(settings());
        run.advance(4500);
        solveStep();
        speechDone("speech_toothbrush_well_done");
        run.advance(5000);
        solveStep();
        run.advance(2600);
        run.advance(6000);
        solveStep();
        speechDone("speech_toothbrush_solved");
    }
};

TEST_F(ToothbrushGame, WholePlayThroughThreeStepsAndTheFogToTheCharacters) {
    mark();
    startPlay(settings());
    // The in-game buttons learn of this game only at its first step start.
    auto started = sent(true);
    EXPECT_EQ(count("GAME_STARTED_INF body=GameSettings(toothbrush)"), 1);
    EXPECT_LT(std::find(started.begin(), started.end(), "HIDE_GAME_HELP_CMD body=GameSettings(toothbrush)"),
              std::find(started.begin(), started.end(), "GAME_STARTED_INF body=GameSettings(toothbrush)"));
    run.advance(4500);
    shot("toothbrush_step1");

    // Step 1: 1 first and seven more; 3, 6, 9 and 12 stand clear at once, the rest lies in the fog.
    auto values = shownValues();
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(toothbrush->number(1).value(), 1);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(toothbrush->watchfaceNumber(k).currentFrame(), k % 3 == 0 ? 1 : 2) << k;
    EXPECT_TRUE(toothbrush->fogWatchface()->visible());

    mark();
    drop(*bubbleWith(1), placePoint(1));
    auto first = sent(true);
    EXPECT_TRUE(zztest::holds(first, sound("correct_answer_", 3)));
    EXPECT_TRUE(zztest::holds(first, sound("toothbrush_squeech_", 8)));
    EXPECT_GT(toothbrush->watchfaceNumber(1).currentFrame(), 2);  // wiped clear
    solveStep();
    EXPECT_EQ(grades(settings()), (Names{"2", "0", "0"}));
    EXPECT_EQ(speech->requests.back(), "speech_toothbrush_well_done");
    EXPECT_EQ(count(sound("toothbrush_squeech_5")), 2);  // 10 and 11
    run.advance(800);
    EXPECT_EQ(count(sound("toothbrush_squeech_7")), 2);
    speechDone("speech_toothbrush_well_done");
    EXPECT_EQ(toothbrush->step(), 2);
    run.advance(5000);
    EXPECT_EQ(shownValues().size(), 12u);
    shot("toothbrush_step2");

    // Step 2 moves on by itself 2500 ms after it is solved, without praise.
    const auto requests = speech->requests.size();
    solveStep();
    EXPECT_EQ(speech->requests.size(), requests);
    run.advance(2000);  // the last drop was 400 ms ago
    EXPECT_EQ(toothbrush->step(), 2);
    run.advance(200);
    EXPECT_EQ(toothbrush->step(), 3);
    run.advance(6000);

    // Step 3: six more numerals from 25 to 37 that belong nowhere and always fly back.
    values = shownValues();
    ASSERT_EQ(values.size(), 18u);
    int strays = 0;
    for (int v : values)
        if (v > 12) {
            ++strays;
            EXPECT_GE(v, 25);
            EXPECT_LE(v, 37);
        }
    EXPECT_EQ(strays, 6);
    shot("toothbrush_step3");
    mark();
    solveStep();
    auto end = sent(true);
    EXPECT_TRUE(zztest::holds(end, "SAVE_GAME_SETTINGS_CMD body=GameSettings(toothbrush)"));
    EXPECT_EQ(speech->requests.back(), "speech_toothbrush_solved");
    EXPECT_EQ(grades(settings()), (Names{"2", "2", "2"}));
    EXPECT_EQ(toothbrush->step(), T::FOG_PHASE);
    EXPECT_TRUE(std::any_of(run.log().lines().begin(), run.log().lines().end(), [](const std::string& l) {
        return l.find("trackEvent game_reward_toothbrush") != std::string::npos;
    }));
    zz::DraggingWatchNumber* stray = nullptr;
    for (int v : values)
        if (v > 12) stray = bubbleWith(v);
    ASSERT_NE(stray, nullptr);
    drop(*stray, placePoint(5));
    EXPECT_TRUE(atHome(*stray));

    // The closing speech's end fogs the whole mirror over; the characters wait behind it.
    mark();
    speechDone("speech_toothbrush_solved");
    EXPECT_TRUE(zztest::holds(sent(), F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD));
    EXPECT_EQ(count("GAME_STARTED_INF body=GameSettings(toothbrush)"), 1);
    ASSERT_NE(toothbrush->fogMaskBitmap(), nullptr);
    EXPECT_TRUE(toothbrush->rewardingSequence()->visible());
    EXPECT_FALSE(toothbrush->fogWatchface()->visible());
    EXPECT_TRUE(shownValues().empty());
    EXPECT_TRUE(toothbrush->rewardIdleAnimation()->visible());
    for (auto& light : bar->lights()) EXPECT_FALSE(light->ring()->visible());
    run.advance(600);
    shot("toothbrush_fog");
    shot("end-toothbrush");

    // A mouse wipes by moving over the fog; the release that finds it almost gone starts the reward.
    wipeRows(230, 470);
    EXPECT_FALSE(toothbrush->rewardIdleAnimation()->visible());
    shot("toothbrush_wiping");
    run.release(648, 464);
    EXPECT_GE(fogLeft(), T::FOG_PIXELS_LEFT_TO_WIN);
    wipeRows(470, 730);
    wipeRows(200, 730);
    mark();
    run.release(648, 464);
    EXPECT_LT(fogLeft(), T::FOG_PIXELS_LEFT_TO_WIN);
    EXPECT_EQ(sent().front(), "HIDE_INGAME_BUTTONS_CMD");
    EXPECT_FALSE(toothbrush->wipingHeard());
    run.advance(1000);
    shot("toothbrush_reward");
    ASSERT_TRUE(advanceUntil([&] { return count(F::FADE_OUT_GAME_CMD, false) == 1; }, 5000));
    Names closing;
    for (auto& name : sent())
        if (name == F::FADE_OUT_GAME_CMD || name == F::CLEAN_GAMES_CMD || name == F::SHOW_MAIN_MENU_CMD)
            closing.push_back(name);
    EXPECT_EQ(closing, (Names{F::FADE_OUT_GAME_CMD, F::CLEAN_GAMES_CMD, F::SHOW_MAIN_MENU_CMD}));
    EXPECT_EQ(toothbrush->rewardingSequence()->currentFrame(), toothbrush->rewardingSequence()->totalFrames());
    EXPECT_EQ(toothbrush->fogMaskBitmap(), nullptr);
    EXPECT_EQ(toothbrush->scopeSize(), 0u);
}

TEST_F(ToothbrushGame, DropsThatAreNoAnswerFlyBack) {
    startPlay(settings());
    run.advance(4500);
    auto& bubble = *bubbleWith(shownValues().back());
    const auto home = originOf(*bubble.asset());
    struct Case {
        const char* what;
        rt::Point to;
        Names sent;
    };
    for (const auto& c : {Case{"on the clear 3", placePoint(3), {sound("wrong_answer_", 3)}},
                          Case{"beside the clock", {1250, 600}, {}}}) {
        SCOPED_TRACE(c.what);
        mark();
        drop(bubble, c.to);
        EXPECT_TRUE(atHome(bubble));
        auto s = sent(true);
        std::erase(s, std::string(F::GAME_CHEAT_HIDDEN_INF));
        EXPECT_EQ(s, c.sent);
        EXPECT_EQ(toothbrush->tries(), 1);
    }
    // A pointer that leaves the stage sends the held numeral home.
    run.press(home.x, home.y);
    run.move(home.x + 200, home.y + 100);
    run.leave();
    run.advance(400);
    EXPECT_TRUE(atHome(bubble));
    EXPECT_EQ(toothbrush->currentDraggingNumber(), nullptr);
    run.release(home.x + 200, home.y + 100);

    // A wrong numeral on a free place: back, a try, the hint button, the spoken "incorrect".
    mark();
    drop(bubble, placePoint(freeWrongPlace(bubble.value())));
    EXPECT_TRUE(atHome(bubble));
    EXPECT_EQ(toothbrush->tries(), 2);
    EXPECT_TRUE(zztest::holds(sent(), "SHOW_GAME_CHEAT_BUTTON_CMD"));
    EXPECT_EQ(speech->requests.back(), "speech_toothbrush_incorrect");

    // Solved with faults after all, step 1 is yellow, and its praise is still "well done" after one.
    solveStep();
    EXPECT_EQ(grades(settings()), (Names{"1", "0", "0"}));
    EXPECT_EQ(speech->requests.back(), "speech_toothbrush_well_done");
}

TEST_F(ToothbrushGame, FifthWrongDropLosesThePlayWhichStillEndsInTheFog) {
    startPlay(settings());
    run.advance(4500);
    auto& bubble = *bubbleWith(shownValues().back());
    mark();
    for (int i = 0; i < 5; ++i) drop(bubble, placePoint(freeWrongPlace(bubble.value())));
    EXPECT_EQ(speech->requests.back(), "speech_toothbrush_try_again");
    EXPECT_EQ(grades(settings()), (Names{"0", "0", "0"}));
    EXPECT_EQ(toothbrush->step(), T::FOG_PHASE);
    EXPECT_FALSE(bubble.draggingEnabled());
    EXPECT_TRUE(bubble.asset()->visible());
    // A hint between the lost step and the fog has no step left to show or grade.
    send(F::SHOW_GAME_CHEAT_CMD, &settings());
    EXPECT_EQ(grades(settings()), (Names{"0", "0", "0"}));
    speechDone("speech_toothbrush_try_again");
    EXPECT_NE(toothbrush->fogMaskBitmap(), nullptr);
    EXPECT_EQ(count("SAVE_GAME_SETTINGS_CMD body=GameSettings(toothbrush)"), 0);
}

TEST_F(ToothbrushGame, HintWipesTheFoggedNumeralsForAMoment) {
    startPlay(settings());
    run.advance(4500);
    auto& bubble = *bubbleWith(shownValues().back());
    drop(bubble, placePoint(freeWrongPlace(bubble.value())));
    send(F::SHOW_GAME_CHEAT_CMD, &settings());
    ASSERT_EQ(toothbrush->cheatNumerals().size(), 8u);
    EXPECT_EQ(grades(settings()), (Names{"1", "0", "0"}));
    EXPECT_EQ(toothbrush->tries(), 3);
    run.advance(1200);
    for (auto* numeral : toothbrush->cheatNumerals()) EXPECT_EQ(numeral->currentFrame(), numeral->totalFrames());
    shot("toothbrush_hint");
    // A press on a numeral ends the hint: the numerals lie in the fog again.
    mark();
    auto p = originOf(*bubble.asset());
    run.press(p.x, p.y);
    EXPECT_TRUE(zztest::holds(sent(), F::GAME_CHEAT_HIDDEN_INF));
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(toothbrush->watchfaceNumber(k).currentFrame(), k % 3 == 0 ? 1 : 2) << k;
    run.release(p.x, p.y);
}

TEST_F(ToothbrushGame, IdleHintsUntilTheFirstRightNumeral) {
    startPlay(settings());
    const double start = run.nowMs();
    auto& idle = *toothbrush->idleAnimation();
    run.advance(3950);
    EXPECT_FALSE(idle.visible());
    run.advance(start + 4050 - run.nowMs());
    EXPECT_TRUE(idle.visible());
    shot("toothbrush_idle_hint");
    // A held numeral puts it off; the first numeral on its own place disarms it.
    auto& bubble = *bubbleWith(shownValues().front());
    auto p = originOf(*bubble.asset());
    run.press(p.x, p.y);
    EXPECT_FALSE(idle.visible());
    run.release(p.x, p.y);
    run.advance(5500);
    EXPECT_TRUE(idle.visible());
    drop(bubble, placePoint(bubble.value()));
    EXPECT_FALSE(toothbrush->idleTimeoutActive());
    run.advance(12000);
    EXPECT_FALSE(idle.visible());
}

TEST_F(ToothbrushGame, WipesOnTheFogsEdgeAndShortWipesDoNothing) {
    playToTheFog();
    ASSERT_NE(toothbrush->fogMaskBitmap(), nullptr);
    const long full = fogLeft();
    EXPECT_GT(full, 200000);
    // Points on or left of the fog bitmap's left edge wipe nothing.
    run.move(300, 400);
    run.move(386, 460);
    run.release(386, 460);
    EXPECT_EQ(fogLeft(), full);
    // A short wipe is not enough; a press joins the previous stroke with a straight band.
    run.press(500, 300);
    run.release(500, 300);
    const long one = fogLeft();
    EXPECT_LT(one, full);
    run.press(800, 600);
    run.release(800, 600);
    EXPECT_LT(fogLeft(), one - 30000);  // the band across from (500, 300)
    EXPECT_GE(fogLeft(), T::FOG_PIXELS_LEFT_TO_WIN);
    EXPECT_TRUE(toothbrush->wipingHeard());
}

TEST_F(ToothbrushGame, BackButtonInTheFogLeavesNothingBehind) {
    playToTheFog();
    run.move(600, 400);
    mark();
    tapOn(*buttons->backButton());
    EXPECT_FALSE(zztest::holds(sent(), "HIDE_INGAME_BUTTONS_CMD"));
    EXPECT_TRUE(zztest::holds(sent(true), "STOP_SOUND_CMD body=\"toothbrush_ambience\""));
    EXPECT_EQ(toothbrush->fogMaskBitmap(), nullptr);
    EXPECT_FALSE(toothbrush->wipingHeard());
    EXPECT_EQ(toothbrush->scopeSize(), 0u);
    send(F::HIDE_GAMES_CMD);

    // The next play: releases find no fog to judge; and a closing speech that ends after the child left a
    // play leads into no fog.
    startPlay(settings());
    run.advance(4500);
    mark();
    wipeRows(200, 730);
    run.release(648, 464);
    EXPECT_FALSE(zztest::holds(sent(), "HIDE_INGAME_BUTTONS_CMD"));
    auto& bubble = *bubbleWith(shownValues().back());
    for (int i = 0; i < 5; ++i) drop(bubble, placePoint(freeWrongPlace(bubble.value())));
    ASSERT_EQ(speech->requests.back(), "speech_toothbrush_try_again");
    send(F::CLEAN_GAMES_CMD, &settings());
    speechDone("speech_toothbrush_try_again");
    EXPECT_EQ(toothbrush->fogMaskBitmap(), nullptr);
    EXPECT_FALSE(toothbrush->wipingHeard());
}

}  // namespace
