// On a stage with another shape than the design area (a 4:3 screen) the scenes fill the margins above and
// below the design area; the bus stop's street stays there while its bus video plays over it.
#include <gtest/gtest.h>

#include "ViewRootFixture.h"
#include "runtime/render/Renderer.h"
#include "view/games/GameBusstationMediator.h"

namespace {

bool isBlack(uint32_t argb) { return (argb & 0xFFFFFF) == 0; }

TEST(BusstationMargins, OnAFourByThreeStageTheStreetFillsTheMarginsWhileTheBusDrivesUp) {
    rt::HostOptions options;
    options.stageWidth = 1024;
    options.stageHeight = 768;
    options.gameId = "busstation";
    zztest::ViewRootApp app(options);
    app.run.advance(1100);
    auto* game = app.facade().retrieveMediator<zz::GameBusstationMediator>(zz::GameBusstationMediator::NAME);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 30 * 20 && !game->busWaiting(); ++i) app.run.advanceFrames(1);
    ASSERT_TRUE(game->busWaiting());
    auto& renderer = app.run.renderer();
    renderer.renderAlways();
    // The design area is 577 pixels high in the middle; 95 pixels of margin lie above and below it.
    for (int x : {300, 512, 700}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(isBlack(renderer.pixel(x, 30))) << "the top margin is black";
        EXPECT_FALSE(isBlack(renderer.pixel(x, 750))) << "the bottom margin is black";
    }
}

}  // namespace
