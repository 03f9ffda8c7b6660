// The Android road: the archive streamed by the app itself and written piece by piece.
#include <gtest/gtest.h>

#include "AssetStoreFixture.h"
#include "support/LoopbackServer.h"
#include "support/SpeechArchive.h"
#include "support/ZipFixtures.h"

using testsupport::LoopbackServer;
using testsupport::ZipEntry;
using zztest::AssetStore;

namespace {

// Serves one good and one failing archive from memory, with no asset folder and no description.
struct StreamPack {
    LoopbackServer server;
    std::string zip;
    StreamPack() {
        // This folder lives only as long as the constructor, so the archive is read into a string
        // before it is served.
        testsupport::TempFolder tmp;
        unsigned v = 1;
        // The generator's state is captured by reference and runs on from one recording to the
        // next, so their contents differ. Such bytes hardly compress, which keeps the archive
        // large enough for several batches.
        testsupport::writeZip(tmp / "s.zip", testsupport::speechArchiveEntries("en", [&v](size_t) {
                                  std::string data(6000, '\0');
                                  for (auto& c : data) c = static_cast<char>((v = v * 1103515245u + 12345u) >> 16);
                                  return data;
                              }));
        zip = *rt::io::readFile(tmp / "s.zip");
        server.addFile("/a/speech_en.zip", zip);
        server.setBehaviour("/a/speech_en.zip", LoopbackServer::Behaviour::throttled(1'500'000));
        server.addFile("/a/broken.zip", zip);
        server.setBehaviour("/a/broken.zip", LoopbackServer::Behaviour::failing(500));
    }
};

}  // namespace

// Compares, at each progress notice, the bytes reported as loaded with the size of assets.zip on
// disk. The difference is what still waits in memory.
TEST(AssetStream, WritesOnlyBatchesOfMoreThanTheThresholdAndUnpacks) {
    StreamPack pack;
    AssetStore app({.manufacturer = "Android"});
    const double total = static_cast<double>(pack.zip.size());
    std::uintmax_t lastSize = 0;
    int writesDuringTransfer = 0;
    bool heldTooMuch = false, wroteTooLittle = false;
    app.hear({zz::ApplicationFacade::ASSET_DOWNLOAD_PROGRESS_INF}, [&](const rt::Notification& n) {
        std::error_code ec;
        auto size = std::filesystem::file_size(app.file("assets.zip"), ec);
        // Works back from percent to bytes: 37 percent of 800000 is 296000. A percentage rounded
        // to a whole number is off by up to half a percent, 4000 bytes here, and the allowance of
        // 0.006 gives 4800.
        double loaded = n.body().number() / 100.0 * total;
        if (loaded - static_cast<double>(size) > zz::AssetDownloadProxy::WRITE_THRESHOLD_BYTES + total * 0.006)
            heldTooMuch = true;
        // Notices may come without a write between them, so only a changed size counts, and its
        // step must exceed the threshold.
        if (size != lastSize) {
            ++writesDuringTransfer;
            if (size - lastSize <= zz::AssetDownloadProxy::WRITE_THRESHOLD_BYTES) wroteTooLittle = true;
        }
        lastSize = size;
    });
    app.assets().loadAndExtractAssets(pack.server.url("/a/speech_en.zip"));
    // Shows which road was taken: with Android as manufacturer the app holds a stream and no
    // download task.
    EXPECT_TRUE(app.assets().holdsStream());
    EXPECT_FALSE(app.assets().holdsTask());
    ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_COMPLETED_INF"));
    EXPECT_FALSE(heldTooMuch) << "more than the threshold waited in memory";
    EXPECT_FALSE(wroteTooLittle) << "a write of the threshold or less happened during the transfer";
    // A single write would mean that the archive was collected whole and not written in batches.
    EXPECT_GE(writesDuringTransfer, 2);
    EXPECT_EQ(testsupport::listFiles(app.file("assets/assets_en/speech")).size(), testsupport::speechRecordings("en").size());
    EXPECT_FALSE(rt::io::exists(app.file("assets.zip")));
    EXPECT_FALSE(app.assets().holdsStream());
}

// Each block starts a fresh app, so neither log nor files carry over from one case to the next.
TEST(AssetStream, FailureAndCancelEndTheStream) {
    StreamPack pack;
    {
        AssetStore app({.manufacturer = "Android"});
        app.assets().loadAndExtractAssets(pack.server.url("/a/broken.zip"));
        ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_ERROR_INF"));
        auto errors = app.sent({"ASSET_DOWNLOAD_ERROR_INF"});
        // The message must carry both the prefix and the server's status, so that the cause can be
        // read from it.
        EXPECT_NE(errors[0].find("IO error: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("500"), std::string::npos) << errors[0];
        EXPECT_FALSE(rt::io::exists(app.file("assets.zip")));
    }
    {
        AssetStore app({.manufacturer = "Android"});
        app.assets().loadAndExtractAssets(pack.server.url("/a/speech_en.zip"));
        ASSERT_TRUE(app.advanceUntilSent("ASSET_DOWNLOAD_PROGRESS_INF"));
        // Leaving the foreground must not stop a running stream, so the app asks to be kept
        // running. Cancelling has to withdraw that request along with the stream.
        app.assets().handleAppDeactivation();
        EXPECT_TRUE(app.assets().keepsRunningInBackground());
        app.assets().cancelAssetLoading();
        EXPECT_FALSE(app.assets().keepsRunningInBackground());
        EXPECT_FALSE(app.assets().holdsStream());
        // Time passes so that a late event of the cancelled stream would still reach the log.
        app.run.advance(3000);
        EXPECT_FALSE(app.sentOne("ASSET_DOWNLOAD_ERROR_INF"));
        EXPECT_FALSE(app.sentOne("ASSET_DOWNLOAD_COMPLETED_INF"));
        EXPECT_FALSE(rt::io::exists(app.file("assets.zip")));
    }
    {
        // Elsewhere the service carries on in the background by itself.
        AssetStore app;
        // With the default setup the same deactivation asks for nothing.
        app.assets().loadAndExtractAssets(pack.server.url("/a/speech_en.zip"));
        app.assets().handleAppDeactivation();
        EXPECT_FALSE(app.assets().keepsRunningInBackground());
        app.assets().cancelAssetLoading();
    }
}
