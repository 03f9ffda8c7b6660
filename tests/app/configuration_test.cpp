/*
 * Starts the app's model on a temporary folder and reads back, through its ConfigurationProxy, the
 * language, layout, game table and locks it arrives at. A ModelSetup has to be filled in before
 * the Model is built from it, since the checks look at what the start made of those values; tests
 * that pass none run on the defaults. Where rules have edges, a table of cases gives the input
 * beside the expected result, and failures print the input. The language mapping is static and is
 * tested without a model. The free space test wires the facade and root by hand so that it can
 * supply its own device.
 */
#include <algorithm>
#include <map>
#include <set>

#include "ModelFixture.h"

namespace {

using zz::ConfigurationProxy;
using zz::GameSettings;
using zztest::Model;
using zztest::ModelSetup;

// The static language tests use a suite name of their own because GoogleTest does not allow TEST
// and TEST_F to share one.
class Configuration : public zztest::TempFolderTest {};

TEST(ConfigurationLanguage, ChosenFromTheSystemLanguage) {
    struct Case {
        const char* code;
        const char* language;
    };
    // Codes are matched whole, not by prefix: "zh-CN" and "zh-TW" give "zh", while a bare "zh" and
    // "de-AT" fall back to English, as do an unsupported "pt" and an empty code.
    for (auto c : {Case{"en", "en"}, Case{"de", "de"}, Case{"fr", "fr"}, Case{"it", "it"}, Case{"zh-CN", "zh"},
                   Case{"zh-TW", "zh"}, Case{"zh", "en"}, Case{"ar", "ar"}, Case{"nl", "nl"}, Case{"es", "es"},
                   Case{"ru", "ru"}, Case{"ja", "ja"}, Case{"pt", "en"}, Case{"de-AT", "en"}, Case{"", "en"}})
        EXPECT_EQ(ConfigurationProxy::languageIdForSystemCode(c.code), c.language) << c.code;
}

TEST(ConfigurationLanguage, FromTheLocaleToTheAppsLanguage) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Two steps are checked together here. "de_AT@euro" must lose its region, because "de-AT"
    // would map to English, whereas a Chinese locale must not be cut down to a bare "zh", which
    // would map to English as well.
    for (auto c : {Case{"de_DE.UTF-8", "de"}, Case{"de_AT@euro", "de"}, Case{"zh_CN.UTF-8", "zh"},
                   Case{"zh_TW.Big5", "zh"}, Case{"zh_HK.UTF-8", "zh"}, Case{"ja_JP.eucJP", "ja"},
                   Case{"ar_SA.UTF-8", "ar"}, Case{"pt_BR.UTF-8", "en"}, Case{"C", "en"}, Case{"es_MX", "es"}})
        EXPECT_EQ(ConfigurationProxy::languageIdForSystemCode(rt::languageFromLocale(c.locale)), c.language)
            << c.locale;
}

TEST_F(Configuration, StartsInTheSystemLanguageWithItsWording) {
    ModelSetup setup;
    setup.systemLanguage = "zh-CN";
    Model app(dir, setup);
    EXPECT_EQ(app.config().currentLanguage().id, "zh");
    EXPECT_EQ(app.wording().loadedLanguage(), "zh");
    std::vector<std::string> ids;
    for (auto* l : app.config().arrayLanguageSettings()) ids.push_back(l->id);
    // The order is compared too, not just the set of languages.
    EXPECT_EQ(ids, (std::vector<std::string>{"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"}));
    EXPECT_EQ(app.config().getLanguageSettingsById("xx"), nullptr);
}

// The scale is the smaller of (width + 1) / 1363 and (height + 1) / 768, so the content reaches
// one pixel past the stage on the tighter axis. For 1024x768 that is 1025 / 1363 = 0.752; the
// height becomes 768 * 0.752 = 577.55, rounded to 578, and y is (768 - 578) / 2 = 95. For 768x1024
// the height is 433 and y is 295.5, rounded up to 296.
TEST_F(Configuration, ScaleFactorAndPlacement) {
    struct Case {
        int w, h;
        double scale;
        int contentWidth, contentHeight, y;
    };
    for (auto c : {Case{1363, 768, 1364.0 / 1363, 1364, 769, 0}, Case{1024, 768, 1025.0 / 1363, 1025, 578, 95},
                   Case{2560, 1080, 1081.0 / 768, 1918, 1081, 0}, Case{1362, 767, 1.0, 1363, 768, 0},
                   Case{768, 1024, 769.0 / 1363, 769, 433, 296}}) {
        ModelSetup setup;
        setup.stageWidth = c.w;
        setup.stageHeight = c.h;
        Model app(dir, setup);
        auto& config = app.config();
        EXPECT_EQ(config.screenWidth(), c.w);
        EXPECT_EQ(config.screenHeight(), c.h);
        EXPECT_DOUBLE_EQ(config.screenScaleFactor(), c.scale) << c.w << "x" << c.h;
        auto p = config.mainLayerPlacement();
        EXPECT_EQ(p.contentWidth, c.contentWidth) << c.w << "x" << c.h;
        EXPECT_EQ(p.contentHeight, c.contentHeight) << c.w << "x" << c.h;
        // Content is centred vertically only: at 2560x1080 it is 1918 wide and still starts at the
        // left edge.
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, c.y) << c.w << "x" << c.h;
    }
}

TEST_F(Configuration, ChangeLanguageOnlyWhenItIsAnotherRecord) {
    Model app(dir);
    auto& config = app.config();
    // The three flags start opposite to what a real change sets, so the first call, with the
    // language already in use, is seen to touch none of them.
    config.videoContentEnabled = false;
    config.videoStreamingActive = false;
    config.videoStreamingInfoDone = true;
    config.changeLanguage(config.currentLanguage());
    EXPECT_FALSE(config.languageChanged);
    EXPECT_FALSE(config.videoStreamingActive);
    EXPECT_TRUE(config.videoStreamingInfoDone);

    config.changeLanguage(*config.getLanguageSettingsById("ru"));
    // Addresses are compared: the current language is the table's own record, not an equal copy.
    EXPECT_EQ(&config.currentLanguage(), config.getLanguageSettingsById("ru"));
    EXPECT_TRUE(config.languageChanged);
    EXPECT_TRUE(config.videoStreamingActive);  // even with videos switched off
    EXPECT_FALSE(config.videoStreamingInfoDone);
    EXPECT_EQ(app.wording().loadedLanguage(), "ru");
}

TEST_F(Configuration, InstalledAppAndBrowserPlayer) {
    Model installed(dir);
    EXPECT_TRUE(installed.config().isAirEnvironment());
    EXPECT_FALSE(installed.config().isAndroidEnvironment());
    EXPECT_TRUE(installed.config().BLOCKING_ENABLED);
    EXPECT_EQ(installed.config().deviceFolder(), "zibozabo/");
    EXPECT_EQ(installed.config().getResolvedFilePath("data.xml"), dir / "zibozabo" / "data.xml");
    // Joining a std::filesystem path with "/assets/x" would discard everything to its left, so the
    // leading slash must not reach that join as it is.
    EXPECT_EQ(installed.config().getResolvedFilePath("/assets/x"), dir / "zibozabo" / "assets" / "x");

    ModelSetup browserSetup;
    browserSetup.player = "PlugIn";
    Model browser(dir, browserSetup);
    EXPECT_FALSE(browser.config().isAirEnvironment());
    EXPECT_FALSE(browser.config().BLOCKING_ENABLED);
    EXPECT_EQ(browser.config().deviceFolder(), "");
    // With blocking off even the games that are not enabled count as unblocked, unlike in the
    // installed app, where they stay locked.
    for (auto* game : browser.config().arrayGameSettings()) EXPECT_FALSE(game->blocked) << game->id;
}

// A folder given in the options replaces the documents folder and "zibozabo" together; nothing is
// appended to it but the file name.
TEST_F(Configuration, DeviceFolderFromTheCommandLine) {
    ModelSetup setup;
    setup.deviceFolder = dir / "custom";
    Model app(dir, setup);
    EXPECT_EQ(app.config().getResolvedFilePath("data.xml"), dir / "custom" / "data.xml");
}

TEST_F(Configuration, GameTable) {
    Model app(dir);
    auto& config = app.config();
    std::vector<std::string> ids, enabled;
    for (auto* g : config.arrayGameSettings()) {
        ids.push_back(g->id);
        if (g->gameEnabled) enabled.push_back(g->id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"toothbrush", "breakfast", "busstation", "school", "seesaw", "lunch",
                                             "homework", "swing", "blocks", "dinner", "bathtub", "bedtime"}));
    EXPECT_EQ(enabled, (std::vector<std::string>{"toothbrush", "busstation", "school", "homework", "swing", "bedtime"}));
    // Must agree with the number of games in the enabled list above.
    EXPECT_EQ(config.getLevelEnabledCount(), 6);
    auto& school = config.gameSchoolSettings();
    EXPECT_EQ(school.steps(), 3);
    EXPECT_EQ(school.dayMinutes(), 8 * 60 + 30);
    // The minimum is larger than the centre because the range crosses the full turn: from 351
    // through 360 to 4 is 13 degrees. A plain "min <= angle" test does not work for this game.
    EXPECT_EQ(school.worldRotationMin, 351);
    EXPECT_EQ(school.worldRotationCenter, 4);
    EXPECT_EQ(school.introVideoName, "Level3.mp4");
    EXPECT_EQ(config.gameBedtimeSettings().helpVideoName, "Level6.mp4");
    EXPECT_TRUE(config.gameBedtimeSettings().fila);
    EXPECT_TRUE(config.gameToothbrushSettings().fila);
    EXPECT_FALSE(school.fila);
    EXPECT_EQ(config.gameHomeworkSettings().timeHour(), 1);
    EXPECT_EQ(config.gameBuildingBlocksSettings().worldRotationMax, 246);
    EXPECT_EQ(config.gameDinnerSettings().worldRotationMin, 194);
    EXPECT_EQ(config.getGameSettingsById("lunch")->settingsLabelId, "");
    EXPECT_EQ(config.gameSwingSettings().settingsLabelId, "settings_personalize_time_swing");
}

// A level opens when the enabled level before it has a grade other than off for every step; yellow
// is enough. Games that are not enabled are passed over, so toothbrush leads straight to
// busstation although breakfast stands between them. The chain stops at the first unfinished
// level: with busstation at G,G,G,G,O, school and homework stay locked even though they hold full
// grades themselves.
TEST_F(Configuration, LevelsUnlockOneAfterAnother) {
    constexpr int O = GameSettings::LIGHT_OFF, Y = GameSettings::LIGHT_YELLOW, G = GameSettings::LIGHT_GREEN;
    struct Case {
        std::map<std::string, std::vector<int>> grades;
        std::vector<std::string> open;  // enabled games open afterwards
    };
    const Case cases[] = {
        {{}, {"toothbrush"}},
        {{{"toothbrush", {G, G, Y}}}, {"toothbrush", "busstation"}},
        {{{"toothbrush", {Y, Y, Y}}}, {"toothbrush", "busstation"}},
        {{{"toothbrush", {G, G, G}}, {"busstation", {G, G, G, G, O}}, {"school", {G, G, G}}, {"homework", {G, G, G, G, G}}},
         {"toothbrush", "busstation"}},
        {{{"toothbrush", {G, G, G}}, {"busstation", {Y, Y, Y, Y, Y}}, {"school", {G, G, G}}},
         {"toothbrush", "busstation", "school", "homework"}},
    };
    for (const auto& c : cases) {
        // A new model for each case, since a level once opened stays open and would leak into the
        // next one.
        Model app(dir);
        auto& config = app.config();
        // Setting the grades does not move the locks by itself; updateLevelBlocking works them out
        // from the grades.
        for (const auto& [id, grades] : c.grades) config.getGameSettingsById(id)->stepsColorArray = grades;
        config.updateLevelBlocking();
        std::vector<std::string> open;
        for (auto* g : config.arrayGameSettings())
            if (g->gameEnabled && !g->blocked) open.push_back(g->id);
        EXPECT_EQ(open, c.open);
        for (auto* g : config.arrayGameSettings())
            if (!g->gameEnabled) EXPECT_TRUE(g->blocked) << g->id;  // disabled games stay locked for good
    }
}

TEST_F(Configuration, UnlockingNeverLocksAgain) {
    Model app(dir);
    auto& config = app.config();
    config.gameToothbrushSettings().stepsColorArray = {2, 2, 2};
    config.updateLevelBlocking();
    EXPECT_FALSE(config.gameBusstationSettings().blocked);
    // After the reset toothbrush no longer earns the next level, so this second pass would lock
    // busstation again if the update did more than clear locks.
    config.gameToothbrushSettings().reset();
    config.updateLevelBlocking();
    EXPECT_FALSE(config.gameBusstationSettings().blocked);
}

TEST_F(Configuration, RandomHelpersOnTheirEdges) {
    Model app(dir);
    auto& config = app.config();
    double u = 0;
    // The source reads u by reference, so each case only has to assign it.
    config.setRandomSource([&u] { return u; });
    struct Case {
        double u;
        int hour, minute, minute15, minute5;
    };
    // The hours fit ceil(u * 12) with 0 turned into 12: 0.0001 gives 1 and 0.5 gives 6. The
    // minutes fit the step times floor(u * 60 / step): 0.5 with step 15 gives 2 * 15 = 30. A
    // source that returns exactly 1.0 must still give the last value, 59, 45 or 55, and never 60.
    for (auto c : {Case{0.0, 12, 0, 0, 0}, Case{0.5, 6, 30, 30, 30}, Case{0.999999, 12, 59, 45, 55},
                   Case{0.0001, 1, 0, 0, 0}, Case{1.0, 12, 59, 45, 55}}) {
        u = c.u;
        EXPECT_EQ(config.getRandomHour(), c.hour) << c.u;
        EXPECT_EQ(config.getRandomHour(12), c.hour) << c.u;
        EXPECT_EQ(config.getRandomMinute(), c.minute) << c.u;
        EXPECT_EQ(config.getRandomMinute(15), c.minute15) << c.u;
        EXPECT_EQ(config.getRandomMinute(5), c.minute5) << c.u;
    }
    // Hours are equal on the dial when they agree modulo 12, so 13 matches 1 and 0 matches 12.
    EXPECT_TRUE(ConfigurationProxy::compareHoursHaveSameHandPos(1, 13));
    EXPECT_TRUE(ConfigurationProxy::compareHoursHaveSameHandPos(12, 0));
    EXPECT_TRUE(ConfigurationProxy::compareHoursHaveSameHandPos(5, 5));
    EXPECT_FALSE(ConfigurationProxy::compareHoursHaveSameHandPos(1, 2));
}

TEST_F(Configuration, ShuffleGivesEveryOrderAboutEquallyOften) {
    Model app(dir);
    auto& config = app.config();
    std::map<std::vector<int>, int> seen;
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> items{1, 2, 3};
        config.shuffle(items);
        ++seen[items];
    }
    // An order that never came up has no entry in the map and would go unnoticed by the loop
    // below, so the count of orders is checked first.
    ASSERT_EQ(seen.size(), 6u);
    // 6000 runs over 6 orders make 1000 each, with 200 allowed either way.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, runs / 6, runs / 6 * 0.2);
}

}  // namespace

namespace {

// A machine whose volumes have a fixed amount of free space.
class FixedSpaceDevice : public rt::Device {
public:
    std::uint64_t bytes = 0;
    // Mutable because the device is queried through a const method; it keeps the path of the
    // latest query for the test to check.
    mutable std::filesystem::path asked;
    std::uint64_t freeSpaceBytes(const std::filesystem::path& path) const override {
        asked = path;
        return bytes;
    }
};

TEST_F(Configuration, FreeSpaceIsMeasuredOnTheDeviceFolderInWholeMegabytes) {
    FixedSpaceDevice device;
    device.documentsDir = dir;
    rt::Log log;
    rt::HostOptions options;
    // The runtime holds plain pointers to the log, device and options, so those are declared
    // before it and outlive everything built on it.
    rt::Runtime runtime;
    runtime.log = &log;
    runtime.device = &device;
    runtime.options = &options;
    std::shared_ptr<zz::ZiboZabo> root;  // outlives the facade, whose mediators still reach it as they go
    zz::ApplicationFacade facade(runtime);
    root = std::make_shared<zz::ZiboZabo>(facade, runtime);
    root->onAddedToStage();
    auto* config = facade.retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    struct Case {
        std::uint64_t bytes;
        double megabytes;
    };
    // A megabyte is 1,000,000 bytes here, not 1,048,576, and halves round up: 2,499,999 bytes give
    // 2 and 2,500,000 give 3.
    for (auto c : {Case{0, 0}, Case{499'999, 0}, Case{500'000, 1}, Case{2'499'999, 2}, Case{2'500'000, 3},
                   Case{64'000'000'000ULL, 64'000}}) {
        device.bytes = c.bytes;
        EXPECT_EQ(config->measureFreeSpace(), c.megabytes) << c.bytes;
    }
    EXPECT_EQ(device.asked, dir / "zibozabo");
}

}  // namespace
