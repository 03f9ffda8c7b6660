// The world menu played through the pointer, as a child plays it, on the whole headless app.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "runtime/display/Shape.h"
#include "view/viewComponents/Watch.h"

namespace {

using zztest::WorldTest;
using zz::RunningZiboZabo;

TEST_F(WorldTest, FirstShowFindsTheToothbrush) {
    EXPECT_FALSE(world->container().visible());
    app.mark();
    app.send(F::SHOW_MAIN_MENU_CMD);
    EXPECT_TRUE(world->container().visible());
    EXPECT_TRUE(app.config().gameStarted);
    EXPECT_EQ(world->getWorldRotation(), 78);
    EXPECT_EQ(current(), "toothbrush");
    EXPECT_EQ(soundsSinceMark(), (std::vector<std::string>{"clock_turning", "object_appears_", "world_ambience"}));
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(true), "PLAY_MUSIC_CMD body=\"menu_music\""));
    EXPECT_EQ(levelsShownSinceMark(), std::vector<std::string>{"toothbrush"});
    EXPECT_TRUE(levelLayer->container().visible());
    EXPECT_DOUBLE_EQ(levelLayer->playButton()->alpha(), 1);

    app.run.advance(990);
    EXPECT_EQ(levelsShownSinceMark(), std::vector<std::string>{"toothbrush"});
    EXPECT_EQ(count(soundsSinceMark(), "object_appears_"), 1);
    EXPECT_EQ(count(soundsSinceMark(), "lantern_in"), 1);
    app.run.advance(60);
    // The clock has turned from 10:10 to 7:00 and slid in; the level layer was asked again after a second.
    EXPECT_EQ(world->watch().dayMinutes(), 7 * 60);
    EXPECT_DOUBLE_EQ(world->watchHolder().y(), world->watchRestingY());
    EXPECT_EQ(levelsShownSinceMark(), (std::vector<std::string>{"toothbrush", "toothbrush"}));
    EXPECT_FALSE(world->certificateButton()->visible());  // nothing is graded yet
    EXPECT_EQ(world->characters().movementDirection(), RunningZiboZabo::MOVE_NONE);
}

TEST_F(WorldTest, APressOnEitherHalfWalksOneLevel) {
    struct Case {
        double x;
        const char* level;
        int rotation;
        bool clockTurns;  // between the day's last and first level the hands fade instead
    };
    for (const Case& c : {Case{kRightX, "busstation", 30, true}, Case{kLeftX, "bedtime", 122, false}}) {
        SCOPED_TRACE(c.level);
        world->setWorldRotation(78);
        showWorld();
        app.mark();
        const double start = app.run.nowMs();
        app.run.tap(c.x, kSkyY);
        // The figure's start (6 frames), then the disc turns 50 degrees a second to the next centre.
        const double turnMs = 200 + std::abs(c.rotation - 78) / 50.0 * 1000;
        app.run.advance(200 + turnMs / 2 - (app.run.nowMs() - start));
        const double halfway = (78 + c.rotation) / 2.0;
        EXPECT_NEAR(world->getWorldRotation(), halfway, 3);
        EXPECT_NE(world->characters().movementDirection(), RunningZiboZabo::MOVE_NONE);
        app.run.advance(turnMs / 2 + 600);
        EXPECT_EQ(world->getWorldRotation(), c.rotation);
        EXPECT_EQ(current(), c.level);
        EXPECT_EQ(world->characters().movementDirection(), RunningZiboZabo::MOVE_NONE);
        auto sent = app.sentSinceMark(true);
        EXPECT_EQ(count(sent, "STOP_SOUND_CMD body=\"walking_loop\""), 2);
        EXPECT_EQ(count(sent, F::HIDE_LEVEL_LAYER_CMD), 1);
        EXPECT_EQ(count(soundsSinceMark(), "clock_turning"), c.clockTurns ? 1 : 0);
        EXPECT_EQ(count(soundsSinceMark(), "simple_click_"), 1);
        app.run.advance(1000);
        EXPECT_EQ(levelsShownSinceMark(), std::vector<std::string>{c.level});
        EXPECT_EQ(world->watch().dayMinutes(), game(c.level).dayMinutes());
    }
}

TEST_F(WorldTest, APressOnTheMiddleWaitsForADrag) {
    showWorld();
    const double middle = app.run.stage().stageWidth() / 2.0;
    app.run.press(middle, kSkyY);
    app.run.advance(500);
    EXPECT_EQ(world->getWorldRotation(), 78);
    EXPECT_EQ(world->gestureDirection(), RunningZiboZabo::MOVE_NONE);
    app.run.move(middle - 40, kSkyY);  // within the threshold
    app.run.advance(300);
    EXPECT_EQ(world->getWorldRotation(), 78);
    app.run.move(middle - 60, kSkyY);
    EXPECT_EQ(world->gestureDirection(), RunningZiboZabo::MOVE_LEFT);
    app.run.release(middle - 60, kSkyY);
    app.run.advance(2000);
    EXPECT_EQ(current(), "bedtime");
}

TEST_F(WorldTest, HoldingWalksOnUntilTheNextCentreAfterTheRelease) {
    showWorld();
    app.mark();
    app.run.press(kRightX, kSkyY);
    // 78 -> 30 -> 4 -> 288: past the bus stop and the school; neither is shown on the way.
    app.run.advance(2500);
    const int between = world->getWorldRotation();
    EXPECT_TRUE(between < 4 || between > 300) << between;
    app.run.release(kRightX, kSkyY);
    app.run.advance(2500);
    EXPECT_EQ(world->getWorldRotation(), 288);
    EXPECT_EQ(current(), "homework");
    EXPECT_EQ(levelsShownSinceMark(), std::vector<std::string>{"homework"});
}

TEST_F(WorldTest, DraggingBackTurnsTheWalkRound) {
    showWorld();
    app.run.press(kRightX, kSkyY);
    app.run.advance(600);
    ASSERT_EQ(world->characters().movementDirection(), RunningZiboZabo::MOVE_RIGHT);
    const int turnedAt = world->getWorldRotation();
    EXPECT_LT(turnedAt, 78);
    app.run.move(kRightX - 60, kSkyY);
    EXPECT_EQ(world->gestureDirection(), RunningZiboZabo::MOVE_LEFT);
    // The walk right stops where it stands; the figure stops, turns and walks left.
    app.run.advance(300);
    EXPECT_EQ(world->getWorldRotation(), turnedAt);
    EXPECT_EQ(world->characters().movementDirection(), RunningZiboZabo::MOVE_NONE);
    app.run.advance(500);
    EXPECT_EQ(world->characters().movementDirection(), RunningZiboZabo::MOVE_LEFT);
    EXPECT_GT(world->getWorldRotation(), turnedAt);
    // Back within 50 pixels of the press point nothing changes; beyond it the walk turns right again.
    app.run.move(kRightX + 40, kSkyY);
    EXPECT_EQ(world->gestureDirection(), RunningZiboZabo::MOVE_LEFT);
    app.run.move(kRightX + 60, kSkyY);
    EXPECT_EQ(world->gestureDirection(), RunningZiboZabo::MOVE_RIGHT);
    app.run.release(kRightX + 60, kSkyY);
    app.run.advance(3000);
    EXPECT_EQ(current(), "busstation");
}

TEST_F(WorldTest, ComingBackTurnsTheClockOnlyForANewTime) {
    showWorld();
    app.mark();
    app.send(F::SHOW_MAIN_MENU_CMD);
    app.run.advance(1100);
    EXPECT_EQ(count(soundsSinceMark(), "clock_turning"), 0);
    EXPECT_EQ(world->watch().dayMinutes(), 7 * 60);
    // The parents moved the toothbrush to half past seven.
    game("toothbrush").setTime(7, 30);
    app.mark();
    app.send(F::SHOW_MAIN_MENU_CMD);
    app.run.advance(1100);
    EXPECT_EQ(count(soundsSinceMark(), "clock_turning"), 1);
    EXPECT_EQ(world->watch().dayMinutes(), 7 * 60 + 30);
}

TEST_F(WorldTest, TheLevelUnderTheCharactersLiesStrictlyInsideItsSector) {
    showWorld();
    struct Case {
        int rotation;
        const char* level;
    };
    for (const Case& c : {Case{88, "none"}, Case{69, "none"}, Case{70, "toothbrush"}, Case{87, "toothbrush"},
                          Case{352, "school"}, Case{0, "school"}, Case{15, "school"}, Case{351, "none"},
                          Case{16, "none"}, Case{56, "none"}, Case{209, "none"}, Case{123, "bedtime"},
                          Case{-100, "swing"}, Case{200, "none"}}) {
        SCOPED_TRACE(c.rotation);
        world->setWorldRotation(c.rotation);
        EXPECT_EQ(current(), c.level);
    }
}

TEST_F(WorldTest, TheSkyFollowsTheTurn) {
    struct Case {
        int rotation;
        double sun, moon, darkness;
    };
    // Day below 88 and above 224 (the sun crosses from -90 to 90 as the walk goes right), night between
    // 102 and 224, darkest half way; in between the sky keeps what it had.
    for (const Case& c : {Case{0, 90 - 180 * 136.0 / 224, 180, 0}, Case{300, 90 - 180 * 76.0 / 224, 180, 0},
                          Case{87, 90 - 180 * 223.0 / 224, 180, 0}, Case{163, 180, 0, 0.5},
                          Case{122, 180, 90 - 180 * 20.0 / 122, 20.0 / 122}, Case{95, 180, 90 - 180 * 20.0 / 122, 20.0 / 122},
                          Case{200, 180, 90 - 180 * 98.0 / 122, 1 - 98.0 / 122}, Case{-20, 90 - 180 * 116.0 / 224, 180, 0}}) {
        SCOPED_TRACE(c.rotation);
        world->setWorldRotation(c.rotation);
        EXPECT_NEAR(world->sun()->rotation(), c.sun, 1e-9);
        EXPECT_NEAR(world->moon()->rotation(), c.moon, 1e-9);
        EXPECT_NEAR(world->darkness()->alpha(), c.darkness, 1e-9);
        const int whole = (c.rotation + 360) % 360;  // the clouds turn with the disc
        EXPECT_EQ(world->clouds()->rotation(), whole > 180 ? whole - 360 : whole);
    }
}

TEST_F(WorldTest, TheClockSpeaksTheLevelsTimeAndOnlyOnALevel) {
    showWorld();
    auto clock = world->watch().localToGlobal(0, 0);
    app.mark();
    app.run.tap(clock.x, clock.y);
    auto sent = app.sentSinceMark(true);
    sent.resize(std::min<size_t>(sent.size(), 2));  // the speech player's report follows
    EXPECT_EQ(sent, (std::vector<std::string>{"PLAY_SOUND_CMD body=simple_click_ loop=false random=3 multiply=false",
                                              "PLAY_SPEECH_TIME_CMD body=TimeObject(7:00)"}));
    world->setWorldRotation(88);
    app.mark();
    app.run.tap(clock.x, clock.y);
    EXPECT_EQ(app.sentSinceMark(), std::vector<std::string>{});
}

TEST_F(WorldTest, TheIdleHintPointsAtTheCharactersAndThenAtThePlayButton) {
    app.send(F::SHOW_MAIN_MENU_CMD);
    app.mark();
    app.run.advance(1000 + 40);
    EXPECT_EQ(count(soundsSinceMark(), "object_appears_"), 1);
    app.run.advance(1000);
    EXPECT_NEAR(world->hand()->alpha(), 1, 1e-6);
    const double target = std::trunc(world->characters().y() - world->characters().height() / 2);
    EXPECT_DOUBLE_EQ(world->hand()->y(), target);
    // The gesture plays to its last frame, then the play button is pointed out and the hint rests.
    double shownFor = 0;
    while (!zztest::contains(app.sentSinceMark(), F::HIGHLIGHT_PLAY_BUTTON_CMD) && shownFor < 5000) {
        app.run.advanceFrames(1);
        shownFor += 1000.0 / 30;
    }
    EXPECT_NEAR(shownFor, (world->hand()->totalFrames() - 1) * 1000.0 / 30, 120);
    EXPECT_DOUBLE_EQ(world->hand()->alpha(), 0);
    app.run.advance(1600);
    EXPECT_GT(levelLayer->playButton()->scaleX(), 1.05);  // the button bounces
    app.mark();
    app.run.advance(5000);
    EXPECT_EQ(count(soundsSinceMark(), "object_appears_"), 1);  // and the hint comes back 5 s later

    // A tap on the clock clears a waiting hint, which then waits for the next gesture.
    app.run.advance(3000);
    auto clock = world->watch().localToGlobal(0, 0);
    app.run.tap(clock.x, clock.y);
    app.mark();
    app.run.advance(7000);
    EXPECT_EQ(count(soundsSinceMark(), "object_appears_"), 0);
    EXPECT_DOUBLE_EQ(world->hand()->alpha(), 0);
}

TEST_F(WorldTest, SettingsAndCertificateStopTheWorldsSounds) {
    for (const auto& g : app.config().arrayGameSettings())
        if (g->gameEnabled) g->stepsColorArray.assign(g->steps(), zz::GameSettings::LIGHT_GREEN);
    app.send(F::SHOW_MAIN_MENU_CMD);
    auto& button = *world->certificateButton();
    EXPECT_TRUE(button.visible());
    EXPECT_DOUBLE_EQ(button.alpha(), 0);
    app.run.advance(1050);
    // Once the clock has slid in, the button sits under it and fades in.
    EXPECT_DOUBLE_EQ(button.x(), world->watchHolder().x());
    EXPECT_GT(button.y(), world->watchHolder().y() + world->watch().height() / 2);
    app.run.advance(600);
    EXPECT_NEAR(button.alpha(), 1, 1e-6);

    struct Case {
        rt::DisplayObject* control;
        std::string sent;
    };
    for (const Case& c : {Case{world->certificateButton().get(), F::SHOW_CERTIFICATE_CMD},
                          Case{world->settingsButton().get(), F::SHOW_SETTINGS_MENU_CMD}}) {
        SCOPED_TRACE(c.sent);
        auto box = c.control->getBounds(&app.run.stage());
        app.mark();
        app.run.tap(box.x + box.width / 2, box.y + box.height / 2);
        auto sent = app.sentSinceMark(true);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), c.sent);
        EXPECT_TRUE(zztest::contains(sent, F::STOP_MUSIC_CMD));
        EXPECT_TRUE(zztest::contains(sent, "STOP_SOUND_CMD body=\"world_ambience\""));
        EXPECT_EQ(world->getWorldRotation(), 78);  // a button press is no walk
        for (const char* name : {"_certificateContainer", "_settingsContainer"})
            if (auto layer = app.root().layerContainer(name)) layer->setVisible(false);
    }

    // Starting a game hides the button.
    app.send(F::START_GAME_CMD, &game("toothbrush"));
    EXPECT_FALSE(button.visible());
    EXPECT_FALSE(world->gesturesOn());
}

TEST_F(WorldTest, PlayPressedBeforeTheHighlightLeavesTheLevelLayerDown) {
    // Play within the first second of the world: the level layer's second showing must not come back over
    // the game's intro, where a second press would start the game again.
    app.send(F::SHOW_MAIN_MENU_CMD);
    app.run.advance(400);
    app.mark();
    app.run.tap(682, 568);
    auto sent = app.sentSinceMark(true);
    ASSERT_EQ(count(sent, "START_GAME_CMD body=GameSettings(toothbrush)"), 1);
    app.run.advance(1500);
    EXPECT_EQ(levelsShownSinceMark(), std::vector<std::string>{});
    EXPECT_FALSE(levelLayer->container().visible());
    app.run.tap(682, 568);
    EXPECT_EQ(count(app.sentSinceMark(true), "START_GAME_CMD body=GameSettings(toothbrush)"), 1);
}

}  // namespace
