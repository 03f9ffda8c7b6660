// Every road of the bus video, whether it plays, fails or falls silent, leads on to the next step and to
// the end of the play.
#include <gtest/gtest.h>

#include <fstream>

#include "ViewRootFixture.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "support/TempFolder.h"
#include "view/WelcomeMediator.h"
#include "view/games/GameBusstationMediator.h"

namespace {

using F = zz::ApplicationFacade;

struct BusVideoCase {
    const char* name;
    // Goes into the manifest verbatim after the file name, so "duration=5" yields the line
    // "animation_level2_bus_final.flv duration=5".
    const char* manifestLine;  // what the fake player does with the bus video
};

class BusVideoRoads : public ::testing::TestWithParam<BusVideoCase> {
protected:
    // Static because it runs while the app member is still being initialised. The temporary stream
    // closes at the end of its statement, so the manifest is complete on disk before the app gets
    // its path.
    static rt::HostOptions options(const testsupport::TempFolder& dir) {
        const auto manifest = dir / "videos.txt";
        std::ofstream(manifest) << "animation_level2_bus_final.flv " << GetParam().manifestLine << "\n* duration=4\n";
        rt::HostOptions o;
        o.videoManifest = manifest.string();
        return o;
    }
    zz::GameBusstationMediator& game() {
        return *app.facade().retrieveMediator<zz::GameBusstationMediator>(zz::GameBusstationMediator::NAME);
    }
    // Counts in the run's own clock. The condition is tested before the deadline, so one that
    // already holds costs no frame.
    template <class Condition>
    bool advanceUntil(Condition condition, double ms) {
        const double end = app.run.nowMs() + ms;
        while (!condition()) {
            if (app.run.nowMs() >= end) return false;
            app.run.advanceFrames(1);
        }
        return true;
    }
    // Only the hours are compared, and the first match is tapped at its centre in stage
    // coordinates. FAIL leaves just this helper, so the test itself carries on to its next wait.
    void tapRightClock() {
        for (int n = 1; n <= 3; ++n) {
            auto& w = game().analogWatch(n);
            if (w.hours() != game().currentTime().hours) continue;
            auto b = game().clockButton(n)->getBounds(&app.run.stage());
            app.run.tap(b.x + b.width / 2, b.y + b.height / 2);
            return;
        }
        FAIL() << "no clock shows the time";
    }

    // Must stay declared before app, whose initialiser writes into this folder; members are
    // destroyed in reverse, so the folder also outlives the app.
    testsupport::TempFolder dir;
    zztest::ViewRootApp app{options(dir)};
};

TEST_P(BusVideoRoads, EachStepLeadsToTheNextAndThePlayEnds) {
    app.enterWorldThroughPlay();
    auto& settings = app.config().gameBusstationSettings();
    app.config().videoContentEnabled = false;  // no intro video over the first bus
    app.send(F::HIDE_GAMES_CMD);
    app.send(F::START_GAME_CMD, &settings);
    app.run.advance(1100);
    if (!game().gameStarted()) app.send(F::HIDE_GAME_HELP_CMD, &settings);
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(advanceUntil([&] { return game().busWaiting(); }, 12000));
        tapRightClock();
        // Step 1 waits for the second used hour, step 4 for the fifth. The fifth tap brings no new
        // hour, so finished() is read right after it.
        if (step < 5) ASSERT_TRUE(advanceUntil([&] { return game().usedHours().size() == size_t(step + 1); }, 15000));
    }
    EXPECT_TRUE(game().finished());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Videos, BusVideoRoads,
                         ::testing::Values(BusVideoCase{"plays", "duration=12"}, BusVideoCase{"notFound", "notfound"},
                                           BusVideoCase{"failsOnTheWayIn", "duration=12 error=\"broken\" at=3"},
                                           BusVideoCase{"failsOnTheWayOut", "duration=12 error=\"broken\" at=9"},
                                           BusVideoCase{"endsBeforeTheStop", "duration=5"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
