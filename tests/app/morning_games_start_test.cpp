// The direct start of the school and toothbrush games: through the binary's --game-id, and in the whole app
// up to a right numeral dropped through the pointer on the real layer tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ViewRootFixture.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Files.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"
#include "view/games/GameSchoolMediator.h"
#include "view/games/GameToothbrushMediator.h"

namespace {

using F = zz::ApplicationFacade;

std::vector<std::string> notifications(const std::string& log) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < log.size()) {
        auto end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(at, end - at);
        at = end + 1;
        auto n = line.find(" notify ");
        if (n != std::string::npos) out.push_back(line.substr(n + 8));
    }
    return out;
}

TEST(MorningGamesDirectStart, TheBinaryStartsEitherGameByItsId) {
    for (const std::string id : {"school", "toothbrush"}) {
        SCOPED_TRACE(id);
        testsupport::TempFolder temp;
        const auto log = temp.path() / "run.log";
        auto outcome = testsupport::runZibozabo({"--headless", "--game-id", id, "--run-ms", "2500", "--log", log.string(),
                                                 "--device-folder", (temp.path() / "device").string(),
                                                 "--assets-url", "file:///nonexistent-zibozabo-assets/"});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.stderrText;
        const auto sent = notifications(rt::io::readFile(log).value_or(""));
        const std::string game = "GameSettings(" + id + ")";
        auto at = [&](const std::string& line) { return std::find(sent.begin(), sent.end(), line) - sent.begin(); };
        const auto start = at("START_GAME_CMD body=" + game);
        ASSERT_LT(start, static_cast<long>(sent.size()));
        // The play start: running grades all off; the school game tells the in-game buttons at once, the
        // toothbrush game only at its first step.
        EXPECT_GT(at("UPDATE_FEEDBACK_BAR_CMD body=[0,0,0]"), start);
        EXPECT_LT(at("UPDATE_FEEDBACK_BAR_CMD body=[0,0,0]"), static_cast<long>(sent.size()));
        // The intro video, which no server holds, closes like its end: the first step follows it.
        const auto hide = at("HIDE_GAME_HELP_CMD body=" + game);
        ASSERT_LT(hide, static_cast<long>(sent.size()));
        EXPECT_LT(at("GAME_STARTED_INF body=" + game), static_cast<long>(sent.size()));
        EXPECT_EQ(at("GAME_STARTED_INF body=" + game) < hide, id == "school");
        EXPECT_GT(at("SHOW_GAME_INTRO_CMD body=" + game), start);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "START_GAME_CMD body=" + game), 1);
    }
}

// The video player's answer after the intro is sent by the test: the games start their first step on it.
TEST(MorningGamesDirectStart, TheFirstStepPlaysOnTheRealLayerTree) {
    struct Case {
        std::string id;
        std::string mediator;
    };
    for (const auto& c : {Case{"school", zz::GameSchoolMediator::NAME}, Case{"toothbrush", zz::GameToothbrushMediator::NAME}}) {
        SCOPED_TRACE(c.id);
        rt::HostOptions options;
        options.gameId = c.id;
        zztest::ViewRootApp app(options);
        app.run.advance(1100);
        auto* settings = app.config().getGameSettingsById(c.id);
        app.send(F::HIDE_GAME_HELP_CMD, settings);
        app.run.advance(6000);

        // The first numeral of the step goes onto its place through the pointer, with nothing above the game.
        zz::DraggingWatchNumber* number = nullptr;
        rt::DisplayObject* place = nullptr;
        if (c.id == "school") {
            auto* game = app.facade().retrieveMediator<zz::GameSchoolMediator>(c.mediator);
            ASSERT_NE(game, nullptr);
            ASSERT_TRUE(game->container().visible());
            number = &game->number(1);  // carries 5
            place = game->place(1).asset().get();
        } else {
            auto* game = app.facade().retrieveMediator<zz::GameToothbrushMediator>(c.mediator);
            ASSERT_NE(game, nullptr);
            ASSERT_TRUE(game->container().visible());
            number = &game->number(1);  // carries 1
            place = game->place(1).asset().get();
        }
        const auto screens = std::filesystem::path(ZZ_BUILD_DIR) / "screens";
        std::filesystem::create_directories(screens);
        EXPECT_TRUE(app.run.screenshot(screens / (c.id + "_direct_start.png")));
        auto from = number->asset()->localToGlobal(0, 0);
        auto to = place->localToGlobal(0, 0);
        auto* hit = app.run.stage().hitTarget(from.x, from.y);
        ASSERT_TRUE(hit && number->asset()->contains(hit));
        app.mark();
        app.run.drag(from.x, from.y, to.x, to.y, 300);
        app.run.advance(400);
        EXPECT_FALSE(number->asset()->visible());
        EXPECT_TRUE(zztest::contains(app.sentSinceMark(true),
                                     "PLAY_SOUND_CMD body=correct_answer_ loop=false random=3 multiply=false"));
    }
}

}  // namespace
