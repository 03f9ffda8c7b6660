/*
 * Drives whole asset downloads against a small server on the same machine, or through file URLs,
 * and judges them by the notifications sent and the files left on disk. Each test builds a Pack,
 * points an AssetStore at it and calls readDescription, so that the description is known and the
 * log is empty before loadAndExtractAssets starts a transfer. From then on advanceUntilSent moves
 * the app forward until the awaited notification is in the log. The failure tests list the
 * temporary folder before a transfer and compare afterwards, since a download that fails must
 * leave the earlier assets in place.
 */
#include <gtest/gtest.h>

#include "AssetStoreFixture.h"
#include "runtime/io/Xml.h"
#include "support/LoopbackServer.h"
#include "support/SpeechArchive.h"
#include "support/ZipFixtures.h"

using testsupport::LoopbackServer;
using testsupport::ZipEntry;
using zztest::AssetSetup;
using zztest::AssetStore;
namespace fs = std::filesystem;

namespace {

// Ends in a slash, so file names are appended to it directly, as in the setBehaviour call below.
const std::string kBase = "/zibozabo/files/dial-lessons/assets/";
// The version given here is the one the tests later expect in data.xml and in
// assets/assetsversion, so the two must change together. The sizes are fixed texts and are not
// measured from the archives.
const std::string kDescription =
    "<downloadinfo><version>3</version><speech><archive language=\"en\" size=\"2000\">speech_en.zip</archive>"
    "</speech><videos><archive language=\"en\" size=\"100\">videos_en.zip</archive></videos></downloadinfo>";

// Makes bytes that depend on nothing but the length and the seed, so a test can compute a
// recording again instead of keeping a copy. The bytes look random and hardly compress; they are
// not playable sound.
std::string mp3ish(size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (auto& c : s) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere. Seed 3
        // becomes 3310558080, and its bits 16 to 23 make the first byte 83.
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return s;
}

// A speech archive as the asset pack makes them: the folder "speech" at its top, with every
// recording of the catalogue.
std::string speechArchive(const fs::path& where) {
    // The index of an entry is the seed of its contents, which is what lets a test look for
    // mp3ish(6000, 3) in recording 3.
    testsupport::writeZip(where, testsupport::speechArchiveEntries("en", [](size_t i) { return mp3ish(6000, i); }));
    return *rt::io::readFile(where);
}

// The order counts: a position in this list is also the seed that speechArchive gave to the
// recording.
const std::vector<std::string> kRecordings = testsupport::speechRecordings("en");

// Picks the numbers out of the log lines of one notification, in the order sent. The line
// "ASSET_DOWNLOAD_PROGRESS_INF body=37.5" gives 37.5: the name has 27 characters and " body=" has
// 6, so the number starts at position 33. A body that is not a number makes stod throw.
std::vector<double> numbersOf(const std::vector<std::string>& lines, const std::string& name) {
    std::vector<double> out;
    for (const auto& l : lines)
        if (l.rfind(name + " body=", 0) == 0) out.push_back(std::stod(l.substr(name.size() + 6)));
    return out;
}

// What the settings file says, or empty texts when it is missing or broken.
std::pair<std::string, std::string> recorded(const AssetStore& app) {
    auto text = rt::io::readFile(app.file("data.xml"));
    if (!text) return {};
    auto doc = rt::xml::Document::parse(*text);
    // A file that is there but does not parse gives the word "broken" twice, so a failed
    // comparison tells it apart from a file that could not be read.
    if (!doc.ok()) return {"broken", "broken"};
    return {doc.root().child("assetslanguage").text(), doc.root().child("assetsversion").text()};
}

// Every file below the run's temporary folder, outside the documents and device folders too.
std::vector<std::string> everything(AssetStore& app) { return testsupport::listFiles(app.run.tempFolder()); }

// Members are destroyed in reverse order, so the server goes before the folder it serves.
struct Pack {
    testsupport::TempFolder folder;
    LoopbackServer server;
    std::string zip;
    Pack() {
        rt::io::writeFileAtomically(folder / "assets/downloadinfo_v3.xml", kDescription);
        // The archive's bytes are kept as well, because the failure test cuts them and serves them
        // again under other paths.
        zip = speechArchive(folder / "assets/speech_en.zip");
        server.serveFolder(kBase, folder / "assets");
    }
    std::string httpBase() const { return server.url(kBase); }
    // Reaches the same folder without the server. The slash in "assets/" stays in the path's text,
    // so this base ends as the HTTP one does.
    std::string fileBase() const { return "file://" + (folder / "assets/").string(); }
};

// Must run before a download is judged: it lets the app learn the version on offer, then empties
// the log so that later counts cover the download alone. A failed ASSERT leaves this helper only;
// the calling test goes on.
void readDescription(AssetStore& app) {
    app.assets().loadDownloadInfos();
    ASSERT_TRUE(app.advanceUntilSent("INFO_DOWNLOAD_COMPLETE_INF"));
    app.run.log().clear();
}

}  // namespace

TEST(AssetDownload, SpeechArchiveIsDownloadedAndUnpackedOverHttpAndFileUrls) {
    Pack pack;
    // Slows the transfer so that progress is reported in several steps. It touches HTTP only,
    // which is why the count of steps is not checked for file URLs.
    pack.server.setBehaviour(kBase + "speech_en.zip", LoopbackServer::Behaviour::throttled(2'000'000));
    for (bool http : {true, false}) {
        SCOPED_TRACE(http ? "http" : "file");
        std::string base = http ? pack.httpBase() : pack.fileBase();
        AssetStore app({.assetsUrl = base});
        readDescription(app);
        bool zipSeenAtCompletion = false;
        // Looks at the disk at the very moment completion is announced. Together with the later
        // check that assets.zip is gone, this fixes the order: announce first, delete the archive
        // afterwards.
        app.hear({zz::ApplicationFacade::ASSET_DOWNLOAD_COMPLETED_INF},
                 [&](const rt::Notification&) { zipSeenAtCompletion = rt::io::exists(app.file("assets.zip")); });
        app.assets().loadAndExtractAssets(base + "/" + app.config().currentLanguage().speechArchiveFilename);
        ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_COMPLETED_INF")) << testing::PrintToString(app.sent());

        auto sent = app.sent();
        auto percents = numbersOf(sent, "ASSET_DOWNLOAD_PROGRESS_INF");
        ASSERT_FALSE(percents.empty());
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        EXPECT_EQ(percents.back(), 100);
        if (http) {
            EXPECT_GE(percents.size(), 3u) << "progress should rise in steps";
        }
        EXPECT_EQ(numbersOf(sent, "ASSET_EXTRACTION_PROGRESS_INF").back(), 100);
        EXPECT_EQ(sent.back(), "ASSET_DOWNLOAD_COMPLETED_INF");
        EXPECT_TRUE(zipSeenAtCompletion);

        EXPECT_TRUE(app.assets().checkSpeechAssetsAvailableForCurrentLanguage());
        auto files = testsupport::listFiles(app.file("assets/assets_en/speech"));
        EXPECT_EQ(files.size(), kRecordings.size());
        // value_or turns a missing file into an ordinary mismatch, where dereferencing an empty
        // optional would be undefined.
        EXPECT_EQ(rt::io::readFile(app.file("assets/assets_en/speech/" + kRecordings[3])).value_or(""), mp3ish(6000, 3));
        EXPECT_FALSE(rt::io::exists(app.file("assets.zip")));
        EXPECT_EQ(recorded(app), std::make_pair(std::string("en"), std::string("3")));
        // The version is kept beside the assets; nothing else is left over.
        EXPECT_EQ(rt::io::readFile(app.file("assets/assetsversion")).value_or("none"), "3\n");
        // Walks the whole device folder, so a temporary file or a half-moved folder would show up
        // here by its name.
        for (const auto& f : testsupport::listFiles(app.device()))
            EXPECT_TRUE(f == "data.xml" || f == "assets/assetsversion" || f.rfind("assets/assets_en/speech/", 0) == 0)
                << f;
        EXPECT_FALSE(app.assets().holdsTask());
        EXPECT_FALSE(app.assets().unpacking());
    }
}

TEST(AssetDownload, FailuresEndCleanlyAndKeepWhatWasThere) {
    Pack pack;
    testsupport::TempFolder fixtures;
    const std::string good = pack.zip;
    // A zip file keeps its directory at the end, so the first half arrives without a transfer
    // error and fails only when it is opened as an archive.
    std::string truncated = good.substr(0, good.size() / 2);
    // The ordinary first entry is there on purpose: when the second one is refused, the first must
    // not stay behind either.
    testsupport::writeZip(fixtures / "hostile.zip", {{"speech/a.mp3", "a"}, {"../../../evil.mp3", "evil"}});
    testsupport::writeZip(fixtures / "link.zip", {{"speech/a.mp3", "a"}, {"speech/b.mp3", "/etc/passwd", ZipEntry::Link}});
    pack.server.addFile("/t/truncated.zip", truncated);
    pack.server.addFile("/t/hostile.zip", *rt::io::readFile(fixtures / "hostile.zip"));
    pack.server.addFile("/t/link.zip", *rt::io::readFile(fixtures / "link.zip"));
    pack.server.addFile("/t/broken.zip", good);
    pack.server.setBehaviour("/t/broken.zip", LoopbackServer::Behaviour::failing(500));
    pack.server.addFile("/t/dropped.zip", good);
    // Ends the connection after a third of the bytes, so here the transfer itself fails and not
    // the unpacking.
    pack.server.setBehaviour("/t/dropped.zip", LoopbackServer::Behaviour::dropping(good.size() / 3));
    pack.server.addFile("/t/slow.zip", good);
    // Slow enough that the cancel comes while bytes are still arriving.
    pack.server.setBehaviour("/t/slow.zip", LoopbackServer::Behaviour::throttled(200'000));

    // One failing download and a piece of the message it must give. The cancelled case has no
    // message to look for, so its words are null and are never read.
    struct Case {
        const char* path;
        bool cancel;
        const char* words;  // in the error message
    } cases[] = {
        {"/t/missing.zip", false, "404"},
        {"/t/broken.zip", false, "500"},
        {"/t/dropped.zip", false, "transfer closed"},
        {"/t/truncated.zip", false, "archive"},
        {"/t/hostile.zip", false, "leads out"},
        {"/t/link.zip", false, "link"},
        {"/t/slow.zip", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        AssetStore app({.assetsUrl = pack.httpBase()});
        readDescription(app);
        // Earlier assets: German speech and English videos; and settings the child made.
        app.put("assets/assets_de/speech/numbers_1.mp3", "german");
        app.put("assets/assets_en/intro/Level1.mp4", "video");
        app.put("intro/Level1.mp4", "older layout");
        app.put("speech/numbers_1.mp3", "older layout");
        app.config().gameToothbrushSettings().setTime(6, 45);
        app.config().saveSettingsFile();
        // Taken after the settings are saved, or data.xml would count as a change. The list holds
        // names and not contents, hence the separate looks into the German recording and data.xml
        // below.
        auto before = everything(app);

        app.assets().loadAndExtractAssets(pack.server.url(c.path));
        if (c.cancel) {
            // The first progress notice proves that the transfer is under way before it is
            // cancelled.
            ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_PROGRESS_INF"));
            app.assets().cancelAssetLoading();
            // Gives late events time to appear. After a cancel the log may hold progress lines and
            // nothing else, neither an error nor a completion.
            app.run.advance(5000);
            for (const auto& line : app.sent())
                EXPECT_EQ(line.rfind("ASSET_DOWNLOAD_PROGRESS_INF", 0), 0u) << line;
        } else {
            ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_ERROR_INF"));
            auto errors = app.sent({"ASSET_DOWNLOAD_ERROR_INF"});
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.words), std::string::npos) << errors[0];
            EXPECT_FALSE(app.sentOne("ASSET_DOWNLOAD_COMPLETED_INF"));
            // More time passes and the count is still one, so a failure is reported once and not
            // repeated.
            app.run.advance(3000);
            EXPECT_EQ(app.sent({"ASSET_DOWNLOAD_ERROR_INF"}).size(), 1u);
        }
        EXPECT_EQ(everything(app), before);
        EXPECT_FALSE(rt::io::exists(app.file("assets.zip")));
        EXPECT_EQ(*rt::io::readFile(app.file("assets/assets_de/speech/numbers_1.mp3")), "german");
        EXPECT_FALSE(app.assets().checkSpeechAssetsAvailableForCurrentLanguage());
        // The settings name version 3 although nothing was unpacked, so this entry alone does not
        // prove that the assets are there.
        EXPECT_EQ(recorded(app), std::make_pair(std::string("en"), std::string("3")));
        EXPECT_NE(rt::io::readFile(app.file("data.xml"))->find("6"), std::string::npos);
        EXPECT_FALSE(app.assets().holdsTask());
        EXPECT_FALSE(app.assets().unpacking());
        // everything() looks below the temporary folder, so a file put above it needs a check of
        // its own.
        EXPECT_FALSE(rt::io::exists(app.run.tempFolder().parent_path() / "evil.mp3"));
    }
}

TEST(AssetDownload, AVersionChangeKeepsTheOldAssetsUntilTheNewOnesAreInPlace) {
    Pack pack;
    AssetStore app({.assetsUrl = pack.httpBase()});
    readDescription(app);
    // Assets of version 2: English speech and videos, German speech, and the older layout.
    app.put("assets/assets_en/speech/numbers_1.mp3", "old english");
    app.put("assets/assets_en/intro/Level1.mp4", "old video");
    app.put("assets/assets_de/speech/numbers_1.mp3", "old german");
    app.put("assets/assetsversion", "2\n");
    app.put("intro/Level1.mp4");
    app.put("speech/numbers_1.mp3", "older layout");
    app.config().localAssetsVersion = 2;
    // Set to false first, so that the next check shows the call itself turning streaming on.
    app.config().videoStreamingActive = false;
    app.assets().replaceAllAssetsOnNextDownload();
    EXPECT_TRUE(app.config().videoStreamingActive);
    app.config().saveSettingsFile();
    auto before = everything(app);

    // This attempt fails with the replacement pending. The old assets must outlive it, and so must
    // the request, because the second download replaces them without being asked again.
    app.assets().loadAndExtractAssets(pack.server.url("/t/missing.zip"));
    ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_ERROR_INF"));
    EXPECT_EQ(everything(app), before);
    EXPECT_EQ(rt::io::readFile(app.file("assets/assets_en/speech/numbers_1.mp3")).value_or(""), "old english");
    EXPECT_TRUE(app.assets().checkAssetsInOldFolderStructureAvailable());

    app.run.log().clear();
    app.assets().loadAndExtractAssets(pack.httpBase() + "/speech_en.zip");
    ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_COMPLETED_INF"));
    // Only what the new archive brought is left, with its version beside it.
    auto files = testsupport::listFiles(app.file("assets"));
    // The one file more than the recordings is assetsversion.
    EXPECT_EQ(files.size(), kRecordings.size() + 1);
    for (const auto& f : files) EXPECT_TRUE(f == "assetsversion" || f.rfind("assets_en/speech/", 0) == 0) << f;
    EXPECT_EQ(rt::io::readFile(app.file("assets/assets_en/speech/" + kRecordings[3])).value_or(""), mp3ish(6000, 3));
    EXPECT_EQ(rt::io::readFile(app.file("assets/assetsversion")).value_or(""), "3\n");
    EXPECT_FALSE(app.assets().checkAssetsInOldFolderStructureAvailable());
    EXPECT_FALSE(app.assets().assetsOutdated());
}

// An ordinary speech download clears other languages but spares the videos of its own. With
// tradeFair set, the other languages stay too.
TEST(AssetDownload, ASpeechDownloadLeavesOnlyItsLanguageOnceItSucceeds) {
    Pack pack;
    for (bool tradeFair : {false, true}) {
        SCOPED_TRACE(tradeFair);
        AssetStore app({.assetsUrl = pack.httpBase(), .tradeFair = tradeFair});
        readDescription(app);
        app.put("assets/assets_de/speech/numbers_1.mp3");
        app.put("assets/assets_en/intro/Level1.mp4");
        app.put("intro/Level1.mp4");  // the older layout goes first in any case
        app.put("speech/numbers_1.mp3");
        app.assets().loadAndExtractAssets(pack.httpBase() + "/speech_en.zip");
        // Checked straight after the start: the German folder may go only once the new archive has
        // arrived.
        EXPECT_TRUE(rt::io::exists(app.file("assets/assets_de")));
        ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_COMPLETED_INF"));
        EXPECT_FALSE(app.assets().checkAssetsInOldFolderStructureAvailable());
        EXPECT_EQ(rt::io::exists(app.file("assets/assets_de")), tradeFair);
        // This differs from a download after replaceAllAssetsOnNextDownload, which removes the
        // videos as well.
        EXPECT_TRUE(rt::io::exists(app.file("assets/assets_en/intro/Level1.mp4")));
        EXPECT_TRUE(app.assets().checkSpeechAssetsAvailableForCurrentLanguage());
    }
}

TEST(AssetDownload, AnUnwritableDeviceFolderReportsAnError) {
    Pack pack;
    AssetStore app({.assetsUrl = pack.httpBase()});
    readDescription(app);
    // A folder stands where the archive file should be written.
    fs::create_directories(app.file("assets.zip/inside"));
    app.assets().loadAndExtractAssets(pack.httpBase() + "/speech_en.zip");
    ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_ERROR_INF"));
    EXPECT_NE(app.sent({"ASSET_DOWNLOAD_ERROR_INF"})[0].find("cannot"), std::string::npos);
}
