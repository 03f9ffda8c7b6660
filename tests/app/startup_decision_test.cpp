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
};

class StartupDecision : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& pack = testsupport::localAssetPack();
        ASSERT_TRUE(pack.error.empty()) << pack.error;
        auto text = rt::io::readFile(pack.assets / "downloadinfo_v3.xml");
        ASSERT_TRUE(text);
        auto from = text->find("<version>") + 9;
        serverVersion = text->substr(from, text->find("</version>") - from);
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
        if (!folder.stored.empty())
            rt::io::writeFileAtomically(device / "data.xml",
                                        "<data><assetsversion>" + folder.stored + "</assetsversion></data>");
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

TEST_F(StartupDecision, TheFoldersAndTheStoredVersionChooseTheScreen) {
    struct Case {
        const char* what;
        Folder folder;
        bool welcome;
        bool assetsRemoved;
    };
    const Case cases[] = {
        {"speech present, same version", {serverVersion, true, false}, true, false},
        {"older layout, same version", {serverVersion, false, true}, true, false},
        {"speech missing, same version", {serverVersion, false, false}, false, false},
        {"speech present, other version", {"1", true, false}, false, true},
        {"speech present, no number stored", {"soon", true, false}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sent = start(c.folder);
        EXPECT_TRUE(zztest::contains(sent, F::INFO_DOWNLOAD_COMPLETE_INF));
        EXPECT_EQ(zztest::contains(sent, F::SHOW_WELCOME_SCREEN_CMD), c.welcome);
        EXPECT_EQ(zztest::contains(sent, kDownloadScreen), !c.welcome);
        if (c.folder.speech) EXPECT_EQ(fs::exists(device / "assets/assets_en/speech"), !c.assetsRemoved);
    }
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
