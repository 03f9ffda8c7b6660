// From the first second to the first screen: the download description from the local asset pack
// decides between the download screen and the title screen.
#include <filesystem>

#include "ViewRootFixture.h"
#include "runtime/io/Files.h"
#include "support/LocalAssetPack.h"

namespace {

using zztest::ViewRootApp;
using F = zz::ApplicationFacade;
namespace fs = std::filesystem;

struct Folder {
    std::string stored;  // what data.xml keeps as the asset version; empty: no settings file
    bool speech = false;  // the current language's speech folder is there
    bool oldLayout = false;
    std::string beside;   // the version kept beside the assets; empty: none
    std::string settings;  // the whole settings file instead of one with `stored`
};

class StartupDecision : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& pack = testsupport::localAssetPack();
        ASSERT_TRUE(pack.error.empty()) << pack.error;
        ASSERT_FALSE(pack.version.empty());
        serverVersion = pack.version;
    }
    // Runs the first seconds with the device folder prepared as given; returns the notifications.
    std::vector<std::string> start(const Folder& folder, rt::HostOptions options = {}) {
        options.assetsUrl = testsupport::localAssetPack().baseUrl;
        app = std::make_unique<ViewRootApp>(prepared(folder, options));
        app->run.advance(1500);
        return app->sentSinceMark(true);
    }
    rt::HostOptions prepared(const Folder& folder, rt::HostOptions options) {
        device = temp.path() / ("device" + std::to_string(++runs));
        options.deviceFolder = device.string();
        if (!folder.settings.empty())
            rt::io::writeFileAtomically(device / "data.xml", folder.settings);
        else if (!folder.stored.empty())
            rt::io::writeFileAtomically(device / "data.xml",
                                        "<data><assetsversion>" + folder.stored + "</assetsversion></data>");
        if (!folder.beside.empty()) rt::io::writeFileAtomically(device / "assets/assetsversion", folder.beside + "\n");
        if (folder.speech) rt::io::writeFileAtomically(device / "assets/assets_en/speech/welcome.mp3", "x");
        if (folder.oldLayout) {
            rt::io::writeFileAtomically(device / "intro/Level1.mp4", "x");
            rt::io::writeFileAtomically(device / "speech/welcome.mp3", "x");
        }
        return options;
    }
    testsupport::TempFolder temp;
    fs::path device;
    int runs = 0;
    std::string serverVersion;
    std::unique_ptr<ViewRootApp> app;
};

const std::string kDownloadScreen = F::SHOW_ASSET_DOWNLOAD_SCREEN_INF + " body=false";

TEST_F(StartupDecision, AnEmptyDeviceFolderLeadsToTheDownloadScreenAfterTheDescription) {
    auto sent = start({});
    auto info = std::find(sent.begin(), sent.end(), F::INFO_DOWNLOAD_COMPLETE_INF);
    ASSERT_NE(info, sent.end());
    ASSERT_NE(info + 1, sent.end());
    EXPECT_EQ(*(info + 1), kDownloadScreen);
    EXPECT_FALSE(zztest::contains(sent, F::SHOW_WELCOME_SCREEN_CMD));
    // The description was asked for during the set-up, after the start event.
    const auto& lines = app->run.log().lines();
    auto at = [&](const std::string& piece) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(piece) != std::string::npos) return i;
        return lines.size();
    };
    EXPECT_LT(at("register mediator ScreensaverMediator"), at("trackEvent start"));
    EXPECT_LT(at("trackEvent start"), at(F::INFO_DOWNLOAD_COMPLETE_INF));
}

// The speech on the device stays in every case: a version change replaces it only once a download
// has put the new one in place.
TEST_F(StartupDecision, TheFoldersAndTheStoredVersionChooseTheScreenAndKeepTheSpeech) {
    struct Case {
        const char* what;
        Folder folder;
        bool welcome;
    };
    const std::string binary("\x00\x9f\xff<data>\x01", 10);
    const Case cases[] = {
        {"speech present, same version", {serverVersion, true, false}, true},
        {"older layout, same version", {serverVersion, false, true}, true},
        {"speech missing, same version", {serverVersion, false, false}, false},
        {"speech present, other version", {"1", true, false}, false},
        {"speech present, no number stored", {"soon", true, false}, false},
        {"speech present, other version stored, same beside", {"1", true, false, serverVersion}, false},
        {"no settings file, version beside the assets", {"", true, false, serverVersion}, true},
        {"unreadable settings file, version beside the assets", {"", true, false, serverVersion, binary}, true},
        {"settings without a version, version beside the assets",
         {"", true, false, serverVersion, "<data><language>en</language></data>"}, true},
        {"no number stored, version beside the assets", {"soon", true, false, serverVersion}, true},
        {"unreadable settings file, other version beside", {"", true, false, "1", binary}, false},
        {"unreadable settings file, damaged version beside", {"", true, false, "x1", binary}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sent = start(c.folder);
        EXPECT_TRUE(zztest::contains(sent, F::INFO_DOWNLOAD_COMPLETE_INF));
        EXPECT_EQ(zztest::contains(sent, F::SHOW_WELCOME_SCREEN_CMD), c.welcome);
        EXPECT_EQ(zztest::contains(sent, kDownloadScreen), !c.welcome);
        if (c.folder.speech) EXPECT_TRUE(fs::exists(device / "assets/assets_en/speech/welcome.mp3"));
    }
}

TEST_F(StartupDecision, AnUnreadableSettingsFileIsRewrittenWithTheVersionBesideTheAssets) {
    start({"", true, false, serverVersion, std::string("\xff\xfe<\x00d\x00", 6)});
    auto text = rt::io::readFile(device / "data.xml");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<assetsversion>" + serverVersion + "</assetsversion>"), std::string::npos) << *text;
}

TEST_F(StartupDecision, WithoutTheDescriptionTheDownloadScreenComesFirst) {
    rt::HostOptions options;
    app = std::make_unique<ViewRootApp>([&] {
        auto o = prepared({serverVersion, true, false}, options);
        o.assetsUrl = "file://" + (temp.path() / "no-server").string() + "/";
        return o;
    }());
    app->run.advance(1500);
    auto sent = app->sentSinceMark(true);
    auto error = std::find(sent.begin(), sent.end(), F::INFO_DOWNLOAD_ERROR_INF);
    ASSERT_NE(error, sent.end());
    EXPECT_EQ(*(error + 1), kDownloadScreen);
    EXPECT_FALSE(zztest::contains(sent, F::SHOW_WELCOME_SCREEN_CMD));
}

TEST_F(StartupDecision, TheBrowserPlayerGoesToTheTitleScreen) {
    rt::HostOptions options;
    options.player = "browser";
    auto sent = start({}, options);
    EXPECT_TRUE(zztest::contains(sent, F::SHOW_WELCOME_SCREEN_CMD));
    EXPECT_FALSE(zztest::contains(sent, kDownloadScreen));
}

}  // namespace

namespace {

TEST_F(StartupDecision, AStartAfterACrashRemovesTheLeftoversAndKeepsTheRest) {
    rt::HostOptions options;
    options.assetsUrl = testsupport::localAssetPack().baseUrl;
    options = prepared({serverVersion, true, false, serverVersion}, options);
    // What a run killed mid-way leaves: a staging folder, a partial archive and its target, a
    // half-written settings file, a folder set aside while new speech took its place.
    const char* leftovers[] = {".unpacking-k3x9a0b1c2/speech/welcome.mp3", "assets.zip", "assets.zip.tmp-0a1b2c3d4e",
                               "data.xml.tmp-zz99yy88xx", "assets/assets_en/speech.old-abcdefghij/welcome.mp3",
                               "assets/assetsversion.tmp-qwertyuiop"};
    for (const char* f : leftovers) rt::io::writeFileAtomically(device / f, "left over");
    // Files of the same names' kind that are not the app's leftovers stay.
    const char* kept[] = {"notes.txt", "data.xml.unreadable", "assets/assets_en/speech/welcome.mp3", "data.xml",
                          "assets/assetsversion", "assets.zip.tmp-short"};
    for (const char* f : kept)
        if (!fs::exists(device / f)) rt::io::writeFileAtomically(device / f, "mine");
    app = std::make_unique<ViewRootApp>(options);
    app->run.advance(1500);
    for (const char* f : leftovers) EXPECT_FALSE(fs::exists(device / f)) << f;
    EXPECT_FALSE(fs::exists(device / ".unpacking-k3x9a0b1c2"));
    EXPECT_FALSE(fs::exists(device / "assets/assets_en/speech.old-abcdefghij"));
    for (const char* f : kept) EXPECT_TRUE(fs::exists(device / f)) << f;
    EXPECT_TRUE(zztest::contains(app->sentSinceMark(true), F::SHOW_WELCOME_SCREEN_CMD));
}

}  // namespace
