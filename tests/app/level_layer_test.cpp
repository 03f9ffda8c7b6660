// The level layer's play button and the lantern, and the road from the world into a game and back.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "runtime/animation/Tweens.h"

namespace {

using zztest::WorldTest;
using zz::GameSettings;

class LevelLayerTest : public WorldTest {
protected:
    void tapPlay() {
        auto p = levelLayer->playButton()->localToGlobal(0, 0);
        app.run.tap(p.x, p.y);
    }
    void walkRight() {
        app.run.tap(kRightX, kSkyY);
        app.run.advance(2600);
    }
    int light() const { return lantern->light()->currentFrame(); }
};

TEST_F(LevelLayerTest, ThePlayButtonStartsTheLevelsGame) {
    showWorld();
    EXPECT_DOUBLE_EQ(levelLayer->playButton()->x(), 682);
    EXPECT_DOUBLE_EQ(levelLayer->playButton()->y(), 568);
    app.mark();
    tapPlay();
    auto sent = app.sentSinceMark();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], F::HIDE_GAMES_CMD);
    EXPECT_EQ(sent[1], F::START_GAME_CMD);
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(true), "START_GAME_CMD body=GameSettings(toothbrush)"));
    // The game is the record the world and every game share.
    EXPECT_EQ(app.root().currentGame(), &app.config().gameToothbrushSettings());
    EXPECT_FALSE(levelLayer->container().visible());
    EXPECT_FALSE(world->gesturesOn());
    // The level's object zooms; the lantern stays in view under the game.
    app.run.advance(600);
    EXPECT_NEAR(world->currentItem()->asset()->scaleX(), world->currentItem()->initialScale() + 0.6, 1e-6);
    EXPECT_TRUE(lantern->container().visible());
    EXPECT_DOUBLE_EQ(lantern->lanternClip()->x(), 0);
}

TEST_F(LevelLayerTest, ALockedLevelOnlySaysSo) {
    showWorld();
    walkRight();
    ASSERT_EQ(current(), "busstation");
    ASSERT_TRUE(game("busstation").blocked);
    EXPECT_DOUBLE_EQ(levelLayer->playButton()->alpha(), 0.5);
    EXPECT_EQ(light(), 2);  // red
    for (int press = 0; press < 2; ++press) {
        app.mark();
        tapPlay();
        auto sent = app.sentSinceMark(true);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), "PLAY_SPEECH_CMD body=\"speech_Menue_not_playable\"");
        EXPECT_FALSE(zztest::contains(app.sentSinceMark(), F::START_GAME_CMD));
        EXPECT_FALSE(zztest::contains(app.sentSinceMark(), F::HIDE_GAMES_CMD));
    }
    EXPECT_TRUE(levelLayer->container().visible());
}

TEST_F(LevelLayerTest, AGradeOpensTheNextLevelWhenTheWorldReturns) {
    showWorld();
    game("toothbrush").stepsColorArray = {GameSettings::LIGHT_YELLOW, GameSettings::LIGHT_GREEN, GameSettings::LIGHT_YELLOW};
    EXPECT_TRUE(game("busstation").blocked);
    app.send(F::SHOW_MAIN_MENU_CMD);
    app.run.advance(600);
    EXPECT_FALSE(game("busstation").blocked);
    EXPECT_TRUE(game("school").blocked);
    EXPECT_EQ(light(), 3);  // the toothbrush shows yellow
    walkRight();
    EXPECT_DOUBLE_EQ(levelLayer->playButton()->alpha(), 1);
    EXPECT_EQ(light(), 1);  // not played yet
    app.mark();
    tapPlay();
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(true), "START_GAME_CMD body=GameSettings(busstation)"));
}

TEST_F(LevelLayerTest, TheCharactersReactToTheStoredGradeWhenTheGameCloses) {
    struct Case {
        std::vector<int> grades;
        bool blocked;
        const char* reaction;  // the label the figure plays, "stand" when it only stands
    };
    for (const Case& c : {Case{{2, 2, 2}, false, "jump"}, Case{{2, 1, 1}, false, "victory"},
                          Case{{0, 2, 2}, false, "loose"}, Case{{2, 2, 2}, true, "stand"}}) {
        SCOPED_TRACE(c.reaction);
        showWorld();
        ASSERT_EQ(current(), "toothbrush");
        tapPlay();
        app.send(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, std::string("intro"));
        app.run.advance(1500);
        game("toothbrush").stepsColorArray = c.grades;
        game("toothbrush").blocked = c.blocked;
        // The game's end: the world takes the level up again while the circle closes.
        app.send(F::FADE_OUT_GAME_CMD);
        app.send(F::CLEAN_GAMES_CMD);
        app.send(F::SHOW_MAIN_MENU_CMD);
        game("toothbrush").blocked = c.blocked;  // (showing the world opens the first level for good)
        EXPECT_TRUE(world->gesturesOn());
        app.run.advance(1050);
        auto& figure = world->characters();
        const std::string label = figure.asset()->currentLabel();
        EXPECT_EQ(label, c.reaction);
        app.run.advance(2000);
        EXPECT_EQ(figure.asset()->currentLabel(), "stand");
        game("toothbrush").blocked = false;
    }
}

TEST_F(LevelLayerTest, TheLanternComesInOnceAfterTheLastRequest) {
    auto& tooth = game("toothbrush");
    auto& bus = game("busstation");
    tooth.stepsColorArray = {2, 2, 2};
    app.mark();
    app.send(F::SHOW_LEVEL_LAYER_CMD, &bus);
    app.run.advance(200);
    app.send(F::SHOW_LEVEL_LAYER_CMD, &bus);
    app.run.advance(200);
    app.send(F::SHOW_LEVEL_LAYER_CMD, &tooth);
    app.run.advance(450);
    EXPECT_FALSE(lantern->container().visible());
    app.run.advance(100);
    EXPECT_TRUE(lantern->container().visible());
    EXPECT_EQ(count(soundsSinceMark(), "lantern_in"), 1);
    EXPECT_EQ(light(), 4);  // the last level's green
    app.run.advance(1100);
    EXPECT_DOUBLE_EQ(lantern->lanternClip()->x(), 0);

    // Shown again while in view: no sound, but the coming-in motion plays again.
    app.mark();
    app.send(F::SHOW_LEVEL_LAYER_CMD, &tooth);
    app.run.advance(550);
    EXPECT_EQ(count(soundsSinceMark(), "lantern_in"), 0);
    EXPECT_LE(lantern->lanternClip()->currentFrame(), 4);
    EXPECT_GE(lantern->lanternClip()->currentFrame(), 2);

    // Hidden and shown again within half a second: the slide-out is given up, and no sound plays.
    app.mark();
    app.send(F::HIDE_LEVEL_LAYER_CMD);
    app.run.advance(300);
    app.send(F::SHOW_LEVEL_LAYER_CMD, &tooth);
    app.run.advance(1800);
    EXPECT_TRUE(lantern->container().visible());
    EXPECT_DOUBLE_EQ(lantern->lanternClip()->x(), 0);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"lantern_out"});

    // Hidden before it came in: it never comes.
    app.send(F::HIDE_LEVEL_LAYER_CMD);
    app.run.advance(1100);
    EXPECT_FALSE(lantern->container().visible());
    app.mark();
    app.send(F::SHOW_LEVEL_LAYER_CMD, &tooth);
    app.run.advance(300);
    app.send(F::HIDE_LEVEL_LAYER_CMD);
    app.run.advance(1500);
    EXPECT_FALSE(lantern->container().visible());
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{});  // a hidden lantern plays no "lantern_out"

    // The running play's report brings the kept level's light up to date.
    tooth.stepsColorArray = {1, 1, 0};
    app.send(F::UPDATE_FEEDBACK_BAR_CMD, std::vector<int>{1, 1, 1});
    EXPECT_EQ(light(), 1);
}

TEST_F(LevelLayerTest, ThePlayButtonBouncesEvenUnseen) {
    EXPECT_FALSE(levelLayer->container().visible());
    app.send(F::HIGHLIGHT_PLAY_BUTTON_CMD);
    struct Case {
        double atMs, scale;
    };
    double now = 0;
    for (const Case& c : {Case{990, 1}, Case{1500, 1.2}, Case{2020, 1}, Case{2500, 1}, Case{3500, 1.2}, Case{4020, 1}}) {
        app.run.advance(c.atMs - now);
        now = c.atMs;
        SCOPED_TRACE(c.atMs);
        EXPECT_NEAR(levelLayer->playButton()->scaleX(), c.scale, 0.02);
        EXPECT_DOUBLE_EQ(levelLayer->playButton()->scaleY(), levelLayer->playButton()->scaleX());
    }
}

class BrowserLevelLayerTest : public WorldTest {
protected:
    static rt::HostOptions browser() {
        rt::HostOptions o;
        o.player = "browser";
        return o;
    }
    BrowserLevelLayerTest() : WorldTest(browser()) {}
};

TEST_F(BrowserLevelLayerTest, EveryLevelIsOpen) {
    showWorld();
    for (int step = 0; step < 5; ++step) {
        app.run.tap(kRightX, kSkyY);
        app.run.advance(4200);  // the longest step, swing to bedtime, turns 138 degrees
        SCOPED_TRACE(current());
        EXPECT_DOUBLE_EQ(levelLayer->playButton()->alpha(), 1);
    }
    EXPECT_EQ(current(), "bedtime");
    app.mark();
    auto p = levelLayer->playButton()->localToGlobal(0, 0);
    app.run.tap(p.x, p.y);
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(true), "START_GAME_CMD body=GameSettings(bedtime)"));
}

}  // namespace
