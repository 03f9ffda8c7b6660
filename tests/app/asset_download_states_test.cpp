// The archive download's reports, timers and held task, driven by a scripted transfer service.
#include <gtest/gtest.h>

#include "AssetStoreFixture.h"
#include "support/SpeechArchive.h"
#include "support/ZipFixtures.h"

using testsupport::ZipEntry;
using zztest::AssetStore;
namespace fs = std::filesystem;

namespace {

// A transfer that moves no bytes: the test calls progress, complete and fail in the place of a
// network, while resume and cancel are merely counted. The listener is checked before each report
// because the app detaches it at the end of an attempt, and a late report must then go nowhere.
struct ScriptedTask : zz::DownloadTask {
    std::string session, url, path;
    int resumes = 0, cancels = 0;
    ScriptedTask(std::string s, std::string u, std::string p) : session(s), url(u), path(p) {}
    const std::string& sessionID() const override { return session; }
    const std::string& remoteURL() const override { return url; }
    const std::string& localPath() const override { return path; }
    void resume() override { ++resumes; }
    void cancel() override { ++cancels; }
    void progress(std::uint64_t n, std::uint64_t total) {
        if (listener_) listener_->onTaskProgress(n, total);
    }
    // Writes the archive before reporting, since the hearer looks for the file at once. With a
    // null pointer it reports completion without a file.
    void complete(const std::string* bytes) {
        if (bytes) rt::io::writeFileAtomically(path, *bytes);
        if (listener_) listener_->onTaskComplete();
    }
    void fail(const std::string& text) {
        if (listener_) listener_->onTaskError(text);
    }
};

// Answers within the call: initializeSession hands over the tasks in `running` before it returns.
// Keeping each created task in `created` lets a test drive and inspect it after the app has let go
// of it.
struct ScriptedService : zz::BackgroundTransferService {
    std::vector<std::string> sessions;
    std::vector<std::shared_ptr<zz::DownloadTask>> running;  // handed back at initialization
    std::vector<std::shared_ptr<ScriptedTask>> created;
    void initializeSession(const std::string& id) override {
        // Noted before the report, so that a hearer asking isSessionInitialized from inside the
        // callback already gets true.
        sessions.push_back(id);
        reportSessionInitialized(id, running);
    }
    bool isSessionInitialized(const std::string& id) const override {
        return std::find(sessions.begin(), sessions.end(), id) != sessions.end();
    }
    std::shared_ptr<zz::DownloadTask> createDownloadTask(const std::string& s, const std::string& u,
                                                         const std::string& p) override {
        created.push_back(std::make_shared<ScriptedTask>(s, u, p));
        return created.back();
    }
};

struct Scripted {
    AssetStore app;
    // Owned by the assets proxy after the move in the constructor; usable as long as the app keeps
    // that service.
    ScriptedService* service;
    std::string zip;
    Scripted() {
        auto owned = std::make_unique<ScriptedService>();
        service = owned.get();
        app.assets().setTransferService(std::move(owned));
        testsupport::TempFolder tmp;
        // Twelve megabytes to unpack, so that unpacking lasts a while.
        const size_t each = 12'000'000 / testsupport::speechRecordings("en").size();
        // Each entry is one letter repeated, not real audio: entry 0 is all 'a', entry 27 all 'b'.
        // Only names, number and size matter to these tests.
        testsupport::writeZip(tmp / "a.zip", testsupport::speechArchiveEntries("en", [each](size_t i) {
                                  return std::string(each, static_cast<char>('a' + i % 26));
                              }));
        // Held as bytes because the temporary folder goes out of scope with the constructor.
        zip = *rt::io::readFile(tmp / "a.zip");
    }
    ScriptedTask& start() {
        app.assets().loadAndExtractAssets("https://assets.example/a//speech_en.zip");
        // Needs a task created by the service. When running tasks are handed over none is created
        // and back() would have nothing to return, so the adoption test makes the call itself.
        return *service->created.back();
    }
    std::vector<std::string> lines(const std::string& name) { return app.sent({name}); }
    // App time at which a notification was first sent, from the run log.
    double timeOf(const std::string& prefix) {
        // In "2100 notify NAME body=1" the first space is at 4, the comparison starts at 5 and
        // covers the 7 characters of "notify " plus the prefix, and the result is 2100. With no
        // match the result is -1, which lies before any expected time.
        for (const auto& line : app.run.log().lines()) {
            auto sp = line.find(' ');
            if (line.compare(sp + 1, 7 + prefix.size(), "notify " + prefix) == 0) return std::stod(line.substr(0, sp));
        }
        return -1;
    }
    bool debugSaid(const std::string& words) {
        for (const auto& l : app.sent({"DEBUG_MESSAGE_CMD"}))
            if (l.find(words) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST(AssetDownloadStates, FirstDownloadInitializesTheSessionAndCreatesOneTask) {
    Scripted s;
    auto& task = s.start();
    EXPECT_EQ(s.service->sessions, std::vector<std::string>{zz::AssetDownloadProxy::IOS_DOWNLOAD_SESSION_ID});
    ASSERT_EQ(s.service->created.size(), 1u);
    EXPECT_EQ(task.url, "https://assets.example/a//speech_en.zip");
    EXPECT_EQ(fs::path(task.path), s.app.file("assets.zip"));
    EXPECT_EQ(task.resumes, 1);
    // 250 of 1000 is reported as 25. A total of 0 means an unknown size, so the next report goes
    // out without a percentage instead of dividing by it.
    task.progress(250, 1000);
    task.progress(1000, 0);
    EXPECT_EQ(s.lines("ASSET_DOWNLOAD_PROGRESS_INF"),
              (std::vector<std::string>{"ASSET_DOWNLOAD_PROGRESS_INF body=25", "ASSET_DOWNLOAD_PROGRESS_INF"}));
    EXPECT_TRUE(s.app.assets().transferRunning());
}

TEST(AssetDownloadStates, RunningTasksOfTheSessionAreAdoptedAndTheLastStaysHeld) {
    Scripted s;
    auto a = std::make_shared<ScriptedTask>(zz::AssetDownloadProxy::IOS_DOWNLOAD_SESSION_ID, "https://x//old.zip", "p");
    auto b = std::make_shared<ScriptedTask>(zz::AssetDownloadProxy::IOS_DOWNLOAD_SESSION_ID, "https://x//older.zip", "p");
    // The tasks carry other URLs than the one asked for below, and are still taken over in place
    // of a new download.
    s.service->running = {a, b};
    s.app.assets().loadAndExtractAssets("https://assets.example/a//speech_en.zip");
    EXPECT_TRUE(s.service->created.empty());
    EXPECT_EQ(a->resumes, 1);
    EXPECT_EQ(b->resumes, 1);
    b->progress(1, 2);
    a->progress(1, 4);  // still listened to: detaching happens only at the common end
    EXPECT_EQ(s.lines("ASSET_DOWNLOAD_PROGRESS_INF").size(), 2u);
    s.app.assets().cancelAssetLoading();
    // The cancel reaches the held task, the last one handed over, and takes the listener off it.
    EXPECT_EQ(b->cancels, 1);
    EXPECT_EQ(b->listener(), nullptr);
}

TEST(AssetDownloadStates, AFailureIsReportedAfterTheGraceUnlessProgressFollows) {
    {
        Scripted s;
        auto& task = s.start();
        s.app.run.advance(100);
        task.progress(10, 100);
        task.fail("connection reset");
        const double failedAt = s.app.run.nowMs();
        bool stateAtError = false;
        // Looks at the files while the error is being sent, which is the one moment that shows
        // whether the clean-up and the saved language came before it.
        s.app.hear({zz::ApplicationFacade::ASSET_DOWNLOAD_ERROR_INF}, [&](const rt::Notification&) {
            auto settings = rt::io::readFile(s.app.file("data.xml")).value_or("");
            stateAtError = !rt::io::exists(s.app.file("assets.zip")) &&
                           settings.find("<assetslanguage>en</assetslanguage>") != std::string::npos;
        });
        // Written after the failure, so its absence at the error proves that the common end
        // deleted it.
        s.app.put("assets.zip", "partial");
        // One millisecond short of the 2000 ms grace. The following step overshoots to 2099, yet
        // the log must show the error at exactly 2000 after the failure.
        s.app.run.advance(1999);
        EXPECT_TRUE(s.lines("ASSET_DOWNLOAD_ERROR_INF").empty());
        s.app.run.advance(100);
        EXPECT_EQ(s.lines("ASSET_DOWNLOAD_ERROR_INF"),
                  std::vector<std::string>{"ASSET_DOWNLOAD_ERROR_INF body=\"Download task error: connection reset\""});
        EXPECT_DOUBLE_EQ(s.timeOf("ASSET_DOWNLOAD_ERROR_INF"), failedAt + 2000);
        EXPECT_TRUE(stateAtError) << "the common end runs before the error is sent";
        EXPECT_FALSE(s.app.assets().holdsTask());
    }
    {
        Scripted s;
        auto& task = s.start();
        task.fail("timeout");
        s.app.run.advance(1000);
        task.progress(50, 100);
        // Now 2500 ms after the failure, so the grace would have run out had the progress at 1000
        // ms not ended it.
        s.app.run.advance(1500);
        EXPECT_TRUE(s.lines("ASSET_DOWNLOAD_ERROR_INF").empty());
        EXPECT_TRUE(s.debugSaid("recovered"));
        task.complete(&s.zip);
        ASSERT_TRUE(s.app.advanceUntilSent("ASSET_DOWNLOAD_COMPLETED_INF"));
        EXPECT_TRUE(s.app.assets().checkSpeechAssetsAvailableForCurrentLanguage());
    }
}

TEST(AssetDownloadStates, UnpackingStartsOneSecondAfterCompletion) {
    Scripted s;
    auto& task = s.start();
    s.app.run.advance(100);
    task.progress(100, 100);
    task.complete(&s.zip);
    const double doneAt = s.app.run.nowMs();
    ASSERT_TRUE(s.app.advanceUntilSent("ASSET_DOWNLOAD_COMPLETED_INF"));
    // Takes the first progress line. If none had been logged, timeOf would give -1 and the check
    // would fail.
    EXPECT_GE(s.timeOf("ASSET_EXTRACTION_PROGRESS_INF"), doneAt + 1000);
    auto percents = s.lines("ASSET_EXTRACTION_PROGRESS_INF");
    EXPECT_EQ(percents.back(), "ASSET_EXTRACTION_PROGRESS_INF body=100");
    EXPECT_EQ(testsupport::listFiles(s.app.file("assets/assets_en/speech")).size(), testsupport::speechRecordings("en").size());
}

TEST(AssetDownloadStates, AMissingArchiveKeepsTheTaskAndARetryResumesIt) {
    Scripted s;
    auto& task = s.start();
    task.complete(nullptr);
    // No time is advanced before this check: a missing file is reported at once, without the grace
    // given to a failed transfer.
    EXPECT_EQ(s.lines("ASSET_DOWNLOAD_ERROR_INF"),
              std::vector<std::string>{"ASSET_DOWNLOAD_ERROR_INF body=\"file is not available\""});
    EXPECT_TRUE(s.app.assets().holdsTask());
    // The file test comes first because readFile's result is dereferenced without a check.
    EXPECT_FALSE(rt::io::exists(s.app.file("data.xml")) &&
                 rt::io::readFile(s.app.file("data.xml"))->find("<assetslanguage>en") != std::string::npos)
        << "the common end does not run";
    s.app.assets().loadAndExtractAssets("https://assets.example/a//speech_en.zip");
    // The retry resumes the held task: no second task and no second session, just a second resume.
    EXPECT_EQ(s.service->created.size(), 1u);
    EXPECT_EQ(s.service->sessions.size(), 1u);
    EXPECT_EQ(task.resumes, 2);
    task.complete(&s.zip);
    EXPECT_TRUE(s.app.advanceUntilSent("ASSET_DOWNLOAD_COMPLETED_INF"));
}

// Each case acts 500 ms after starting a timer, before the 2000 ms grace or the 1000 ms wait is
// over. In the retry case the old timer would otherwise fall due in the middle of the new attempt
// and report an error for it.
TEST(AssetDownloadStates, TimersBelongToOneAttempt) {
    struct Case {
        const char* what;
        std::function<void(Scripted&, ScriptedTask&)> act;
    } cases[] = {
        {"cancel during the failure grace",
         [](Scripted& s, ScriptedTask& t) {
             t.fail("reset");
             s.app.run.advance(500);
             s.app.assets().cancelAssetLoading();
         }},
        {"retry during the failure grace",
         [](Scripted& s, ScriptedTask& t) {
             t.fail("reset");
             s.app.run.advance(500);
             s.app.assets().loadAndExtractAssets("https://assets.example/a//speech_en.zip");
         }},
        {"cancel while waiting to unpack",
         [](Scripted& s, ScriptedTask& t) {
             t.complete(&s.zip);
             s.app.run.advance(500);
             s.app.assets().cancelAssetLoading();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scripted s;
        c.act(s, s.start());
        // Far beyond both delays, so a timer that was left running would have fired by now.
        s.app.run.advance(5000);
        EXPECT_TRUE(s.lines("ASSET_DOWNLOAD_ERROR_INF").empty());
        EXPECT_TRUE(s.lines("ASSET_EXTRACTION_PROGRESS_INF").empty());
        EXPECT_FALSE(s.debugSaid("unpacking started"));
        EXPECT_FALSE(rt::io::exists(s.app.file("assets/assets_en/speech")));
    }
}

TEST(AssetDownloadStates, CancelDuringUnpackingLeavesNoPartialFolder) {
    Scripted s;
    // A video already in the language's folder, to show that the cancel removes the unpacked
    // speech and not its neighbours.
    s.app.put("assets/assets_en/intro/Level1.mp4");
    auto& task = s.start();
    task.complete(&s.zip);
    // The first progress report proves that unpacking is under way; the large archive keeps it
    // from finishing before the cancel.
    ASSERT_TRUE(s.app.advanceUntilSent("ASSET_EXTRACTION_PROGRESS_INF"));
    s.app.assets().cancelAssetLoading();
    EXPECT_FALSE(s.app.assets().unpacking());
    // Gives a late completion or error from the stopped unpacking time to turn up.
    s.app.run.advance(2000);
    EXPECT_FALSE(s.app.sentOne("ASSET_DOWNLOAD_COMPLETED_INF"));
    EXPECT_TRUE(s.lines("ASSET_DOWNLOAD_ERROR_INF").empty());
    // The full listing also rules out a leftover archive or temporary file. data.xml is there
    // because a cancel runs the common end, which saves the language.
    EXPECT_EQ(testsupport::listFiles(s.app.device()),
              (std::vector<std::string>{"assets/assets_en/intro/Level1.mp4", "data.xml"}));
    auto settings = rt::io::readFile(s.app.file("data.xml")).value_or("");
    EXPECT_NE(settings.find("<assetslanguage>en</assetslanguage>"), std::string::npos);
}
