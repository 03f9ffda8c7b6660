/*
 * Runs real loads between a loopback server and a temporary folder, with the test thread pumping
 * the HttpClient that the transfer was built on. A test creates a task, attaches a Recorder,
 * resumes the task and polls until the Recorder has heard an end. It then compares the reports,
 * the file on disk and the requests the server saw.
 */
#include "model/FallbackTransfer.h"

#include <gtest/gtest.h>

#include "runtime/io/Files.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/ZipFixtures.h"

using namespace std::chrono_literals;
using testsupport::LoopbackServer;

namespace {

// Flattens both listener interfaces into one ordered list, so a test can compare a whole sequence
// at once. Consecutive progress calls collapse into one entry, because their number depends on how
// the bytes arrive: three progress calls and a completion give {"progress", "complete"}. The
// figures of each call stay in written and totals.
struct Recorder : zz::DownloadTaskListener, zz::TransferSessionListener {
    std::vector<std::string> reports;
    std::vector<std::optional<std::uint64_t>> totals;
    std::vector<std::uint64_t> written;
    void onTaskProgress(std::uint64_t w, std::optional<std::uint64_t> total) override {
        if (reports.empty() || reports.back() != "progress") reports.push_back("progress");
        written.push_back(w);
        totals.push_back(total);
    }
    void onTaskComplete() override { reports.push_back("complete"); }
    void onTaskError(const std::string& text) override { reports.push_back("error: " + text); }
    void onSessionInitialized(const std::string& id, const std::vector<std::shared_ptr<zz::DownloadTask>>& tasks) override {
        reports.push_back("session " + id + " tasks " + std::to_string(tasks.size()));
    }
    void onTransferInfo(const std::string& tag, const std::string&) override { reports.push_back("info " + tag); }
    // Looks at the last report only, so a Recorder that already ends in "complete" counts as ended
    // before a further load has reported anything.
    bool ended() const {
        return !reports.empty() && (reports.back() == "complete" || reports.back().rfind("error", 0) == 0);
    }
};

// An error ends the wait just as a completion does, so callers still have to check which one came
// last.
bool run(rt::HttpClient& http, Recorder& r) {
    return testsupport::pumpUntil([&] { http.poll(); }, [&] { return r.ended(); }, [&] { http.waitForEvents(20ms); });
}

std::string archiveBytes(size_t n) {
    std::string s(n, '\0');
    // The cast keeps the low 8 bits. i * 7 alone would repeat every 256 bytes; i / 251 breaks
    // that: byte 0 is 0, while byte 256 is 1792 + 1, which leaves 1. A misplaced block therefore
    // shows up in the comparison.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
    return s;
}

}  // namespace

TEST(FallbackTransfer, SessionsAreReportedInitializedWithNoRunningTasks) {
    rt::HttpClient http;
    zz::FallbackTransfer transfer(http);
    Recorder r;
    transfer.addSessionListener(&r);
    EXPECT_FALSE(transfer.isSessionInitialized("app.id"));
    transfer.initializeSession("app.id");
    EXPECT_TRUE(transfer.isSessionInitialized("app.id"));
    EXPECT_FALSE(transfer.isSessionInitialized("other"));
    // Initializing a known session again is not swallowed: both reports come a second time.
    transfer.initializeSession("app.id");
    EXPECT_EQ(r.reports, (std::vector<std::string>{"session app.id tasks 0", "info support",
                                                   "session app.id tasks 0", "info support"}));
    // Counts calls rather than distinct ids, as "app.id" is listed twice.
    EXPECT_EQ(transfer.initializedSessions().size(), 2u);
}

TEST(FallbackTransfer, TasksAreIndependentAndLoadOnlyWhenResumed) {
    LoopbackServer server;
    const std::string data = archiveBytes(700000);
    server.addFile("/assets/speech_en.zip", data);
    testsupport::TempFolder tmp;
    rt::HttpClient http;
    zz::FallbackTransfer transfer(http);
    // The doubled slash must survive in remoteURL(), yet the load has to reach the file registered
    // under the single-slash path.
    auto url = server.url("/assets//speech_en.zip");
    auto path = (tmp / "assets.zip").string();
    auto a = transfer.createDownloadTask("s", url, path);
    auto b = transfer.createDownloadTask("s", url, path);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->remoteURL(), url);
    EXPECT_EQ(a->localPath(), path);
    EXPECT_EQ(a->sessionID(), "s");
    // Gives a load started too early the time to reach the server, so that the empty request list
    // means something.
    std::this_thread::sleep_for(50ms);
    http.poll();
    EXPECT_TRUE(server.requests().empty());

    Recorder r;
    a->setListener(&r);
    a->resume();
    a->resume();  // a running load goes on
    ASSERT_TRUE(run(http, r));
    EXPECT_EQ(r.reports, (std::vector<std::string>{"progress", "complete"}));
    EXPECT_EQ(r.written.back(), data.size());
    // An empty optional would compare unequal, so the total must be known by the last progress
    // call.
    EXPECT_EQ(r.totals.back(), data.size());
    EXPECT_EQ(rt::io::readFile(path).value_or(""), data);
    auto requests = server.requests();
    // One request covers both claims: the second resume() started nothing, and b, never resumed,
    // stayed idle.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers["cache-control"], "no-cache");
}

TEST(FallbackTransfer, AFailedLoadReportsItsTextAndLeavesTheTargetUntouched) {
    LoopbackServer server;
    server.addFile("/dropped.zip", archiveBytes(400000));
    server.setBehaviour("/dropped.zip", LoopbackServer::Behaviour::dropping(100000));
    server.setBehaviour("/broken.zip", LoopbackServer::Behaviour::failing(500));
    server.addFile("/fine.zip", "fine");
    testsupport::TempFolder tmp;
    // A plain file where the last case needs a folder, so that load fails on the local side
    // although the server has the file.
    rt::io::writeFileAtomically(tmp / "blocker", "x");
    struct Case {
        std::string url;
        std::string path;
        const char* words;
    } cases[] = {
        {server.url("/missing.zip"), (tmp / "assets.zip").string(), "404"},
        {server.url("/broken.zip"), (tmp / "assets.zip").string(), "500"},
        {server.url("/dropped.zip"), (tmp / "assets.zip").string(), "transfer closed"},
        {server.url("/fine.zip"), (tmp / "blocker/assets.zip").string(), "cannot"},
    };
    rt::HttpClient http;
    zz::FallbackTransfer transfer(http);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Written anew for each case, so every round starts from the same earlier content.
        rt::io::writeFileAtomically(tmp / "assets.zip", "earlier");
        auto task = transfer.createDownloadTask("s", c.url, c.path);
        Recorder r;
        task->setListener(&r);
        task->resume();
        ASSERT_TRUE(run(http, r));
        ASSERT_EQ(r.reports.back().rfind("error: ", 0), 0u) << r.reports.back();
        EXPECT_NE(r.reports.back().find(c.words), std::string::npos) << r.reports.back();
        EXPECT_EQ(rt::io::readFile(tmp / "assets.zip").value_or(""), "earlier");
    }
}

TEST(FallbackTransfer, CancelIsSilentAndResumeStartsAgain) {
    LoopbackServer server;
    const std::string data = archiveBytes(600000);
    server.addFile("/a.zip", data);
    // Slows the load so that it is still running when the first progress report triggers the
    // cancel.
    server.setBehaviour("/a.zip", LoopbackServer::Behaviour::throttled(2000000));
    testsupport::TempFolder tmp;
    rt::HttpClient http;
    zz::FallbackTransfer transfer(http);
    auto task = transfer.createDownloadTask("s", server.url("/a.zip"), (tmp / "assets.zip").string());
    Recorder r;
    task->setListener(&r);
    task->resume();
    ASSERT_TRUE(testsupport::pumpUntil([&] { http.poll(); }, [&] { return !r.reports.empty(); },
                                       [&] { http.waitForEvents(20ms); }));
    task->cancel();
    // Leaves time for late events to queue up; the poll after it would deliver them to the
    // Recorder.
    std::this_thread::sleep_for(100ms);
    http.poll();
    EXPECT_EQ(r.reports, std::vector<std::string>{"progress"});
    EXPECT_FALSE(rt::io::exists(tmp / "assets.zip"));

    server.setBehaviour("/a.zip", {});
    task->resume();
    ASSERT_TRUE(run(http, r));
    EXPECT_EQ(r.reports.back(), "complete");
    EXPECT_EQ(rt::io::readFile(tmp / "assets.zip").value_or(""), data);
    // The cancelled load and the resumed one each made a request, and the file still matches the
    // data from its first byte.
    EXPECT_EQ(server.requests().size(), 2u);
}
