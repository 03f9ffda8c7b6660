/*
 * Checks how the app learns which asset archives a server offers, and where it then looks for
 * media. Descriptions are served over loopback HTTP or read from a file URL, fetched by the assets
 * proxy, and judged by the notification sent and by the version and language settings left behind.
 * Further tests put files into a device folder to see which folder tests, removals and media paths
 * follow from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AssetStoreFixture.h"
#include "support/LoopbackServer.h"

using testsupport::LoopbackServer;
using zztest::AssetSetup;
using zztest::AssetStore;

namespace {

// Ends in a slash, so the further slash put before the file name gives the doubled one that the
// first test expects in the request.
const char* kBase = "/zibozabo/files/dial-lessons/assets/";

// Sizes are in units of which 1024 make one MB. The two German sizes lie on either side of an
// edge: 30715.904 / 1024 = 29.996 is expected as 30, but 30713.856 / 1024 = 29.994 as 29, which
// fits rounding to hundredths before the fraction is dropped. In the same way 1023.99 becomes 1.
const std::string kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<downloadinfo>
  <version>3</version>
  <videos>
    <archive language="en" size="30720">videos_en.zip</archive>
    <archive language="de" size="30715.904">videos_de.zip</archive>
    <archive language="xx" size="100">videos_xx.zip</archive>
    <archive language="zh" size="-2048">videos_zh.zip</archive>
  </videos>
  <speech>
    <archive language="en" size="1023.99">speech_en.zip</archive>
    <archive language="de" size="30713.856">speech_de.zip</archive>
    <archive language="fr" size="1013">speech_fr.zip</archive>
    <archive language="fr" size="2048">speech_fr2.zip</archive>
    <archive language="it" size="big">speech_it.zip</archive>
    <archive language="zh" size="300">speech_zh.zip</archive>
    <archive language="nl" size="10">../../etc/speech_nl.zip</archive>
    <archive language="es" size="10">https://elsewhere.example/speech_es.zip</archive>
    <archive language="ru" size="10">sub/speech_ru.zip</archive>
  </speech>
</downloadinfo>
)";

struct Served {
    LoopbackServer server;
    Served(const std::string& description) { server.addFile(std::string(kBase) + "downloadinfo_v3.xml", description); }
    std::string base() const { return server.url(kBase); }
};

// Holds for kDescription alone. An empty name with size 0 means that no archive was taken for that
// language, while -1 means an archive of unknown size.
void expectArchives(zz::ConfigurationProxy& c) {
    struct Row {
        const char* id;
        const char* video;
        int videoMb;
        const char* speech;
        int speechMb;
    } rows[] = {
        {"en", "videos_en.zip", 30, "speech_en.zip", 1},
        {"de", "videos_de.zip", 30, "speech_de.zip", 29},
        {"fr", "", 0, "speech_fr2.zip", 2},  // the later entry wins
        {"it", "", 0, "speech_it.zip", -1},  // a size that is no number is unknown, as is a negative one
        {"zh", "videos_zh.zip", -1, "speech_zh.zip", 1},  // and a small archive is at least 1 MB
        {"nl", "", 0, "", 0},                // names that are no plain file name are refused
        {"es", "", 0, "", 0},
        {"ru", "", 0, "", 0},
        {"ja", "", 0, "", 0},
    };
    for (const auto& r : rows) {
        auto* l = c.getLanguageSettingsById(r.id);
        // A failed ASSERT leaves just this helper; the calling test goes on after it.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->videosArchiveFilename, r.video) << r.id;
        EXPECT_EQ(l->videosArchiveFilesize, r.videoMb) << r.id;
        EXPECT_EQ(l->speechArchiveFilename, r.speech) << r.id;
        EXPECT_EQ(l->speechArchiveFilesize, r.speechMb) << r.id;
    }
}

}  // namespace

TEST(AssetDescription, IsFetchedWithTheDoubledSlashAndRead) {
    Served s(kDescription);
    // Declared after the server, so the app is destroyed first and the server outlives its
    // requests.
    AssetStore app({.assetsUrl = s.base()});
    // NaN marks a version not yet known. It equals nothing, itself included, hence isnan instead
    // of a comparison.
    EXPECT_TRUE(std::isnan(app.assets().serverAssetsVersion()));
    app.assets().loadDownloadInfos();
    ASSERT_TRUE(app.advanceUntilSent("INFO_DOWNLOAD_COMPLETE_INF"));
    EXPECT_EQ(app.sent(), std::vector<std::string>{"INFO_DOWNLOAD_COMPLETE_INF"});
    EXPECT_EQ(app.assets().serverAssetsVersion(), 3);
    expectArchives(app.config());
    auto requests = s.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, std::string(kBase) + "/downloadinfo_v3.xml");
}

TEST(AssetDescription, IsReadThroughFileUrls) {
    testsupport::TempFolder pack;
    rt::io::writeFileAtomically(pack / "assets/downloadinfo_v3.xml", kDescription);
    AssetStore app({.assetsUrl = "file://" + (pack / "assets/").string()});
    app.assets().loadDownloadInfos();
    ASSERT_TRUE(app.advanceUntilSent("INFO_DOWNLOAD_COMPLETE_INF"));
    EXPECT_EQ(app.assets().serverAssetsVersion(), 3);
    expectArchives(app.config());
}

// The bodies with status 200 arrive intact and fail on their content. "NaN", "inf" and "1e999" are
// there because common number parsers accept them or overflow to infinity, so a version must also
// be checked for being finite.
TEST(AssetDescription, BadDescriptionsAreFetchErrorsThatChangeNothing) {
    struct Case {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"not found", kDescription, 404},
        {"server error", kDescription, 500},
        {"not well-formed", "<downloadinfo><version>4</version><speech>", 200},
        {"html page", "<html><body>Welcome to the hotel network</body></html>", 200},
        {"no version", "<downloadinfo><speech><archive language=\"en\" size=\"1\">x.zip</archive></speech></downloadinfo>", 200},
        {"empty version", "<downloadinfo><version> </version></downloadinfo>", 200},
        {"empty body", "", 200},
        {"version in words", "<info><version>three</version></info>", 200},
        {"version not a number", "<info><version>abc</version></info>", 200},
        {"version NaN", "<info><version>NaN</version></info>", 200},
        {"version infinite", "<info><version>inf</version></info>", 200},
        {"version overflowing", "<info><version>1e999</version></info>", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Served s(c.body);
        s.server.setBehaviour(std::string(kBase) + "downloadinfo_v3.xml", LoopbackServer::Behaviour::failing(c.status));
        // The line above makes every case fail by status; this puts the default behaviour back
        // where the body itself is to be judged.
        if (c.status == 200) s.server.setBehaviour(std::string(kBase) + "downloadinfo_v3.xml", {});
        // A new app for each case, so that the NaN and the empty file name below can't be left
        // over from another one.
        AssetStore app({.assetsUrl = s.base()});
        app.assets().loadDownloadInfos();
        ASSERT_TRUE(app.advanceUntilSent("INFO_DOWNLOAD_ERROR_INF"));
        EXPECT_EQ(app.sent(), std::vector<std::string>{"INFO_DOWNLOAD_ERROR_INF"});
        EXPECT_TRUE(std::isnan(app.assets().serverAssetsVersion()));
        // The "no version" body holds a usable English archive, so x.zip would show up here if
        // archives were stored before the version was checked.
        EXPECT_EQ(app.config().currentLanguage().speechArchiveFilename, "");
    }
    // No server of this test stands behind this URL, so the failure comes from the connection and
    // not from a status or a body.
    AssetStore nobody({.assetsUrl = "http://127.0.0.1:1/assets/"});
    nobody.assets().loadDownloadInfos();
    EXPECT_TRUE(nobody.advanceUntilSent("INFO_DOWNLOAD_ERROR_INF"));
}

TEST(AssetDescription, VideosOnTheDeviceSwitchStreamingOff) {
    Served s(kDescription);
    AssetStore app({.assetsUrl = s.base()});
    app.put("assets/assets_en/intro/Level1.mp4");
    app.assets().loadDownloadInfos();
    ASSERT_TRUE(app.advanceUntilSent("INFO_DOWNLOAD_COMPLETE_INF"));
    EXPECT_TRUE(app.config().videoStreamingActive);  // help is missing
    app.put("assets/assets_en/help/help_school.mp4");
    app.assets().loadDownloadInfos();
    // The first completion is still in the log and could be taken for the second. Clearing after
    // the call relies on the answer arriving only once time advances.
    app.run.log().clear();
    ASSERT_TRUE(app.advanceUntilSent("INFO_DOWNLOAD_COMPLETE_INF"));
    // The switch is made when a description arrives: the same app was still streaming after the
    // first fetch, with "intro" alone on the device.
    EXPECT_FALSE(app.config().videoStreamingActive);
}

TEST(AssetFolders, TestsAndRemovalsAskTheFileSystem) {
    AssetStore app;
    auto& a = app.assets();
    EXPECT_EQ(a.getAssetsFolderPathForCurrentLanguage(), "assets/assets_en");
    EXPECT_FALSE(a.checkSpeechAssetsAvailableForCurrentLanguage());
    app.put("assets/assets_en/speech/numbers_1.mp3");
    // A second language, which makes the final removal show that it isn't limited to the current
    // one.
    app.put("assets/assets_de/speech/numbers_1.mp3");
    app.put("assets/assets_en/intro/Level1.mp4");
    EXPECT_TRUE(a.checkSpeechAssetsAvailableForCurrentLanguage());
    // Videos count as available when both "intro" and "help" are there; here "help" is missing.
    EXPECT_FALSE(a.checkVideoAssetsAvailableForCurrentLanguage());

    // The older layout counts with "intro" and "speech", "help" or not.
    app.put("speech/numbers_1.mp3");
    EXPECT_FALSE(a.checkAssetsInOldFolderStructureAvailable());
    app.put("intro/Level1.mp4");
    EXPECT_TRUE(a.checkAssetsInOldFolderStructureAvailable());

    // Only one of the two video folders existed: still a success.
    EXPECT_TRUE(a.removeVideoAssets());
    EXPECT_FALSE(rt::io::exists(app.file("assets/assets_en/intro")));
    EXPECT_TRUE(a.removeVideoAssets());  // neither exists
    EXPECT_TRUE(a.checkSpeechAssetsAvailableForCurrentLanguage());

    // Old assets are the folders directly in the device folder and the archive beside them. The
    // per-language speech must survive their removal.
    app.put("assets.zip");
    a.removeOldAssets();
    EXPECT_FALSE(a.checkAssetsInOldFolderStructureAvailable());
    EXPECT_FALSE(rt::io::exists(app.file("speech")));
    EXPECT_FALSE(rt::io::exists(app.file("assets.zip")));
    EXPECT_TRUE(a.checkSpeechAssetsAvailableForCurrentLanguage());

    // Put back because removeOldAssets has just deleted it, so that this removal has an archive of
    // its own to delete.
    app.put("assets.zip");
    a.removeLanguageAssets();
    EXPECT_FALSE(rt::io::exists(app.file("assets")));
    EXPECT_FALSE(rt::io::exists(app.file("assets.zip")));
    // The removal stops below the device folder, which itself has to stay.
    EXPECT_TRUE(rt::io::exists(app.device()));
}

TEST(MediaPaths, FirstRuleThatHoldsGivesThePath) {
    AssetStore installed({.assetsUrl = "https://assets.example/a/"});
    auto& c = installed.config();
    // Streaming is on from the start, so videos get a server URL. Speech isn't streamed and gets a
    // device path, although no such file exists yet.
    EXPECT_EQ(c.getIntroVideoPathForFileName("Level1.mp4"), "https://assets.example/a//assets_en/intro/Level1.mp4");
    EXPECT_EQ(c.getHelpVideoPathForFileName("h.mp4"), "https://assets.example/a//assets_en/help/h.mp4");
    EXPECT_EQ(c.getSpeechFilepathForFileName("n.mp3"), "assets/assets_en/speech/n.mp3");
    c.videoStreamingActive = false;
    EXPECT_EQ(c.getIntroVideoPathForFileName("Level1.mp4"), "assets/assets_en/intro/Level1.mp4");
    // With streaming off, files of the older layout win over the per-language folder. Their paths
    // start with a slash and carry no language.
    installed.put("intro/Level1.mp4");
    installed.put("speech/n.mp3");
    EXPECT_EQ(c.getIntroVideoPathForFileName("Level1.mp4"), "/intro/Level1.mp4");
    EXPECT_EQ(c.getSpeechFilepathForFileName("n.mp3"), "/speech/n.mp3");
    c.videoStreamingActive = true;  // streaming beats the older layout for videos only
    EXPECT_EQ(c.getHelpVideoPathForFileName("h.mp4"), "https://assets.example/a//assets_en/help/h.mp4");
    EXPECT_EQ(c.getSpeechFilepathForFileName("n.mp3"), "/speech/n.mp3");

    // For the browser player the paths are relative to the page and name no language; streaming
    // plays no part in what is expected here.
    AssetStore browser({.player = "browser"});
    EXPECT_EQ(browser.config().getIntroVideoPathForFileName("Level1.mp4"), "../assets/files/intro/Level1.mp4");
    EXPECT_EQ(browser.config().getSpeechFilepathForFileName("n.mp3"), "../assets/files/speech/n.mp3");
}
