// Drawing only what changed gives, frame after frame, exactly the picture a drawing of the whole stage gives:
// the world, the toothbrush game and the bus stop, played through the pointer as a child would.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "ViewRootFixture.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "support/LocalAssetPack.h"
#include "view/games/GameToothbrushMediator.h"
#include "view/viewComponents/DraggingWatchNumber.h"
#include "view/viewComponents/DraggingWatchTarget.h"

namespace {

using F = zz::ApplicationFacade;

// The app with the stage's own renderer drawing what changed and a copy drawing the whole stage; every frame
// run through it is drawn by both and compared.
class DamageDrawing : public ::testing::Test {
protected:
    static rt::HostOptions withPack(const std::string& gameId) {
        rt::HostOptions options;
        options.assetsUrl = testsupport::localAssetPack().baseUrl;
        options.gameId = gameId;
        return options;
    }

    void start(const std::string& gameId = {}) {
        ASSERT_EQ(testsupport::localAssetPack().error, "");
        app = std::make_unique<zztest::ViewRootApp>(withPack(gameId));
        whole = std::make_unique<rt::Renderer>(app->run.stage(), rt::Renderer::Kind::Copy);
    }

    // Runs frames for ms, with the pointer's reports of each frame queued by pointer (if any) before it.
    void frames(double ms, const std::function<void(int)>& pointer = {}) {
        auto& run = app->run;
        int n = int(ms * 30 / 1000 + 0.5);
        for (int i = 0; i < n && !HasFatalFailure(); ++i) {
            if (pointer) pointer(i);
            else run.advanceFrames(1);
            compare();
        }
    }
    void tap(double x, double y) {
        app->run.tap(x, y);
        compare();
    }

    void compare() {
        rt::Renderer& kept = app->run.renderer();
        if (!kept.render()) return;
        ++framesDrawn;
        if (kept.lastDamage().area() < long(kept.width()) * kept.height()) ++partFrames;
        whole->render();
        ASSERT_EQ(kept.width(), whole->width());
        ASSERT_EQ(kept.height(), whole->height());
        int differing = 0;
        std::string first;
        for (int y = 0; y < kept.height(); ++y) {
            const auto* a = reinterpret_cast<const uint32_t*>(kept.pixels() + y * kept.stride());
            const auto* b = reinterpret_cast<const uint32_t*>(whole->pixels() + y * whole->stride());
            if (std::memcmp(a, b, size_t(kept.width()) * 4) == 0) continue;
            for (int x = 0; x < kept.width(); ++x)
                if (a[x] != b[x] && !differing++) first = std::to_string(x) + "," + std::to_string(y);
        }
        if (differing) {
            const auto screens = std::filesystem::path(ZZ_BUILD_DIR) / "screens";
            std::filesystem::create_directories(screens);
            std::string at = std::to_string(int(app->run.nowMs()));
            kept.savePng(screens / ("damage_kept_" + at + ".png"));
            whole->savePng(screens / ("damage_whole_" + at + ".png"));
            FAIL() << differing << " pixels differ at " << at << " ms, the first at " << first;
        }
    }

    std::unique_ptr<zztest::ViewRootApp> app;
    std::unique_ptr<rt::Renderer> whole;
    int framesDrawn = 0, partFrames = 0;
};

TEST_F(DamageDrawing, TheWorldDrawsAsTheWholeStage) {
    start();
    // A first start with the local pack: the language, the download, the title's Play, then the world.
    frames(1500);
    tap(202, 300);
    frames(1000);
    tap(682, 470);
    frames(13500);
    tap(1120, 440);
    frames(1000);
    tap(509, 528);  // OK to the note that videos come from the Internet
    // Idle animations, then the world turned by a press and a drag on its halves.
    frames(3000);
    tap(1200, 500);
    frames(2000);
    frames(1000, [&](int i) {
        if (i == 0) app->run.press(300, 500);
        else if (i < 29) app->run.move(300 + 10 * i, 500);
        else app->run.release(600, 500);
    });
    frames(2000);
    EXPECT_GT(partFrames, framesDrawn / 2);
}

TEST_F(DamageDrawing, TheToothbrushGameDrawsAsTheWholeStage) {
    start("toothbrush");
    frames(1100);
    app->send(F::HIDE_GAME_HELP_CMD, app->config().getGameSettingsById("toothbrush"));
    frames(6000);
    auto* game = app->facade().retrieveMediator<zz::GameToothbrushMediator>(zz::GameToothbrushMediator::NAME);
    ASSERT_NE(game, nullptr);
    // The first numeral carried onto its place, and a second one dropped beside the mirror.
    for (int k : {1, 2}) {
        auto from = game->number(k).asset()->localToGlobal(0, 0);
        auto to = k == 1 ? game->place(1).asset()->localToGlobal(0, 0) : rt::Point{200, 650};
        frames(400, [&](int i) {
            double t = i / 11.0;
            if (i == 0) app->run.press(from.x, from.y);
            else if (i < 11) app->run.move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            else app->run.release(to.x, to.y);
        });
        frames(1500);
    }
    frames(8000);  // the idle hint
    EXPECT_GT(partFrames, framesDrawn / 2);
}

TEST_F(DamageDrawing, TheBusStopDrawsAsTheWholeStage) {
    start(zz::GameSettings::GAME_BUSSTATION);
    frames(1100);
    app->send(F::HIDE_GAME_HELP_CMD, app->config().getGameSettingsById(zz::GameSettings::GAME_BUSSTATION));
    // The bus drives up, the board scrolls; a wrong tap and then the idle hint.
    frames(11000);
    tap(300, 300);
    frames(8000);
    EXPECT_GT(partFrames, 0);
}

}  // namespace
