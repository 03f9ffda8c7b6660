// The title screen comes back after the world has been on screen (the settings closed after a language
// change, a finished speech download); the world stays visible beneath it for the rest of the run.
#include <gtest/gtest.h>

#include <vector>

#include "ViewRootFixture.h"
#include "runtime/render/Renderer.h"

namespace {

using F = zz::ApplicationFacade;

// The stage's picture once the title screen has been shown and its intro has played out.
std::vector<uint32_t> titleScreen(bool worldShownBefore) {
    zztest::ViewRootApp app;
    app.run.advance(1100);
    for (const char* name : {"_assetDownloadContainer", "_welcomeContainer", "_alertboxContainer"})
        if (auto layer = app.root().layerContainer(name)) layer->setVisible(false);
    if (worldShownBefore) {
        app.send(F::SHOW_MAIN_MENU_CMD);
        app.run.advance(3000);
    }
    app.send(F::SHOW_WELCOME_SCREEN_CMD);
    app.run.advance(7000);
    auto& renderer = app.run.renderer();
    renderer.renderAlways();
    std::vector<uint32_t> out;
    for (int y = 0; y < renderer.height(); y += 4)
        for (int x = 0; x < renderer.width(); x += 4) out.push_back(renderer.pixel(x, y));
    return out;
}

TEST(TitleOverWorld, TheTitleScreenLooksTheSameWhetherOrNotTheWorldLiesBeneathIt) {
    const std::vector<uint32_t> alone = titleScreen(false);
    const std::vector<uint32_t> overWorld = titleScreen(true);
    ASSERT_EQ(alone.size(), overWorld.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < alone.size(); ++i)
        if (alone[i] != overWorld[i]) ++differing;
    // The world's settings button, clock, level objects and play button must not show through.
    EXPECT_EQ(differing, 0u) << differing << " of " << alone.size() << " sampled pixels differ";
}

}  // namespace
