// After CLEAN_GAMES_CMD and after HIDE_GAMES_CMD no game holds anything that can act: its scope is empty,
// and an hour of app time changes nothing in its scene and sends nothing, even when another game's help
// video closes meanwhile.
#include <gtest/gtest.h>

#include <sstream>

#include "ViewRootFixture.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "view/WelcomeMediator.h"
#include "view/games/GameMediator.h"
#include "view/games/GameRegistry.h"

namespace {

using F = zz::ApplicationFacade;

struct LeavingCase {
    const char* game;
    const std::string* leaving;  // the notification that ends the game
};

// Everything a child could see change in a display tree, one line an object.
void describe(const rt::DisplayObject& o, std::ostringstream& out) {
    out << o.name() << ' ' << o.x() << ',' << o.y() << " a" << o.alpha() << " v" << o.visible() << " s"
        << o.scaleX() << ',' << o.scaleY() << " r" << o.rotation();
    if (auto* clip = dynamic_cast<const rt::Clip*>(&o)) out << " f" << clip->currentFrame();
    out << '\n';
    if (auto* box = dynamic_cast<const rt::Container*>(&o))
        for (int i = 0; i < box->numChildren(); ++i) describe(*box->getChildAt(i), out);
}
std::string picture(const rt::DisplayObject& o) {
    std::ostringstream out;
    describe(o, out);
    return out.str();
}

class GameLeaving : public ::testing::TestWithParam<LeavingCase> {
protected:
    void SetUp() override {
        app.enterWorldThroughPlay();
    }
    zz::GameMediator& game() {
        for (const auto& name : app.facade().mediatorNames())
            if (auto* g = app.facade().retrieveMediator<zz::GameMediator>(name); g && g->gameId() == GetParam().game)
                return *g;
        throw std::logic_error("no such game");
    }
    zztest::ViewRootApp app;
};

TEST_P(GameLeaving, LeavesNothingThatCanActForAnHour) {
    auto& g = game();
    auto& settings = g.gameSettings();
    app.config().videoContentEnabled = false;
    app.send(F::HIDE_GAMES_CMD);
    app.send(F::START_GAME_CMD, &settings);
    app.run.advance(1100);
    if (!g.gameStarted()) app.send(F::HIDE_GAME_HELP_CMD, &settings);
    ASSERT_TRUE(g.gameStarted());
    app.run.advance(9000);  // mid-step: prompts shown, idle hints armed, the bus at its stop
    ASSERT_GT(g.scopeSize(), 0u);

    app.send(*GetParam().leaving);
    EXPECT_EQ(g.scopeSize(), 0u);
    const std::string before = picture(g.container());
    app.mark();
    // A help video's end (its HIDE_GAME_HELP_CMD) re-armed the idle hints of a game left.
    app.send(F::HIDE_GAME_HELP_CMD, &settings);
    app.mark();
    // Looked at now and then as well: a clip that loops could stand on its old frame after a round hour.
    app.run.advanceFrames(7);
    EXPECT_EQ(picture(g.container()), before);
    app.run.advance(60 * 60 * 1000);
    EXPECT_EQ(g.scopeSize(), 0u);
    EXPECT_EQ(picture(g.container()), before);
    EXPECT_EQ(app.sentSinceMark(true), std::vector<std::string>{});
}

std::vector<LeavingCase> cases() {
    std::vector<LeavingCase> out;
    for (const auto& row : zz::gameRegistry())
        for (const auto* leaving : {&F::CLEAN_GAMES_CMD, &F::HIDE_GAMES_CMD}) out.push_back({row.id.c_str(), leaving});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Games, GameLeaving, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.game) + (info.param.leaving == &F::CLEAN_GAMES_CMD ? "Cleaned" : "Hidden");
});

}  // namespace
