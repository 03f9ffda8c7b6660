// The frame round every game: backdrop, step bar, in-game buttons and the life cycle the games share.
#include <gtest/gtest.h>

#include "GameFrameFixture.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "view/viewComponents/FeedbackBarLight.h"

namespace {

using F = zz::ApplicationFacade;
using G = zz::GameSettings;
using zztest::GameFrame;
using Names = std::vector<std::string>;
constexpr double kFrame = 1000.0 / 30;

TEST_F(GameFrame, BackdropCoversTheArtAreaWhileAGameRuns) {
    auto& box = backdrop->container();
    EXPECT_FALSE(box.visible());
    auto b = box.getBounds(&box);
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.y, -126);
    EXPECT_DOUBLE_EQ(b.width, 1363);
    EXPECT_DOUBLE_EQ(b.height, 1020);
    for (auto [name, shown] : {std::pair{F::START_GAME_CMD, true}, {F::CLEAN_GAMES_CMD, false},
                               {F::START_GAME_CMD, true}, {F::HIDE_GAMES_CMD, false}}) {
        send(name, &twinSettings);  // any body
        EXPECT_EQ(box.visible(), shown) << name;
    }
}

TEST_F(GameFrame, StepBarShowsOneLightPerStepFromTheBottomUp) {
    auto& lights = bar->lights();
    ASSERT_EQ(lights.size(), 5u);
    const double h = lights[0]->height();
    EXPECT_GT(h, 40);
    EXPECT_LT(h, 70);
    struct Case {
        std::vector<int> grades;
        std::vector<int> frames;  // of the shown lights
    };
    for (const auto& c : {Case{{G::LIGHT_GREEN, G::LIGHT_YELLOW, G::LIGHT_OFF}, {3, 2, 1}},
                          Case{{G::LIGHT_OFF, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_YELLOW, G::LIGHT_OFF},
                               {1, 3, 3, 2, 1}}}) {
        send(F::UPDATE_FEEDBACK_BAR_CMD, c.grades);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lights[i]->visible(), i < c.grades.size());
            if (i < c.frames.size()) EXPECT_EQ(lights[i]->asset()->currentFrame(), c.frames[i]);
            EXPECT_DOUBLE_EQ(lights[i]->x(), 30);
            EXPECT_DOUBLE_EQ(lights[i]->y(), 768 - h - 50 - 70.0 * i);
        }
    }
    // A grade the bar does not know (a locked level's red) leaves the light as it was.
    send(F::UPDATE_FEEDBACK_BAR_CMD, std::vector<int>{G::LIGHT_RED, G::LIGHT_YELLOW, G::LIGHT_GREEN});
    EXPECT_EQ(lights[0]->asset()->currentFrame(), 1);
    EXPECT_FALSE(lights[3]->visible());

    // On a screen with a margin above and below the design area the bar keeps its distance from the bottom.
    config().verticalOffset = 40;
    send(F::POSITION_AND_SCALING_UPDATED_INF);
    const int margin = static_cast<int>(40 / config().screenScaleFactor());
    EXPECT_GE(margin, 39);
    EXPECT_DOUBLE_EQ(lights[0]->y(), 768 - h - 50 + margin);
    EXPECT_DOUBLE_EQ(lights[4]->y(), 768 - h - 50 + margin - 280);
}

TEST_F(GameFrame, HighlightedRingBlinksEveryHalfSecond) {
    auto& lights = bar->lights();
    send(F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD, 2);
    const double start = run.nowMs();
    auto ringAt = [&](double ms) {
        run.advance(start + ms - run.nowMs());
        return lights[1]->ring()->visible();
    };
    EXPECT_FALSE(ringAt(0));
    EXPECT_FALSE(ringAt(480));
    EXPECT_TRUE(ringAt(510));
    EXPECT_TRUE(ringAt(990));
    EXPECT_FALSE(ringAt(1010));
    EXPECT_TRUE(ringAt(1510));
    // Highlighting another step lowlights the others first; a step outside 1 to 5 lights none.
    send(F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD, 3);
    EXPECT_FALSE(lights[1]->ring()->visible());
    EXPECT_FALSE(lights[1]->blinking());
    EXPECT_TRUE(lights[2]->blinking());
    send(F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD, 6);
    for (auto& light : lights) EXPECT_FALSE(light->blinking());
    send(F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD, 1);
    send(F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD);
    run.advance(2000);
    for (auto& light : lights) EXPECT_FALSE(light->ring()->visible());
    // Back in the world the hidden bar stops blinking, so a still world is not drawn again.
    send(F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD, 3);
    send(F::SHOW_MAIN_MENU_CMD);
    run.advance(100);
    run.stage().clearDirty();
    run.advance(2000);
    EXPECT_FALSE(run.stage().dirty());
}

TEST_F(GameFrame, LightsFadeInOneAfterAnotherAfterTheIntro) {
    auto& lights = bar->lights();
    EXPECT_FALSE(bar->container().visible());
    for (auto& light : lights) EXPECT_DOUBLE_EQ(light->alpha(), 0);
    send(F::HIDE_GAME_HELP_CMD, &lessonSettings);
    EXPECT_TRUE(bar->container().visible());
    const double start = run.nowMs();
    // Light i waits 0.2 s per light before it, then fades in over 0.5 s (it begins in the frame its delay
    // reaches, and ends one frame after the half second).
    for (double t : {100.0, 300.0, 500.0, 700.0, 900.0, 1100.0, 1400.0}) {
        run.advance(start + t - run.nowMs());
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::to_string(t) + " ms, light " + std::to_string(i));
            const double begins = 200.0 * i;
            if (t < begins) EXPECT_DOUBLE_EQ(lights[i]->alpha(), 0);
            else if (t >= begins + 500 + kFrame) EXPECT_DOUBLE_EQ(lights[i]->alpha(), 1);
            else EXPECT_GT(lights[i]->alpha(), 0);
        }
    }
    send(F::SHOW_GAME_HELP_CMD, &lessonSettings);
    EXPECT_FALSE(bar->container().visible());
    send(F::SHOW_GAME_INTRO_CMD, &lessonSettings);
    EXPECT_FALSE(bar->container().visible());

    // Leaving the game within the fade: every light goes dark at once and stays dark.
    send(F::HIDE_GAME_HELP_CMD, &lessonSettings);
    run.advance(300);
    send(F::SHOW_MAIN_MENU_CMD);
    EXPECT_FALSE(bar->container().visible());
    run.advance(2000);
    for (auto& light : lights) EXPECT_DOUBLE_EQ(light->alpha(), 0);
}

TEST_F(GameFrame, PlayStartIsRecognisedByTheVeryRecord) {
    mark();
    send(F::START_GAME_CMD, &twinSettings);  // same id, another record
    EXPECT_EQ(sent(), Names{"START_GAME_CMD"});
    lessonSettings.stepsColorArrayTemp = {G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN};
    mark();
    send(F::START_GAME_CMD, &lessonSettings);
    EXPECT_EQ(sent(true), (Names{"START_GAME_CMD body=GameSettings(lesson)", "UPDATE_FEEDBACK_BAR_CMD body=[0,0,0]",
                                 "GAME_STARTED_INF body=GameSettings(lesson)",
                                 "DEBUG_MESSAGE_CMD body=\"TrackingProxy trackEvent game_start_lesson (no client)\""}));
    EXPECT_EQ(buttons->currentGameSettings(), &lessonSettings);
    EXPECT_TRUE(buttons->container().visible());
    EXPECT_FALSE(buttons->cheatButton()->visible());
    EXPECT_EQ(bar->lights()[2]->visible(), true);
    EXPECT_EQ(bar->lights()[3]->visible(), false);
    EXPECT_FALSE(game->gameStarted());

    // Another game's intro end does not start this one; its own does, once.
    send(F::HIDE_GAME_HELP_CMD, &longSettings);
    EXPECT_TRUE(game->stepsStarted.empty());
    mark();
    send(F::HIDE_GAME_HELP_CMD, &twinSettings);  // the id decides here
    EXPECT_EQ(game->stepsStarted, std::vector<int>{1});
    EXPECT_EQ(sent(true), (Names{"HIDE_GAME_HELP_CMD body=GameSettings(lesson)", "HIDE_GAME_CHEAT_BUTTON_CMD",
                                 "PLAY_MUSIC_CMD body=\"lesson_music\"",
                                 "PLAY_SOUND_CMD body=lesson_ambience loop=true random=0 multiply=false",
                                 "HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD body=1"}));
    send(F::HIDE_GAME_HELP_CMD, &lessonSettings);
    EXPECT_EQ(game->stepsStarted, std::vector<int>{1});
}

TEST_F(GameFrame, IdleHintsPlayWhenTheChildWaits) {
    startPlay(lessonSettings);
    auto& idle = *game->idleAnimation();
    const double start = run.nowMs();
    run.advance(2000 - kFrame);
    EXPECT_FALSE(idle.visible());
    run.advance(kFrame);
    ASSERT_TRUE(idle.visible());
    EXPECT_FALSE(idle.mouseEnabled());
    // One clip frame per displayed frame to its last frame, then hidden at frame 1.
    const int frames = idle.totalFrames();
    run.advanceFrames(1);
    EXPECT_EQ(idle.currentFrame(), 2);
    run.advanceFrames(frames - 2);
    EXPECT_FALSE(idle.visible());
    EXPECT_EQ(idle.currentFrame(), 1);
    const double ended = run.nowMs();
    run.advance(5000 - kFrame);
    EXPECT_FALSE(idle.visible());
    run.advance(kFrame);
    EXPECT_TRUE(idle.visible());
    EXPECT_NEAR(run.nowMs() - ended, 5000, 1e-6);

    // The help video cancels it; its end sets the timer again while idle hints are armed.
    send(F::SHOW_GAME_HELP_CMD, &lessonSettings);
    EXPECT_FALSE(idle.visible());
    run.advance(8000);
    EXPECT_FALSE(idle.visible());
    send(F::HIDE_GAME_HELP_CMD, &lessonSettings);
    run.advance(5000);
    EXPECT_TRUE(idle.visible());
    (void)start;
}

TEST_F(GameFrame, PraiseMovesOnToTheNextStep) {
    startPlay(lessonSettings);
    game->solve();
    EXPECT_EQ(game->step(), 2);
    EXPECT_TRUE(game->awaitingPraiseEnd());
    EXPECT_EQ(lessonSettings.stepsColorArrayTemp, (std::vector<int>{G::LIGHT_GREEN, G::LIGHT_OFF, G::LIGHT_OFF}));
    // Another speech leaves the game waiting.
    send(F::SPEECH_PLAYING_COMPLETED_INF, "speech_lesson_incorrect");
    EXPECT_EQ(game->stepsStarted, std::vector<int>{1});
    send(F::SPEECH_PLAYING_COMPLETED_INF, "speech_lesson_well_done");
    EXPECT_EQ(game->stepsStarted, (std::vector<int>{1, 2}));
    // A second report of the same praise starts nothing more.
    send(F::SPEECH_PLAYING_COMPLETED_INF, "speech_lesson_well_done");
    EXPECT_EQ(game->stepsStarted, (std::vector<int>{1, 2}));

    game->wrong();
    game->solve();
    EXPECT_EQ(lessonSettings.stepsColorArrayTemp[1], G::LIGHT_YELLOW);
    // The help button cuts the praise: the next step starts behind the help video.
    config().helpVideoRunning = true;
    send(F::SPEECH_PLAYING_ABORTED_INF, "speech_lesson_almost_done");
    EXPECT_EQ(game->stepsStarted, (std::vector<int>{1, 2, 3}));
}

// Whatever cuts a praise (a later request, a stop), the game never waits for a report that cannot come.
TEST_F(GameFrame, APraiseCutWithoutAHelpVideoStillMovesOn) {
    startPlay(lessonSettings);
    game->solve();
    ASSERT_FALSE(config().helpVideoRunning);
    send(F::SPEECH_PLAYING_ABORTED_INF, "speech_lesson_well_done");
    EXPECT_EQ(game->stepsStarted, (std::vector<int>{1, 2}));
    EXPECT_FALSE(game->awaitingPraiseEnd());
}

TEST_F(GameFrame, APraiseReportedAtOnceStartsTheRightStep) {
    facade->makeMediator<zztest::InstantSpeech>();
    startPlay(longSettings);
    for (int i = 0; i < 4; ++i) longGame->solve();
    EXPECT_EQ(longGame->stepsStarted, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(longSettings.stepsColorArrayTemp,
              (std::vector<int>{G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_OFF}));
}

TEST_F(GameFrame, LeavingAGameEndsEverythingItStarted) {
    startPlay(lessonSettings);
    EXPECT_GT(game->scopeSize(), 0u);
    game->solve();
    mark();
    send(F::CLEAN_GAMES_CMD);
    EXPECT_EQ(count("STOP_SOUND_CMD"), 2);  // each game stops its own ambience
    EXPECT_EQ(sent(true)[1], "STOP_SOUND_CMD body=\"lesson_ambience\"");
    EXPECT_EQ(game->cleaned, 1);
    EXPECT_EQ(game->scopeSize(), 0u);
    // A praise that ends while the circle closes starts nothing; no timer of the game fires, no hint plays.
    send(F::SPEECH_PLAYING_COMPLETED_INF, "speech_lesson_well_done");
    run.advance(12000);
    EXPECT_EQ(game->stepsStarted, std::vector<int>{1});
    EXPECT_EQ(game->ticks, 0);
    EXPECT_FALSE(game->idleAnimation()->visible());

    // Hidden between plays, a game's idle hints never run either.
    startPlay(lessonSettings);
    run.advance(1000);
    send(F::HIDE_GAMES_CMD);
    EXPECT_FALSE(game->container().visible());
    run.advance(12000);
    EXPECT_FALSE(game->idleAnimation()->visible());
    EXPECT_EQ(game->ticks, 0);
}

TEST_F(GameFrame, RewardHintRepeatsUntilTheRewardGesture) {
    startPlay(lessonSettings);
    for (int i = 0; i < 3; ++i) {
        game->solve();
        send(F::SPEECH_PLAYING_COMPLETED_INF, "speech_lesson_well_done");
    }
    auto& reward = *game->rewardIdleAnimation();
    EXPECT_TRUE(reward.visible());
    run.advanceFrames(reward.totalFrames() - 1);
    EXPECT_FALSE(reward.visible());
    run.advance(5000);
    EXPECT_TRUE(reward.visible());
    mark();
    game->rewardGesture();
    EXPECT_FALSE(reward.visible());
    EXPECT_EQ(sent(), (Names{"HIDE_INGAME_BUTTONS_CMD", "FADE_OUT_GAME_CMD", "CLEAN_GAME_CMD", "STOP_SOUND_CMD",
                             "STOP_SOUND_CMD", "SHOW_MAIN_MENU_CMD"}));
    EXPECT_FALSE(buttons->container().visible());
    run.advance(12000);
    EXPECT_FALSE(reward.visible());
}

TEST_F(GameFrame, HintButtonFlashesTwiceAndRestsAtHalf) {
    startPlay(lessonSettings);
    auto& hint = *buttons->cheatButton();
    send(F::SHOW_GAME_CHEAT_BUTTON_CMD);
    EXPECT_TRUE(hint.visible());
    EXPECT_DOUBLE_EQ(hint.alpha(), 0);
    const double start = run.nowMs();
    // Each flash of 0.25 s takes the alpha over from the one before it: near each turn the alpha is near
    // the turn's value.
    for (auto [ms, alpha] : {std::pair{250.0, 1.0}, {500.0, 0.0}, {750.0, 1.0}, {1000.0, 0.0}}) {
        run.advance(start + ms - 15 - run.nowMs());
        EXPECT_NEAR(hint.alpha(), alpha, 0.05) << ms;
    }
    run.advance(start + 1250 + 250 + kFrame - run.nowMs());
    EXPECT_DOUBLE_EQ(hint.alpha(), 0.5);
    send(F::SHOW_GAME_CHEAT_BUTTON_CMD);  // already shown: nothing changes
    run.advance(300);
    EXPECT_DOUBLE_EQ(hint.alpha(), 0.5);
    send(F::HIDE_GAME_CHEAT_BUTTON_CMD);
    EXPECT_FALSE(hint.visible());

    // Leaving during a flash ends it; the next game's offer flashes from the start.
    send(F::SHOW_GAME_CHEAT_BUTTON_CMD);
    run.advance(300);
    send(F::HIDE_GAMES_CMD);
    run.advance(2000);
    EXPECT_DOUBLE_EQ(hint.alpha(), 0.5);
    startPlay(longSettings);
    EXPECT_FALSE(hint.visible());
    send(F::SHOW_GAME_CHEAT_BUTTON_CMD);
    EXPECT_DOUBLE_EQ(hint.alpha(), 0);
    run.advance(1600);
    EXPECT_DOUBLE_EQ(hint.alpha(), 0.5);
}

TEST_F(GameFrame, OneHintPerTapHiddenAfterThreeSeconds) {
    startPlay(lessonSettings);
    game->wrong();  // offers the hint button
    auto& hint = *buttons->cheatButton();
    run.advance(400);  // within its flash
    mark();
    auto p = middleOf(hint);
    run.press(p.x, p.y);
    const double pressed = run.nowMs();
    EXPECT_EQ(sent(true), (Names{"PLAY_SOUND_CMD body=simple_click_ loop=false random=3 multiply=false",
                                 "SHOW_GAME_CHEAT_CMD body=GameSettings(lesson)", "UPDATE_FEEDBACK_BAR_CMD body=[1,0,0]"}));
    EXPECT_EQ(game->hintsShown, 1);
    EXPECT_EQ(game->tries(), 3);
    EXPECT_DOUBLE_EQ(game->idleAnimation()->alpha(), 0);
    EXPECT_DOUBLE_EQ(hint.alpha(), 1);
    run.release(p.x, p.y);
    run.advance(1000);
    EXPECT_DOUBLE_EQ(hint.alpha(), 1);  // the flash no longer runs
    run.tap(p.x, p.y);
    run.tap(900, 500);  // a release anywhere clicks too
    EXPECT_EQ(count("PLAY_SOUND_CMD"), 5);
    EXPECT_EQ(count("SHOW_GAME_CHEAT_CMD"), 1);
    mark();
    run.advance(pressed + 3000 - kFrame - run.nowMs());
    EXPECT_TRUE(buttons->cheatRunning());
    run.advance(kFrame);
    EXPECT_EQ(sent(true), (Names{"HIDE_GAME_CHEAT_CMD body=GameSettings(lesson)", "GAME_CHEAT_HIDDEN_INF"}));
    EXPECT_EQ(game->hintsHidden, 1);
    EXPECT_DOUBLE_EQ(game->idleAnimation()->alpha(), 1);
    EXPECT_DOUBLE_EQ(hint.alpha(), 0.5);
    mark();
    run.tap(900, 500);
    EXPECT_EQ(count("PLAY_SOUND_CMD"), 0);

    // Hiding the games ends a running hint at once.
    run.tap(p.x, p.y);
    mark();
    send(F::HIDE_GAMES_CMD);
    EXPECT_EQ(count("HIDE_GAME_CHEAT_CMD"), 1);
    EXPECT_FALSE(buttons->cheatRunning());
    run.advance(4000);
    EXPECT_EQ(count("HIDE_GAME_CHEAT_CMD"), 1);
}

TEST_F(GameFrame, BackButtonLeavesWithoutSaving) {
    startPlay(lessonSettings);
    mark();
    tapOn(*buttons->backButton());
    EXPECT_EQ(sent(true),
              (Names{"PLAY_SOUND_CMD body=simple_click_ loop=false random=3 multiply=false", "FADE_OUT_GAME_CMD",
                     "CLEAN_GAME_CMD body=GameSettings(lesson)", "STOP_SOUND_CMD body=\"lesson_ambience\"",
                     "STOP_SOUND_CMD body=\"longlesson_ambience\"", "SHOW_MAIN_MENU_CMD",
                     "SHOW_LEVEL_LAYER_CMD body=GameSettings(lesson)",
                     "DEBUG_MESSAGE_CMD body=\"TrackingProxy trackEvent game_stop_lesson (no client)\""}));
    EXPECT_FALSE(bar->container().visible());
    EXPECT_FALSE(backdrop->container().visible());
}

TEST_F(GameFrame, HelpButtonPlaysTheHelpVideoWhenVideoIsOn) {
    config().videoContentEnabled = false;
    startPlay(lessonSettings);
    auto& help = *buttons->helpButton();
    EXPECT_DOUBLE_EQ(help.alpha(), 0.5);
    mark();
    tapOn(help);
    EXPECT_TRUE(sent().empty());

    config().videoContentEnabled = true;
    startPlay(lessonSettings);
    EXPECT_DOUBLE_EQ(help.alpha(), 1);
    mark();
    tapOn(help);
    EXPECT_EQ(sent(), (Names{"PLAY_SOUND_CMD", "STOP_SPEECH_CMD", "SHOW_GAME_HELP_CMD"}));
    EXPECT_TRUE(config().helpVideoRunning);
    EXPECT_FALSE(bar->container().visible());

    // A game without help video: nothing, not even a click.
    config().helpVideoRunning = false;
    longSettings.helpVideoName.clear();
    startPlay(longSettings);
    mark();
    tapOn(help);
    EXPECT_TRUE(sent().empty());
}

class DirectStart : public GameFrame {
protected:
    void SetUp() override { build(true); }
};

TEST_F(GameFrame, DirectStartDisablesTheBackButtonFromTheFirstMoment) {
    config().LEVEL_TESTING_VERSION = true;  // the view root sets it once every screen is built
    send(F::START_GAME_CMD, &lessonSettings);
    EXPECT_TRUE(buttons->container().visible());
    EXPECT_DOUBLE_EQ(buttons->backButton()->alpha(), 0.5);
    mark();
    tapOn(*buttons->backButton());
    EXPECT_TRUE(sent().empty());
}

TEST_F(DirectStart, BackButtonStaysDisabled) {
    startPlay(lessonSettings);
    auto& back = *buttons->backButton();
    EXPECT_DOUBLE_EQ(back.alpha(), 0.5);
    mark();
    tapOn(back);
    EXPECT_TRUE(sent().empty());
}

}  // namespace
