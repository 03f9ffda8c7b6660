// The circle between the world and a game, the keeping of better grades and the closing sounds.
#include "ViewRootFixture.h"
#include "model/SpeechProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/io/Files.h"
#include "runtime/render/Renderer.h"
#include "support/LocalAssetPack.h"

namespace {

using zztest::ViewRootApp;
using F = zz::ApplicationFacade;
using G = zz::GameSettings;

class GameRoad : public ::testing::Test {
protected:
    // Past the set-up and the start-up decision.
    void SetUp() override { app.run.advance(1100); }
    // Speech on the device and its catalogue built as the title screen builds it, so that the intro phrase
    // takes the time it is spoken in (without a catalogue it completes at once).
    void speechOnTheDevice() {
        ASSERT_EQ(testsupport::localAssetPack().error, "");
        std::filesystem::create_directory_symlink(testsupport::localAssetPack().assets, app.run.deviceFolder() / "assets");
        auto* speech = app.facade().retrieveProxy<zz::SpeechProxy>(zz::SpeechProxy::NAME);
        speech->initSpeechObjects();
        speech->loadSounds();
    }
    // The first game of the day, never locked.
    zz::GameSettings& toothbrush() { return app.config().gameToothbrushSettings(); }
    rt::Shape& mask() { return app.root().gameMask(); }
    rt::Container& gameLayer() { return *app.root().layerContainer("_gameContainer"); }
    std::string settingsFile() { return rt::io::readFile(app.run.deviceFolder() / "data.xml").value_or(""); }
    ViewRootApp app;
};

TEST_F(GameRoad, TheCircleGrowsFromThePlayButtonAfterTheIntroPhrase) {
    speechOnTheDevice();
    app.mark();
    app.send(F::START_GAME_CMD, &toothbrush());
    // The intro phrase is asked for first; the world stays until it has been spoken.
    // (The world, a later hearer of the start, then stops its ambience.)
    auto started = app.sentSinceMark();
    started.resize(std::min<size_t>(started.size(), 2));
    EXPECT_EQ(started, (std::vector<std::string>{F::START_GAME_CMD, F::PLAY_GAME_INTRO_SPEECH_CMD}));
    EXPECT_EQ(app.root().currentGame(), &toothbrush());
    EXPECT_FALSE(gameLayer().visible());

    app.mark();
    app.send(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, std::string("intro_toothbrush"));
    EXPECT_TRUE(gameLayer().visible());
    EXPECT_EQ(mask().x(), 682);
    EXPECT_EQ(mask().y(), 568);
    EXPECT_DOUBLE_EQ(mask().width(), 1);
    EXPECT_EQ(app.sentSinceMark(true),
              (std::vector<std::string>{"SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF body=\"intro_toothbrush\"", F::STOP_MUSIC_CMD,
                                        "PLAY_SOUND_CMD body=transition_to_game loop=false random=0 multiply=false"}));

    // Quadratic ease-in: a quarter of the way at half the time.
    app.mark();
    app.run.advance(500);
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::INIT_GAME_HELP_CMD));
    EXPECT_NEAR(mask().width(), 1 + 0.25 * 1821, 1e-6);
    EXPECT_NEAR(mask().height(), 1 + 0.25 * 1821, 1e-6);
    EXPECT_NEAR(mask().x(), 682, 1e-9);
    EXPECT_NEAR(mask().y(), 568 - 0.25 * 184, 1e-6);
    EXPECT_FALSE(zztest::contains(app.sentSinceMark(), F::SHOW_GAME_INTRO_CMD));
    app.run.advance(534);
    EXPECT_EQ(mask().width(), 1822);
    EXPECT_EQ(mask().y(), 384);
    auto sent = app.sentSinceMark();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), F::SHOW_GAME_INTRO_CMD), 1);
}

TEST_F(GameRoad, TheCircleClosesBackToThePlayButtonWithTheStoredGradesSound) {
    app.send(F::START_GAME_CMD, &toothbrush());
    app.send(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF);
    app.run.advance(1100);
    app.mark();
    app.send(F::FADE_OUT_GAME_CMD);
    EXPECT_EQ(app.root().currentGame(), nullptr);
    EXPECT_EQ(app.sentSinceMark(true),
              (std::vector<std::string>{
                  F::FADE_OUT_GAME_CMD, "PLAY_SOUND_CMD body=transition_to_menu_nolight loop=false random=0 multiply=false"}));
    // Quadratic ease-out: three quarters of the way at half the time.
    app.run.advance(500);
    EXPECT_NEAR(mask().width(), 1822 - 0.75 * 1821, 1e-6);
    EXPECT_NEAR(mask().y(), 384 + 0.75 * 184, 1e-6);
    EXPECT_TRUE(gameLayer().visible());
    app.run.advance(534);
    EXPECT_TRUE(!gameLayer().visible());
    EXPECT_EQ(mask().width(), 1);
    EXPECT_EQ(mask().y(), 568);
    auto sent = app.sentSinceMark();
    EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
              (std::vector<std::string>{F::HIDE_GAMES_CMD, F::PLAY_ZIBOZABO_FEEDBACK_ANIMATION_CMD, F::STOP_SPEECH_CMD}));
}

TEST_F(GameRoad, TheBackgroundBeneathAnOpenGameIsHiddenWithoutChangingAPixelAndShownAgainAsItCloses) {
    auto& background = app.root().backgroundLayer();
    auto& r = app.run.renderer();
    auto picture = [&] {
        r.renderAlways();
        return std::vector<uint8_t>(r.pixels(), r.pixels() + r.stride() * r.height());
    };
    app.send(F::START_GAME_CMD, &toothbrush());
    app.send(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF);
    app.run.advance(500);
    EXPECT_TRUE(background.visible());  // beside the growing circle
    // Without intro videos here, the intro ends at once and the layers fade in: the background shows through.
    app.run.advance(600);
    EXPECT_TRUE(background.visible());
    EXPECT_LT(background.alpha(), 1);
    app.run.advance(1000);
    ASSERT_FALSE(app.root().videoActive());
    EXPECT_FALSE(background.visible());
    // Drawn twice each, so that both pictures come from the same kept tiles.
    picture();
    const auto covered = picture();
    background.setVisible(true);
    picture();
    EXPECT_EQ(picture(), covered);
    background.setVisible(false);
    // A game started over the open one: the world shows around the new circle, with its background.
    app.send(F::START_GAME_CMD, &toothbrush());
    app.send(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF);
    EXPECT_TRUE(background.visible());
    app.run.advance(2100);
    EXPECT_FALSE(background.visible());
    app.send(F::FADE_OUT_GAME_CMD);
    EXPECT_TRUE(background.visible());
}

TEST_F(GameRoad, TheClosingSoundTellsTheStoredGrade) {
    struct Case {
        std::vector<int> grades;
        bool locked;
        const char* sound;  // null: none
    };
    const Case cases[] = {
        {{G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN}, false,
         "transition_to_menu_greenlight"},
        {{G::LIGHT_GREEN, G::LIGHT_YELLOW, G::LIGHT_YELLOW, G::LIGHT_GREEN, G::LIGHT_GREEN}, false,
         "transition_to_menu_yellowlight"},
        {{G::LIGHT_GREEN, G::LIGHT_OFF, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN}, false,
         "transition_to_menu_nolight"},
        {{G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN}, true, nullptr},
    };
    for (const auto& c : cases) {
        auto& game = app.config().gameBusstationSettings();
        game.stepsColorArray = c.grades;
        game.blocked = c.locked;
        app.send(F::START_GAME_CMD, &game);
        app.send(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF);
        app.run.advance(1100);
        app.mark();
        app.send(F::FADE_OUT_GAME_CMD);
        std::vector<std::string> sounds;
        for (const auto& s : app.sentSinceMark(true))
            if (s.rfind(F::PLAY_SOUND_CMD, 0) == 0) sounds.push_back(s);
        if (c.sound)
            EXPECT_EQ(sounds, std::vector<std::string>{"PLAY_SOUND_CMD body=" + std::string(c.sound) +
                                                       " loop=false random=0 multiply=false"});
        else
            EXPECT_TRUE(sounds.empty()) << sounds.front();
        app.run.advance(1100);
    }
    // Without a current game the circle closes in silence.
    app.mark();
    app.send(F::FADE_OUT_GAME_CMD);
    EXPECT_EQ(app.sentSinceMark(), std::vector<std::string>{F::FADE_OUT_GAME_CMD});
}

TEST_F(GameRoad, ABetterPlayIsKeptAndWrittenAWorseOneIsNot) {
    auto& game = toothbrush();
    const std::string before = settingsFile();
    ASSERT_FALSE(before.empty());

    // Worse than a stored all-yellow play: nothing copied, nothing written.
    game.stepsColorArray.assign(game.steps(), G::LIGHT_YELLOW);
    app.send(F::UPDATE_SETTINGS_FILE_CMD);
    const std::string yellow = settingsFile();
    game.stepsColorArrayTemp.assign(game.steps(), G::LIGHT_OFF);
    app.mark();
    app.send(F::SAVE_GAME_SETTINGS_CMD, &game);
    EXPECT_EQ(app.sentSinceMark(), std::vector<std::string>{F::SAVE_GAME_SETTINGS_CMD});
    EXPECT_EQ(game.stepsColorArray, std::vector<int>(game.steps(), G::LIGHT_YELLOW));
    EXPECT_EQ(settingsFile(), yellow);

    // Better: the play's grades become the stored ones and the file is rewritten with them.
    game.stepsColorArrayTemp.assign(game.steps(), G::LIGHT_GREEN);
    app.mark();
    app.send(F::SAVE_GAME_SETTINGS_CMD, &game);
    EXPECT_EQ(app.sentSinceMark(), (std::vector<std::string>{F::SAVE_GAME_SETTINGS_CMD, F::UPDATE_SETTINGS_FILE_CMD}));
    EXPECT_EQ(game.stepsColorArray, game.stepsColorArrayTemp);
    EXPECT_NE(settingsFile(), yellow);
    EXPECT_EQ(settingsFile(), app.config().settingsFileText());
}

TEST_F(GameRoad, AClosingDuringTheOpeningShrinksFromWhereverTheCircleIsAndSkipsTheIntroVideo) {
    app.send(F::START_GAME_CMD, &toothbrush());
    app.send(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF);
    app.run.advance(500);
    const double reached = mask().width();
    app.mark();
    app.send(F::FADE_OUT_GAME_CMD);
    app.run.advance(34);
    EXPECT_LT(mask().width(), reached);
    app.run.advance(1100);
    EXPECT_FALSE(zztest::contains(app.sentSinceMark(), F::SHOW_GAME_INTRO_CMD));
    EXPECT_EQ(mask().width(), 1);
    EXPECT_FALSE(gameLayer().visible());
}

TEST(GameRoadDirectStart, TheGameIdStartsTheGameAndTheCircleOpensAtOnce) {
    rt::HostOptions options;
    options.gameId = "swing";
    ViewRootApp app(options);
    app.run.advance(1100);
    auto& swing = app.config().gameSwingSettings();
    EXPECT_TRUE(app.config().LEVEL_TESTING_VERSION);
    EXPECT_EQ(app.root().currentGame(), &swing);
    auto sent = app.sentSinceMark();
    auto start = std::find(sent.begin(), sent.end(), F::START_GAME_CMD);
    ASSERT_NE(start, sent.end());
    EXPECT_EQ(*(start + 1), F::PLAY_GAME_INTRO_SPEECH_CMD);
    EXPECT_FALSE(zztest::contains(sent, F::SHOW_WELCOME_SCREEN_CMD));
    EXPECT_FALSE(zztest::contains(sent, F::SHOW_ASSET_DOWNLOAD_SCREEN_INF));
    for (const auto& line : app.run.log().lines()) EXPECT_EQ(line.find("downloadinfo"), std::string::npos) << line;

    app.mark();
    app.send(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF);
    EXPECT_EQ(app.root().gameMask().width(), 1822);
    auto opened = app.sentSinceMark();
    auto init = std::find(opened.begin(), opened.end(), F::INIT_GAME_HELP_CMD);
    ASSERT_NE(init, opened.end());
    EXPECT_EQ(*(init + 1), F::SHOW_GAME_INTRO_CMD);
}

}  // namespace
