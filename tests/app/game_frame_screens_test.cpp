// Pictures of the clocks and of the frame round a game, drawn headless into build/screens/ for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GameFrameFixture.h"
#include "runtime/render/Renderer.h"
#include "Vondrel/DragCircle.h"
#include "view/viewComponents/DraggingWatch.h"
#include "view/viewComponents/FeedbackBarLight.h"
#include "view/viewComponents/Watch.h"

namespace {

using F = zz::ApplicationFacade;
using G = zz::GameSettings;
using GameScreens = zztest::GameFrame;

std::filesystem::path screens() {
    auto dir = std::filesystem::path(ZZ_BUILD_DIR) / "screens";
    std::filesystem::create_directories(dir);
    return dir;
}

// Ink of the outline, coral of the hour hand, blue of the minute hand.
bool near(uint32_t argb, uint32_t rgb) {
    auto d = [](uint32_t a, uint32_t b, int shift) { return std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)); };
    return d(argb, rgb, 16) < 12 && d(argb, rgb, 8) < 12 && d(argb, rgb, 0) < 12;
}

TEST_F(GameScreens, ScreenshotsOfTheFourClocks) {
    run.stage().setColor(0x65BDDA);
    struct Dial {
        const char* name;
        int h, m;
        double x, y;
    };
    const Dial dials[] = {{"AssetWatch", 10, 10, 160, 175}, {"AssetWatchHomework", 1, 0, 160, 575},
                          {"AssetWatchSwing", 2, 30, 560, 384}, {"AssetWatchBedtime", 7, 45, 1030, 384}};
    for (auto d : dials) {
        auto watch = std::make_shared<zz::Watch>(run.runtime(), d.name);
        watch->setHour(d.h);
        watch->setMinute(d.m);
        watch->showMinuteLines();
        watch->setPosition(d.x, d.y);
        run.stage().addChild(watch);
        // The hour hand points at its hour, the minute hand at its minute, each in its own colour.
        auto hour = watch->localToGlobal(std::sin((d.h * 30 + d.m / 2.0) * M_PI / 180) * 20,
                                         -std::cos((d.h * 30 + d.m / 2.0) * M_PI / 180) * 20);
        auto minute = watch->localToGlobal(std::sin(d.m * 6 * M_PI / 180) * watch->width() * 0.2,
                                           -std::cos(d.m * 6 * M_PI / 180) * watch->width() * 0.2);
        run.renderer().renderAlways();
        SCOPED_TRACE(d.name);
        EXPECT_TRUE(near(run.renderer().pixel(int(hour.x), int(hour.y)), 0xF25C54));
        EXPECT_TRUE(near(run.renderer().pixel(int(minute.x), int(minute.y)), 0x3D8BE0))
            << std::hex << run.renderer().pixel(int(minute.x), int(minute.y)) << " at " << minute.x << "," << minute.y;
    }
    EXPECT_TRUE(run.screenshot(screens() / "clocks.png"));
}

TEST_F(GameScreens, ScreenshotOfAGameFrame) {
    // The bedtime clock with its drag handles active, over the backdrop, with the bar and the buttons.
    auto clock = std::make_shared<zz::DraggingWatch>(run.runtime(), 60, 120, "AssetWatchBedtime");
    clock->setPosition(682, 384);
    clock->setHour(9);
    clock->setMinute(35);
    clock->showMinuteLines();
    clock->activateHoursDragging();
    clock->activateMinutesDragging();
    game->container().addChild(clock);
    send(F::START_GAME_CMD, &longSettings);
    send(F::HIDE_GAME_HELP_CMD, &longSettings);
    longSettings.stepsColorArrayTemp = {G::LIGHT_GREEN, G::LIGHT_YELLOW, G::LIGHT_OFF, G::LIGHT_OFF, G::LIGHT_OFF};
    send(F::UPDATE_FEEDBACK_BAR_CMD, longSettings.stepsColorArrayTemp);
    send(F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD, 3);
    send(F::SHOW_GAME_CHEAT_BUTTON_CMD);
    run.advance(1600);  // lights faded in, ring on, hint button at rest
    game->container().setVisible(true);
    ASSERT_TRUE(bar->lights()[2]->ring()->visible());
    EXPECT_TRUE(run.screenshot(screens() / "game-frame.png"));
    auto& r = run.renderer();
    EXPECT_EQ(r.pixel(5, 5) & 0xFFFFFF, 0u);  // the black backdrop
    auto back = middleOf(*buttons->backButton());
    EXPECT_TRUE(near(r.pixel(int(back.x) - 30, int(back.y) + 20), 0xFFC93C));
    // The drag handles are not seen: the dial shows through where the minute handle lies.
    auto handle = clock->dragcircleMinutes()->handler()->localToGlobal(0, 0);
    EXPECT_FALSE(near(r.pixel(int(handle.x), int(handle.y)), 0xFFFFFF));
}

}  // namespace
