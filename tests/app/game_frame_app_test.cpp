// The game frame inside the whole app: the view root builds it in its game layer, and the back button
// leads out of a game through the closing circle.
#include "ViewRootFixture.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "view/FeedbackBarMediator.h"
#include "view/IngameButtonsMediator.h"
#include "view/viewComponents/FeedbackBarLight.h"

namespace {

using F = zz::ApplicationFacade;
using Names = std::vector<std::string>;

TEST(GameFrameInTheApp, BackButtonLeavesThroughTheClosingCircle) {
    zztest::ViewRootApp app;
    app.run.advance(1100);
    auto* buttons = app.facade().retrieveMediator<zz::IngameButtonsMediator>(zz::IngameButtonsMediator::NAME);
    auto* bar = app.facade().retrieveMediator<zz::FeedbackBarMediator>(zz::FeedbackBarMediator::NAME);
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(bar, nullptr);
    // The child has gone from the first screen to the world: no screen above the game layer shows (the
    // run has no asset server, so its first screen is the download screen's Internet notice).
    auto gameLayer = app.root().layerContainer("_gameContainer");
    auto* main = gameLayer->parent();
    for (int i = main->getChildIndex(gameLayer.get()) + 1; i < main->numChildren(); ++i)
        if (!main->getChildAt(i)->isMask()) main->getChildAt(i)->setVisible(false);
    auto& game = app.config().gameToothbrushSettings();  // the first game, never locked

    // The road into the game, with the game's own reports sent here for it.
    app.send(F::START_GAME_CMD, &game);
    app.send(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, std::string("intro_toothbrush"));
    app.run.advance(1100);
    app.send(F::GAME_STARTED_INF, &game);
    app.send(F::UPDATE_FEEDBACK_BAR_CMD, game.stepsColorArrayTemp);
    app.send(F::HIDE_GAME_HELP_CMD, &game);
    app.run.advance(1500);
    EXPECT_TRUE(bar->container().visible());
    EXPECT_DOUBLE_EQ(bar->lights()[4]->alpha(), 1);

    auto b = buttons->backButton()->getBounds(&app.run.stage());
    ASSERT_EQ(app.run.stage().hitTarget(b.x + b.width / 2, b.y + b.height / 2), buttons->backButton().get());
    app.mark();
    app.run.tap(b.x + b.width / 2, b.y + b.height / 2);
    // The click first; then the leaving notifications in their order (what their hearers send in between
    // is theirs: the view root starts the closing circle with its sound inside the fade-out).
    auto sent = app.sentSinceMark(true);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "PLAY_SOUND_CMD body=simple_click_ loop=false random=3 multiply=false");
    Names leaving;
    for (auto& line : sent) {
        auto name = line.substr(0, line.find(' '));
        if (name == F::FADE_OUT_GAME_CMD || name == F::CLEAN_GAMES_CMD || name == F::SHOW_MAIN_MENU_CMD ||
            name == F::SHOW_LEVEL_LAYER_CMD)
            leaving.push_back(line);
    }
    // The world, hearing SHOW_MAIN_MENU_CMD, asks for the level under its characters first.
    EXPECT_EQ(leaving, (Names{"FADE_OUT_GAME_CMD", "CLEAN_GAME_CMD body=GameSettings(toothbrush)", "SHOW_MAIN_MENU_CMD",
                              "SHOW_LEVEL_LAYER_CMD body=GameSettings(toothbrush)",
                              "SHOW_LEVEL_LAYER_CMD body=GameSettings(toothbrush)"}));
    EXPECT_TRUE(zztest::contains(sent, "PLAY_SOUND_CMD body=transition_to_menu_nolight loop=false random=0 multiply=false"));
    EXPECT_FALSE(bar->container().visible());
    app.mark();
    app.run.advance(1100);
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::HIDE_GAMES_CMD));
    EXPECT_FALSE(app.root().layerContainer("_gameContainer")->visible());
    for (auto& light : bar->lights()) EXPECT_DOUBLE_EQ(light->alpha(), 0);
}

}  // namespace
