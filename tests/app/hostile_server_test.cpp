// Hostile and broken asset servers, over loopback: every answer ends on the failure road of the
// description or of the download, the app goes on, and the speech the child has stays.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "AssetStoreFixture.h"
#include "support/LoopbackServer.h"
#include "support/SpeechArchive.h"
#include "support/ZipFixtures.h"

using testsupport::LoopbackServer;
using testsupport::ZipEntry;
using zztest::AssetStore;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kBase = "/zibozabo/files/dial-lessons/assets/";
const std::string kInfo = kBase + "downloadinfo_v3.xml";
const std::string kDescription =
    "<downloadinfo><version>3</version><speech><archive language=\"en\" size=\"900\">speech_en.zip</archive>"
    "</speech><videos><archive language=\"en\" size=\"900\">videos_en.zip</archive></videos></downloadinfo>";
// The free space the device reports in the download cases.
constexpr std::uint64_t kFreeBytes = 6'000'000;

std::string noise(size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    return s;
}

// Bytes of a small alphabet: they pack to about a quarter, far from a bomb's ratio.
std::string letters(size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>('a' + (((seed = seed * 1103515245u + 12345u) >> 16) & 3));
    return s;
}

std::string zipOf(const std::vector<ZipEntry>& entries) {
    testsupport::TempFolder tmp;
    testsupport::writeZip(tmp / "a.zip", entries);
    return *rt::io::readFile(tmp / "a.zip");
}

std::vector<ZipEntry> speechEntries(size_t each) {
    return testsupport::speechArchiveEntries("en", [each](size_t i) { return noise(each, unsigned(i)); });
}

// The speech of the language in use, as an earlier download left it.
void putSpeech(AssetStore& app) {
    for (const auto& name : testsupport::speechRecordings("en")) app.put("assets/assets_en/speech/" + name, "kept " + name);
    app.put("assets/assetsversion", "2\n");
}

void expectSpeechKept(AssetStore& app) {
    for (const auto& name : testsupport::speechRecordings("en"))
        EXPECT_EQ(rt::io::readFile(app.file("assets/assets_en/speech/" + name)).value_or("gone"), "kept " + name);
    EXPECT_EQ(rt::io::readFile(app.file("assets/assetsversion")).value_or("gone"), "2\n");
    EXPECT_TRUE(app.assets().checkSpeechAssetsAvailableForCurrentLanguage());
    // Nothing of the attempt is left behind: no archive, no partial file, no staging folder.
    for (const auto& f : testsupport::listFiles(app.device()))
        EXPECT_TRUE(f == "data.xml" || f.rfind("assets/", 0) == 0) << f;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(app.device(), ec))
        EXPECT_TRUE(entry.path().filename() == "assets" || entry.path().filename() == "data.xml") << entry.path();
}

// Runs frames until the name is sent, for at most `limit` of real time (a stall is real time).
bool waitFor(AssetStore& app, const std::string& name, std::chrono::seconds limit = 20s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!app.sentOne(name)) {
        if (std::chrono::steady_clock::now() > end) return false;
        app.run.advance(100);
    }
    return true;
}

}  // namespace

TEST(HostileServer, EveryBadDescriptionIsAFailedFetchAndTheSpeechStays) {
    struct Case {
        const char* what;
        std::string body;
        LoopbackServer::Behaviour behaviour;
    } cases[] = {
        {"huge Content-Length", kDescription, LoopbackServer::Behaviour::announcing(1ull << 62)},
        {"endless body", kDescription, LoopbackServer::Behaviour::endlessBody()},
        {"stall", kDescription, LoopbackServer::Behaviour::stalling(20)},
        {"over-size description", kDescription + std::string(2u << 20, ' '), {}},
        {"non-numeric version", "<downloadinfo><version>abc</version></downloadinfo>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server;
        server.addFile(kInfo, c.body);
        server.setBehaviour(kInfo, c.behaviour);
        AssetStore app({.assetsUrl = server.url(kBase)});
        putSpeech(app);
        auto start = std::chrono::steady_clock::now();
        app.assets().loadDownloadInfos();
        ASSERT_TRUE(waitFor(app, "INFO_DOWNLOAD_ERROR_INF"));
        // A stalled server is given up after a few seconds, not a minute.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        EXPECT_EQ(app.sent(), std::vector<std::string>{"INFO_DOWNLOAD_ERROR_INF"});
        EXPECT_TRUE(std::isnan(app.assets().serverAssetsVersion()));
        expectSpeechKept(app);

        // The app goes on: the next fetch from a good server completes.
        server.setBehaviour(kInfo, {});
        server.addFile(kInfo, kDescription);
        app.run.log().clear();
        app.assets().loadDownloadInfos();
        ASSERT_TRUE(waitFor(app, "INFO_DOWNLOAD_COMPLETE_INF"));
        EXPECT_EQ(app.assets().serverAssetsVersion(), 3);
    }
}

TEST(HostileServer, EveryUnusableArchiveIsAFailedDownloadAndTheSpeechStays) {
    const std::string good = zipOf(speechEntries(2000));
    // A little archive that would fill a gigabyte: forty megabytes of zeros beside the recordings.
    auto bombEntries = speechEntries(10);
    bombEntries.push_back({"speech/padding.mp3", std::string(40u << 20, '\0')});
    // One that is honest but does not fit the free space.
    auto largeEntries = speechEntries(10);
    largeEntries.push_back({"speech/long.mp3", letters(kFreeBytes + 1'000'000, 7)});
    // The end record of a zip without entries.
    const std::string emptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');

    struct Case {
        const char* what;
        std::string zip;
        LoopbackServer::Behaviour behaviour;
        const char* words;  // in the error message
    } cases[] = {
        {"huge Content-Length", good, LoopbackServer::Behaviour::announcing(1ull << 62), "larger than"},
        {"endless body", good, LoopbackServer::Behaviour::endlessBody(), "larger than"},
        {"over-size archive", zipOf(largeEntries), {}, "space"},
        {"zip bomb", zipOf(bombEntries), {}, "expand"},
        {"empty zip", emptyZip, {}, "no use"},
        {"speech as a file", zipOf({{"speech", "not a folder"}}), {}, "not a folder"},
        {"missing recordings", zipOf({{"speech/", "", ZipEntry::Folder}, {"speech/hello.mp3", "x"}}), {}, "lacks"},
        {"videos without help", zipOf({{"intro/Level1.mp4", "v"}}), {}, "help"},
        {"version change, then a failed download", good, LoopbackServer::Behaviour::failing(503), "503"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server;
        server.addFile(kInfo, kDescription);
        const bool videos = std::string(c.what).find("videos") != std::string::npos;
        const std::string archive = kBase + (videos ? "videos_en.zip" : "speech_en.zip");
        server.addFile(archive, c.zip);
        server.setBehaviour(archive, c.behaviour);
        AssetStore app({.assetsUrl = server.url(kBase), .freeBytes = kFreeBytes});
        putSpeech(app);
        app.config().localAssetsVersion = 2;
        app.assets().loadDownloadInfos();
        ASSERT_TRUE(waitFor(app, "INFO_DOWNLOAD_COMPLETE_INF"));
        // The server's version differs from the device's, as start-up finds it.
        app.assets().replaceAllAssetsOnNextDownload();
        app.run.log().clear();

        app.assets().loadAndExtractAssets(server.url(archive));
        ASSERT_TRUE(waitFor(app, "ASSET_DOWNLOAD_ERROR_INF"));
        auto errors = app.sent({"ASSET_DOWNLOAD_ERROR_INF"});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.words), std::string::npos) << errors[0];
        EXPECT_FALSE(app.sentOne("ASSET_DOWNLOAD_COMPLETED_INF"));
        EXPECT_FALSE(app.assets().holdsTask());
        EXPECT_FALSE(app.assets().unpacking());
        expectSpeechKept(app);

        // The app goes on: a good archive is downloaded and replaces the old speech.
        server.setBehaviour(archive, {});
        server.addFile(kBase + "speech_en.zip", good);
        app.run.log().clear();
        app.assets().loadAndExtractAssets(server.url(kBase + "speech_en.zip"));
        ASSERT_TRUE(waitFor(app, "ASSET_DOWNLOAD_COMPLETED_INF"));
        EXPECT_EQ(rt::io::readFile(app.file("assets/assetsversion")).value_or(""), "3\n");
    }
}

// The stream road (Android) writes the archive itself; it stops at the free space as well.
TEST(HostileServer, TheStreamedArchiveStopsAtTheFreeSpace) {
    const std::string good = zipOf(speechEntries(2000));
    for (auto behaviour : {LoopbackServer::Behaviour::announcing(1ull << 62), LoopbackServer::Behaviour::endlessBody()}) {
        LoopbackServer server;
        server.addFile(kBase + "speech_en.zip", good);
        server.setBehaviour(kBase + "speech_en.zip", behaviour);
        AssetStore app({.assetsUrl = server.url(kBase), .manufacturer = "Android", .freeBytes = kFreeBytes});
        putSpeech(app);
        app.assets().loadAndExtractAssets(server.url(kBase + "speech_en.zip"));
        ASSERT_TRUE(app.assets().holdsStream());
        ASSERT_TRUE(waitFor(app, "ASSET_DOWNLOAD_ERROR_INF"));
        EXPECT_NE(app.sent({"ASSET_DOWNLOAD_ERROR_INF"})[0].find("larger than"), std::string::npos);
        EXPECT_FALSE(app.assets().holdsStream());
        expectSpeechKept(app);
    }
}
