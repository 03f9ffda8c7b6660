// The game registry is the one list of the games: each row is built into a controller of its own record,
// in its own layer, speaking with its own stem, and the intro and the catalogue take its lines.
#include "ViewRootFixture.h"
#include "model/SpeechProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "view/SpeechPlayerMediator.h"
#include "view/games/GameMediator.h"
#include "view/games/GameRegistry.h"

namespace {

TEST(GameRegistry, EachRowIsOneBuiltGameWithItsRecordLayerSpeechAndIntroPhrase) {
    zztest::ViewRootApp app;
    app.run.advance(1100);
    std::vector<std::string> builtInOrder;
    for (const auto& name : app.facade().mediatorNames())
        if (auto* game = app.facade().retrieveMediator<zz::GameMediator>(name)) builtInOrder.push_back(game->gameId());
    std::vector<std::string> rows;
    for (const auto& row : zz::gameRegistry()) rows.push_back(row.id);
    EXPECT_EQ(builtInOrder, rows);
    EXPECT_EQ(rows, (std::vector<std::string>{"bedtime", "busstation", "homework", "school", "swing", "toothbrush"}));

    auto rowsForEnglish = zz::SpeechProxy::rowsForLanguage("en");
    auto catalogued = [&](const std::string& id) {
        return std::any_of(rowsForEnglish.begin(), rowsForEnglish.end(), [&](const auto& r) { return r.id == id; });
    };
    for (const auto& name : app.facade().mediatorNames()) {
        auto* game = app.facade().retrieveMediator<zz::GameMediator>(name);
        if (!game) continue;
        const auto* row = zz::findGame(game->gameId());
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->id);
        EXPECT_EQ(&game->gameSettings(), app.config().getGameSettingsById(row->id));
        EXPECT_EQ(&game->container(), app.root().layerContainer(row->container).get());
        EXPECT_EQ(game->speechId("_well_done"), "speech_" + row->speechStem + "_well_done");
        EXPECT_TRUE(catalogued(game->speechId("_well_done")));
        if (!row->ownSpeechLine.empty()) EXPECT_TRUE(catalogued("speech_" + row->speechStem + "_" + row->ownSpeechLine));
        EXPECT_EQ(zz::SpeechPlayerMediator::gamePhraseId(row->id), row->introPhrase);
        EXPECT_TRUE(catalogued(row->introPhrase));
    }
    EXPECT_EQ(zz::findGame("breakfast"), nullptr);  // a record of the table that no game plays
}

}  // namespace
