#pragma once
// The homework game in the whole headless app, led into its first step as the level layer and the view root
// lead a child into it, with helpers that rub the clocks through the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ViewRootFixture.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "view/games/GameBackgroundMediator.h"
#include "view/games/GameHomeworkMediator.h"
#include "view/IngameButtonsMediator.h"

namespace zztest {

class HomeworkGame : public ::testing::Test {
protected:
    using F = zz::ApplicationFacade;

    void SetUp() override {
        app.run.advance(1100);
        // The run has no asset server, so its first screen is the download screen's notice: the child
        // has left it for the world.
        auto gameLayer = app.root().layerContainer("_gameContainer");
        auto* main = gameLayer->parent();
        for (int i = main->getChildIndex(gameLayer.get()) + 1; i < main->numChildren(); ++i)
            if (!main->getChildAt(i)->isMask()) main->getChildAt(i)->setVisible(false);
        game = app.facade().retrieveMediator<zz::GameHomeworkMediator>(zz::GameHomeworkMediator::NAME);
        buttons = app.facade().retrieveMediator<zz::IngameButtonsMediator>(zz::IngameButtonsMediator::NAME);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(buttons, nullptr);
    }

    zz::GameSettings& settings() { return app.config().gameHomeworkSettings(); }

    // The level layer's play button, the intro phrase (no recording: it ends at once), the opening circle
    // and the intro video's end, up to the first step.
    void startPlay() {
        app.send(F::HIDE_GAMES_CMD);
        app.send(F::START_GAME_CMD, &settings());
        // With video off the video player ends the intro at once when the circle is open; the test
        // goes on from the frame the first step starts.
        app.config().videoContentEnabled = false;
        for (double waited = 0; waited < 1100 && !game->gameStarted(); waited += 1000.0 / 30) app.run.advanceFrames(1);
        if (!game->gameStarted()) app.send(F::HIDE_GAME_HELP_CMD, &settings());
        ASSERT_TRUE(game->gameStarted());
    }

    // Stage point of a layer's own point.
    rt::Point onLayer(int layer, double x, double y) { return game->watchMask(layer)->localToGlobal(x, y); }
    int rightClock() {
        for (int i = 1; i <= 3; ++i)
            if (game->showsTarget(i)) return i;
        return 0;
    }
    std::vector<int> wrongClocks() {
        std::vector<int> out;
        for (int i = 1; i <= 3; ++i)
            if (!game->showsTarget(i)) out.push_back(i);
        return out;
    }

    // Press, moves along the polyline (layer units of `layer`, one move a frame), no release.
    void stroke(int layer, const std::vector<rt::Point>& points) {
        auto p = onLayer(layer, points.front().x, points.front().y);
        app.run.press(p.x, p.y);
        for (const auto& q : points) {
            auto s = onLayer(layer, q.x, q.y);
            app.run.move(s.x, s.y);
        }
    }
    void releaseAt(int layer, double x, double y) {
        auto p = onLayer(layer, x, y);
        app.run.release(p.x, p.y);
    }
    // A zigzag whose strokes span `percent` of a layer's square, from near its top left corner, then
    // a release there.
    void rub(int layer, double percent) {
        const double side = game->watchMask(layer)->size() * std::sqrt(percent / 100);
        const double a = 30, b = a + side - zz::HomeworkWatchMask::STROKE_THICKNESS;
        stroke(layer, {{a, a}, {b, a}, {a, b}, {b, b}});
        releaseAt(layer, b, b);
    }
    // Rubs out both wrong clocks of the step, one release each.
    void solveStep() {
        for (int layer : wrongClocks()) rub(layer, 80);
    }

    void tapOn(const rt::DisplayObject& target) {
        auto b = target.getBounds(&app.run.stage());
        app.run.tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    int count(const std::vector<std::string>& lines, const std::string& prefix) {
        int n = 0;
        for (auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    ViewRootApp app;
    zz::GameHomeworkMediator* game = nullptr;
    zz::IngameButtonsMediator* buttons = nullptr;
};

}  // namespace zztest
