#pragma once
// The two clock-setting games in the whole app on the headless runtime, played through the pointer: the
// road into a game as the level layer starts it, hands dragged round their dial, the confirm button, the
// in-game buttons, and the run log read back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ViewRootFixture.h"
#include "Vondrel/DragCircle.h"
#include "model/modelComponents/GameSettings.h"
#include "model/SpeechProxy.h"
#include "runtime/display/Stage.h"
#include "support/LocalAssetPack.h"
#include "view/games/ClockGameMediator.h"
#include "view/IngameButtonsMediator.h"
#include "view/WelcomeMediator.h"
#include "view/viewComponents/DraggingWatch.h"

namespace zztest {

class ClockGame : public ::testing::Test {
protected:
    // Past the set-up and the title screen into the world, as a child comes. There are no recordings, so
    // every speech is over at once.
    void SetUp() override {
        app.run.advance(1100);
        app.config().videoStreamingInfoDone = true;
        app.send(zz::ApplicationFacade::SHOW_WELCOME_SCREEN_CMD);
        app.run.advance(100);
        auto& welcome = *app.facade().retrieveMediator<zz::WelcomeMediator>(zz::WelcomeMediator::NAME);
        tapMiddleOf(welcome.btnPlay());
        app.run.advance(4000);
        ASSERT_FALSE(welcome.container().visible());
    }

    zz::IngameButtonsMediator& buttons() {
        return *app.facade().retrieveMediator<zz::IngameButtonsMediator>(zz::IngameButtonsMediator::NAME);
    }

    // The level layer's play button, the intro phrase, the circle, and the intro's end with video off.
    void enter(zz::ClockGameMediator& game) {
        auto& settings = game.gameSettings();
        app.send(zz::ApplicationFacade::HIDE_GAMES_CMD);
        app.send(zz::ApplicationFacade::START_GAME_CMD, &settings);
        // The video player, with video off, ends the intro at once when the circle is open; the
        // game's first step starts in that frame, and the test goes on from there.
        app.config().videoContentEnabled = false;
        for (double waited = 0; waited < 1100 && !game.gameStarted(); waited += 1000.0 / 30) app.run.advanceFrames(1);
        if (!game.gameStarted()) app.send(zz::ApplicationFacade::HIDE_GAME_HELP_CMD, &settings);
        ASSERT_TRUE(game.gameStarted());
    }
    // Up to the end of the step's time prompt: the time fades in after 1 s, over 1 s.
    void waitForPrompt() { app.run.advance(2100); }
    // Speech on the device and its catalogue built, so that every speech takes the time it is spoken in
    // (without it every speech is over at once).
    void speechOnTheDevice() {
        ASSERT_EQ(testsupport::localAssetPack().error, "");
        std::filesystem::create_directory_symlink(testsupport::localAssetPack().assets, app.run.deviceFolder() / "assets");
        auto* speech = app.facade().retrieveProxy<zz::SpeechProxy>(zz::SpeechProxy::NAME);
        speech->initSpeechObjects();
        speech->loadSounds();
    }

    static double rad(double degrees) { return degrees * M_PI / 180; }
    static rt::Point onCircle(rt::Point centre, double radius, double degrees) {
        return {centre.x + radius * std::sin(rad(degrees)), centre.y - radius * std::cos(rad(degrees))};
    }
    rt::Point centreOf(const zz::Watch& watch) { return watch.localToGlobal(0, 0); }

    // Presses a hand's handle where it stands and moves the pointer round the dial by `turn` degrees
    // (clockwise when positive) in small steps, then lets go.
    void turnHandle(zz::ClockGameMediator& game, bool minuteHand, double turn) {
        auto& watch = game.watch();
        auto& circle = minuteHand ? *watch.dragcircleMinutes() : *watch.dragcircleHours();
        const auto centre = centreOf(watch);
        const double radius = circle.radiusX() * watch.scaleX();
        const double from = minuteHand ? watch.currentRotationMinutes() : watch.currentRotationHours();
        auto p = onCircle(centre, radius, from);
        app.run.press(p.x, p.y);
        const int moves = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / 15)));
        for (int i = 1; i <= moves; ++i) {
            p = onCircle(centre, radius, from + turn * i / moves);
            app.run.move(p.x, p.y);
        }
        app.run.release(p.x, p.y);
    }
    // The swing clock: the minute hand round the shorter way until the coupled hands show h:m.
    void setSwingClock(zz::ClockGameMediator& game, int hour, int minute) {
        auto& watch = game.watch();
        int hourAngle = watch.currentRotationHours();
        const int shown = (((hourAngle % 360) + 360) % 360) * 2;  // minutes past twelve on the dial
        int delta = (((hour % 12) * 60 + minute - shown) % 720 + 720) % 720;
        if (delta > 360) delta -= 720;
        if (delta != 0) turnHandle(game, true, delta * 6);
    }
    // The bedtime clock: each hand the shorter way to its angle.
    void setBedtimeClock(zz::ClockGameMediator& game, double hourAngle, double minuteAngle) {
        auto shortest = [](double from, double to) {
            double d = std::fmod(to - from, 360);
            if (d > 180) d -= 360;
            if (d < -180) d += 360;
            return d;
        };
        turnHandle(game, true, shortest(game.watch().currentRotationMinutes(), minuteAngle));
        turnHandle(game, false, shortest(game.watch().currentRotationHours(), hourAngle));
    }
    void pressConfirm(zz::ClockGameMediator& game) {
        auto p = game.confirmButton()->localToGlobal(0, 0);
        app.run.tap(p.x, p.y);
    }
    void tapMiddleOf(const rt::DisplayObject& object) {
        auto b = object.getBounds(&app.run.stage());
        app.run.tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void pressHintButton() {
        auto& hint = *buttons().cheatButton();
        auto b = hint.getBounds(&app.run.stage());
        app.run.press(b.x + b.width / 2, b.y + b.height / 2);
        app.run.release(b.x + b.width / 2, b.y + b.height / 2);
    }

    // Notifications since the mark: "NAME" or "NAME body=..." with bodies.
    std::vector<std::string> sent(bool withBody = false) const { return app.sentSinceMark(withBody); }
    bool sentLine(const std::string& line) const { return contains(sent(true), line); }
    int countOf(const std::string& name) const {
        int n = 0;
        for (const auto& s : sent()) n += s == name;
        return n;
    }

    static std::filesystem::path screens() {
        auto dir = std::filesystem::path(ZZ_BUILD_DIR) / "screens";
        std::filesystem::create_directories(dir);
        return dir;
    }

    ViewRootApp app;
};

}  // namespace zztest
