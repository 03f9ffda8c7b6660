#pragma once
// The whole app with its world on screen: the view root's set-up done, the screens above the world put
// away, and handles on the world, the level layer and the lantern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApplicationFacade.h"
#include "ViewRootFixture.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "view/FeedbackLanternMediator.h"
#include "view/LevelLayerMediator.h"
#include "view/WorldMediator.h"
#include "view/viewComponents/RunningZiboZabo.h"
#include "view/viewComponents/WorldItem.h"

namespace zztest {

class WorldTest : public ::testing::Test {
protected:
    using F = zz::ApplicationFacade;

    explicit WorldTest(rt::HostOptions options = {}) : app(options) {}

    void SetUp() override {
        app.run.advance(1100);
        world = app.facade().retrieveMediator<zz::WorldMediator>(zz::WorldMediator::NAME);
        levelLayer = app.facade().retrieveMediator<zz::LevelLayerMediator>(zz::LevelLayerMediator::NAME);
        lantern = app.facade().retrieveMediator<zz::FeedbackLanternMediator>(zz::FeedbackLanternMediator::NAME);
        ASSERT_TRUE(world && levelLayer && lantern);
        // The start-up decision's screen lies above the world; the child has left it.
        for (const char* name : {"_assetDownloadContainer", "_welcomeContainer", "_alertboxContainer"})
            if (auto layer = app.root().layerContainer(name)) layer->setVisible(false);
    }

    // The world as a child first sees it, settled: the clock in, the level layer and the lantern up.
    void showWorld(double settleMs = 2600) {
        app.send(F::SHOW_MAIN_MENU_CMD);
        app.run.advance(settleMs);
    }

    zz::GameSettings& game(const std::string& id) { return *app.config().getGameSettingsById(id); }
    std::string current() const {
        return world->currentItem() ? world->currentItem()->settings().id : std::string("none");
    }
    // Sounds asked for since the mark, by id.
    std::vector<std::string> soundsSinceMark() const {
        std::vector<std::string> out;
        for (const std::string& line : app.sentSinceMark(true)) {
            const std::string prefix = F::PLAY_SOUND_CMD + " body=";
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()));
        }
        return out;
    }
    int count(const std::vector<std::string>& lines, const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Levels the level layer was asked to show since the mark.
    std::vector<std::string> levelsShownSinceMark() const {
        std::vector<std::string> out;
        const std::string prefix = F::SHOW_LEVEL_LAYER_CMD + " body=GameSettings(";
        for (const std::string& line : app.sentSinceMark(true))
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
        return out;
    }
    // A point of the world's sky, away from every control, on either half of the stage.
    static constexpr double kLeftX = 300, kRightX = 1000, kSkyY = 300;

    ViewRootApp app;
    zz::WorldMediator* world = nullptr;
    zz::LevelLayerMediator* levelLayer = nullptr;
    zz::FeedbackLanternMediator* lantern = nullptr;
};

}  // namespace zztest
