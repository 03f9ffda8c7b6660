/*
 * Runs an HTTP client against a loopback server, plus a few URLs that need no server or find none.
 * A test gives the server its paths and behaviours, starts requests with get, then alternates poll
 * and waitForEvents until a result arrives. The handlers write into an Outcome that the test
 * inspects afterwards. They hold it by reference, so it must outlive the time in which they can
 * still run. The certificate test uses a TLS server in a child process instead.
 */
#include "runtime/net/HttpClient.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "runtime/io/Files.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/ZipFixtures.h"

using namespace std::chrono_literals;
using testsupport::LoopbackServer;

namespace {

// Each byte depends on its index, so lost, repeated or swapped chunks show up in a comparison.
// Index 7 gives 917 + 1 = 918, which masks to 150. The i / 7 term stretches the repeat from 256
// bytes to 896.
std::string patterned(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    return s;
}

// Everything one request handed to its handlers.
struct Outcome {
    std::vector<rt::HttpProgress> progress;
    std::string streamed;
    // Empty until the final handler has run, which is how run knows that the request has ended.
    std::optional<rt::HttpResult> result;
    bool offThread = false;
};

// The thread that calls this counts as the right one for the handlers, so call it on the thread
// that polls.
rt::HttpHandlers record(Outcome& o) {
    auto main = std::this_thread::get_id();
    // The |= keeps an earlier true, so a single call from another thread is still visible at the
    // end.
    auto check = [&o, main] { o.offThread |= std::this_thread::get_id() != main; };
    return {
        [&o, check](const rt::HttpProgress& p) { check(); o.progress.push_back(p); },
        [&o, check](std::string_view c) { check(); o.streamed.append(c); },
        [&o, check](rt::HttpResult& r) { check(); o.result = std::move(r); },
    };
}

// Returns false if no result came within the limit. The request stays active then, so a later call
// with the same Outcome can pick it up again.
bool run(rt::HttpClient& http, Outcome& o, std::chrono::milliseconds limit = 10000ms) {
    return testsupport::pumpUntil([&] { http.poll(); }, [&] { return o.result.has_value(); },
                                  [&] { http.waitForEvents(20ms); }, limit);
}

}  // namespace

TEST(HttpClient, EachModeDeliversTheWholeBodyWithRisingProgress) {
    LoopbackServer server;
    // 3145745 bytes: the odd 17 make the body end in a partial block, which a reader of full
    // blocks would lose.
    const std::string data = patterned(3 * 1024 * 1024 + 17);
    server.addFile("/files/archive.zip", data);
    // Slowing the transfer leaves room for the two or more progress reports demanded below.
    server.setBehaviour("/files/archive.zip", LoopbackServer::Behaviour::throttled(40 * 1024 * 1024));
    for (auto mode : {rt::HttpMode::Bytes, rt::HttpMode::Stream, rt::HttpMode::WholeUncached}) {
        SCOPED_TRACE(static_cast<int>(mode));
        rt::HttpClient http;
        Outcome o;
        // The double slash is deliberate: the server finds the file stored under a single slash,
        // and the target it logs must still have both. The limit of 8388608 bytes leaves room for
        // the body.
        http.get(server.url("/files//archive.zip"), mode, record(o), {.maxBodyBytes = 8u << 20});
        ASSERT_TRUE(run(http, o));
        ASSERT_TRUE(o.result->ok) << o.result->error;
        EXPECT_EQ(o.result->status, 200);
        // Stream hands the content to the chunk handler and leaves the body empty; the other two
        // modes do the reverse.
        EXPECT_EQ(mode == rt::HttpMode::Stream ? o.streamed : o.result->body, data);
        EXPECT_TRUE(mode == rt::HttpMode::Stream ? o.result->body.empty() : o.streamed.empty());
        ASSERT_GE(o.progress.size(), 2u);
        // Strictly greater, so a report that repeats the previous count fails too.
        for (size_t i = 1; i < o.progress.size(); ++i) EXPECT_GT(o.progress[i].loaded, o.progress[i - 1].loaded);
        EXPECT_EQ(o.progress.back().loaded, data.size());
        EXPECT_EQ(o.progress.back().total, data.size());
        EXPECT_FALSE(o.offThread);
        EXPECT_EQ(http.activeCount(), 0u);
    }
    auto requests = server.requests();
    // One request for each mode in loop order: index 0 is Bytes and index 2 is WholeUncached, the
    // one that must ask caches to stand aside.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/files//archive.zip");
    EXPECT_EQ(requests[0].headers.count("cache-control"), 0u);
    EXPECT_EQ(requests[2].headers["cache-control"], "no-cache");
    EXPECT_EQ(requests[2].headers["pragma"], "no-cache");
}

TEST(HttpClient, HandlersRunOnlyInsidePoll) {
    LoopbackServer server;
    server.addFile("/small", "hello");
    rt::HttpClient http;
    Outcome o;
    http.get(server.url("/small"), rt::HttpMode::Bytes, record(o));
    auto until = std::chrono::steady_clock::now() + 2s;
    // Waits without polling. If waitForEvents or another thread ran the handlers, the result would
    // be set before the poll below.
    while (std::chrono::steady_clock::now() < until && !http.waitForEvents(10ms)) {}
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(o.result);
    EXPECT_TRUE(o.progress.empty());
    // One poll has to deliver everything that has gathered, the result included.
    http.poll();
    ASSERT_TRUE(o.result);
    EXPECT_EQ(o.result->body, "hello");
}

TEST(HttpClient, FailuresAreReportedWithStatusAndTextAndNoContent) {
    LoopbackServer server;
    const std::string data = patterned(200000);
    server.addFile("/data", data);
    server.setBehaviour("/broken", LoopbackServer::Behaviour::failing(500));
    server.setBehaviour("/gone", LoopbackServer::Behaviour::failing(404));
    // The connection is lost partway through a good answer. The result then has status 200 and ok
    // false, so status alone does not prove success.
    server.setBehaviour("/data-dropped", LoopbackServer::Behaviour::dropping(50000));
    server.addFile("/data-dropped", data);
    // A status of 0 means that no HTTP answer arrived: the file is absent, the scheme is refused
    // or the connection fails.
    struct Case {
        std::string url;
        long status;
    } cases[] = {
        {server.url("/missing"), 404},
        {server.url("/gone"), 404},
        {server.url("/broken"), 500},
        {server.url("/data-dropped"), 200},
        {"file:///nonexistent/zz/downloadinfo_v3.xml", 0},
        {"ftp://127.0.0.1/x", 0},
        {"http://127.0.0.1:1/x", 0},  // nobody listens there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        for (auto mode : {rt::HttpMode::Bytes, rt::HttpMode::Stream}) {
            rt::HttpClient http;
            Outcome o;
            http.get(c.url, mode, record(o));
            ASSERT_TRUE(run(http, o));
            EXPECT_FALSE(o.result->ok);
            EXPECT_EQ(o.result->status, c.status);
            EXPECT_FALSE(o.result->error.empty());
            EXPECT_TRUE(o.result->body.empty());
            // The dropped transfer is left out here, because part of its real content may have
            // reached the handlers before the loss.
            if (c.status >= 400) {
                EXPECT_TRUE(o.progress.empty()) << "an error page counted as content";
                EXPECT_TRUE(o.streamed.empty());
                EXPECT_NE(o.result->error.find(std::to_string(c.status)), std::string::npos) << o.result->error;
            }
        }
    }
}

// Whatever a server answers, the request ends with an error and nothing is reserved or kept beyond
// the request's limit: a huge announced size, a body without end, a stall, a flood of an error page.
TEST(HttpClient, HostileAnswersEndInAnErrorWithinTheLimits) {
    LoopbackServer server;
    const std::string data = patterned(100000);
    for (const char* path : {"/huge", "/endless", "/stall", "/silent", "/floodpage", "/small"}) server.addFile(path, data);
    // Announces 4611686018427387904 bytes while the file has 100000, so the announced size alone
    // must end the request.
    server.setBehaviour("/huge", LoopbackServer::Behaviour::announcing(1ull << 62));
    server.setBehaviour("/endless", LoopbackServer::Behaviour::endlessBody());
    server.setBehaviour("/stall", LoopbackServer::Behaviour::stalling(1000));
    auto flood = LoopbackServer::Behaviour::endlessBody();
    // The error has to name the status 503 and not the size limit, although the error page never
    // ends.
    flood.status = 503;
    server.setBehaviour("/floodpage", flood);
    struct Case {
        const char* path;
        rt::HttpMode mode;
        // A piece of the expected error text, which shows which rule ended the request.
        const char* words;
    } cases[] = {
        {"/huge", rt::HttpMode::Bytes, "larger than"},
        {"/huge", rt::HttpMode::WholeUncached, "larger than"},
        {"/huge", rt::HttpMode::Stream, "larger than"},
        {"/endless", rt::HttpMode::Bytes, "larger than"},
        {"/endless", rt::HttpMode::Stream, "larger than"},
        {"/stall", rt::HttpMode::Bytes, "second"},
        {"/floodpage", rt::HttpMode::Bytes, "503"},
        {"/small", rt::HttpMode::Bytes, "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " mode " + std::to_string(static_cast<int>(c.mode)));
        rt::HttpClient http;
        Outcome o;
        // The 50000 bytes hold for Stream, WholeUncached and /small, whose honest 100000 byte
        // answer must then fail. The stall limit of one second keeps the stalled case short.
        rt::HttpOptions options{.maxBodyBytes = 50000, .stallSeconds = 1};
        if (c.mode == rt::HttpMode::Bytes && std::string(c.path) != "/small") options.maxBodyBytes = 0;  // the default
        auto start = std::chrono::steady_clock::now();
        http.get(server.url(c.path), c.mode, record(o), options);
        ASSERT_TRUE(run(http, o, 20000ms));
        EXPECT_FALSE(o.result->ok);
        EXPECT_NE(o.result->error.find(c.words), std::string::npos) << o.result->error;
        EXPECT_TRUE(o.result->body.empty());
        // In Stream mode chunks may have been passed on before the limit was reached, so this is
        // bounded and not expected to be empty.
        EXPECT_LE(o.streamed.size(), rt::kSmallFileLimit);
        // Well under the 20 seconds that run allows, so a request that ends late fails here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
    }
    // A server that takes the request and says nothing fails the same way.
    server.pause();
    rt::HttpClient http;
    Outcome o;
    http.get(server.url("/silent"), rt::HttpMode::Bytes, record(o), {.stallSeconds = 1});
    ASSERT_TRUE(run(http, o, 20000ms));
    // Resumed after the request has ended, so a late answer cannot have shaped the result.
    server.resume();
    EXPECT_FALSE(o.result->ok);
    EXPECT_FALSE(o.result->error.empty());
}

TEST(HttpClient, ABodySavedToAFileStaysOutOfMemory) {
    LoopbackServer server;
    testsupport::TempFolder tmp;
    const std::string data = patterned(2 * 1024 * 1024 + 5);
    server.addFile("/a.zip", data);
    server.addFile("/dropped.zip", data);
    server.setBehaviour("/dropped.zip", LoopbackServer::Behaviour::dropping(100000));
    rt::HttpClient http;
    Outcome o;
    http.get(server.url("/a.zip"), rt::HttpMode::WholeUncached, record(o), {.saveTo = tmp / "a.zip"});
    ASSERT_TRUE(run(http, o));
    ASSERT_TRUE(o.result->ok) << o.result->error;
    EXPECT_TRUE(o.result->body.empty());
    EXPECT_EQ(rt::io::readFile(tmp / "a.zip").value_or(""), data);
    // Progress still counts the bytes that went to disk, although the body stays empty.
    EXPECT_EQ(o.progress.back().loaded, data.size());

    // Both requests share one client and are active together. Polling for the first also serves
    // the second, which may have its result before its own run starts.
    Outcome dropped, unwritable;
    http.get(server.url("/dropped.zip"), rt::HttpMode::WholeUncached, record(dropped), {.saveTo = tmp / "b.zip"});
    // The folder no/such does not exist, and the request must fail instead of creating it.
    http.get(server.url("/a.zip"), rt::HttpMode::WholeUncached, record(unwritable), {.saveTo = tmp / "no/such/c.zip"});
    ASSERT_TRUE(run(http, dropped));
    ASSERT_TRUE(run(http, unwritable));
    EXPECT_FALSE(dropped.result->ok);
    EXPECT_FALSE(unwritable.result->ok);
    EXPECT_NE(unwritable.result->error.find("cannot write"), std::string::npos) << unwritable.result->error;
}

TEST(HttpClient, ResponseWithoutSizeReportsProgressWithoutTotal) {
    LoopbackServer server;
    const std::string data = patterned(300000);
    server.addFile("/nosize", data);
    server.setBehaviour("/nosize", LoopbackServer::Behaviour::throttled(3000000).withoutLength());
    rt::HttpClient http;
    Outcome o;
    http.get(server.url("/nosize"), rt::HttpMode::WholeUncached, record(o));
    ASSERT_TRUE(run(http, o));
    ASSERT_TRUE(o.result->ok) << o.result->error;
    EXPECT_EQ(o.result->body, data);
    ASSERT_FALSE(o.progress.empty());
    for (const auto& p : o.progress) {
        EXPECT_FALSE(p.total.has_value());
        EXPECT_FALSE(p.fraction().has_value());
    }
    // A total of 0 gives no fraction, as an unknown total does. The extra parentheses keep the
    // comma in the braces from splitting the macro's argument.
    EXPECT_FALSE((rt::HttpProgress{0, 0}.fraction().has_value()));
    EXPECT_DOUBLE_EQ(*(rt::HttpProgress{1, 4}.fraction()), 0.25);
}

TEST(HttpClient, FileUrlsAreReadLikeHttp) {
    testsupport::TempFolder tmp;
    const std::string data = patterned(1000000);
    rt::io::writeFileAtomically(tmp / "pack/a b.zip", data);
    rt::HttpClient http;
    Outcome o;
    // The file on disk has a space in its name and the URL writes it as %20, so the client has to
    // decode the path.
    http.get("file://" + (tmp / "pack/a%20b.zip").string(), rt::HttpMode::WholeUncached, record(o));
    ASSERT_TRUE(run(http, o));
    ASSERT_TRUE(o.result->ok) << o.result->error;
    // A file has no HTTP status, so 0 appears on success here just as it does for a missing file;
    // ok tells them apart.
    EXPECT_EQ(o.result->status, 0);
    EXPECT_EQ(o.result->body, data);
    EXPECT_EQ(o.progress.back().total, data.size());
}

TEST(HttpClient, CancelStopsEveryHandlerAndTheTransfer) {
    LoopbackServer server;
    server.addFile("/slow", patterned(2000000));
    server.setBehaviour("/slow", LoopbackServer::Behaviour::throttled(1000000));
    server.addFile("/other", "other");
    rt::HttpClient http;
    Outcome slow, other;
    auto id = http.get(server.url("/slow"), rt::HttpMode::Stream, record(slow));
    // Waits for the first progress, so that the cancel meets a transfer already under way.
    ASSERT_TRUE(testsupport::pumpUntil([&] { http.poll(); }, [&] { return !slow.progress.empty(); },
                                       [&] { http.waitForEvents(20ms); }));
    http.cancel(id);
    // Cancelling an id a second time must have no effect.
    http.cancel(id);
    size_t seen = slow.progress.size();
    // The client stays usable and the cancelled request stays silent.
    http.get(server.url("/other"), rt::HttpMode::Bytes, record(other));
    ASSERT_TRUE(run(http, other));
    // Gives events still on their way time to arrive, so the next poll would deliver them if the
    // cancel had left any.
    std::this_thread::sleep_for(100ms);
    http.poll();
    EXPECT_EQ(slow.progress.size(), seen);
    EXPECT_FALSE(slow.result);
    EXPECT_EQ(http.activeCount(), 0u);
    // Half of the 2000000 byte body. A transfer that merely went quiet but kept running could pass
    // it.
    EXPECT_LT(server.bodyBytesSent(), 1000000u) << "the cancelled transfer went on";
}

TEST(HttpClient, PausedServerHoldsTheTransferUntilResumed) {
    LoopbackServer server;
    server.addFile("/f", patterned(100000));
    server.pause();
    rt::HttpClient http;
    Outcome o;
    http.get(server.url("/f"), rt::HttpMode::Bytes, record(o));
    // Giving up after 300 ms does not end the request; the second run waits for the same one.
    EXPECT_FALSE(run(http, o, 300ms));
    server.resume();
    ASSERT_TRUE(run(http, o));
    EXPECT_TRUE(o.result->ok);
    EXPECT_EQ(o.result->body.size(), 100000u);
}

TEST(HttpClient, DestroyingTheClientMidTransferIsSafe) {
    LoopbackServer server;
    server.addFile("/slow", patterned(1000000));
    server.setBehaviour("/slow", LoopbackServer::Behaviour::throttled(200000));
    // Declared outside the block so that it outlives the client, whose handlers refer to it during
    // destruction.
    Outcome o;
    {
        rt::HttpClient http;
        http.get(server.url("/slow"), rt::HttpMode::Stream, record(o));
        std::this_thread::sleep_for(50ms);
    }
    // Nothing polled, so destruction itself must not report a result.
    EXPECT_FALSE(o.result);
}

// A TLS server whose certificate no authority signed must be refused, not read.
TEST(HttpClient, RefusesACertificateNoAuthoritySigned) {
    testsupport::TempFolder tmp;
    std::string key = (tmp / "key.pem").string(), cert = (tmp / "cert.pem").string();
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                       "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl is needed for this test";
    // Port 0 lets the system pick a free port. The script prints its process id and that port, and
    // the flush matters because output to a pipe is buffered and fscanf would wait on.
    std::string serve =
        "python3 -c \"import http.server,ssl,os,sys\n"
        "s=http.server.HTTPServer(('127.0.0.1',0),http.server.SimpleHTTPRequestHandler)\n"
        "c=ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER); c.load_cert_chain('" + cert + "','" + key + "')\n"
        "s.socket=c.wrap_socket(s.socket,server_side=True)\n"
        "print(os.getpid(),s.server_address[1],flush=True)\n"
        "s.serve_forever()\" 2>/dev/null";
    FILE* server = ::popen(serve.c_str(), "r");
    ASSERT_NE(server, nullptr);
    int pid = 0, port = 0;
    // Blocks until the script has printed, and by then its socket is listening.
    ASSERT_EQ(std::fscanf(server, "%d %d", &pid, &port), 2);

    rt::HttpClient http;
    Outcome o;
    http.get("https://127.0.0.1:" + std::to_string(port) + "/", rt::HttpMode::Bytes, record(o));
    // The outcome is kept in a variable so that the server is stopped before an assertion can
    // leave the test. It serves forever, and pclose would wait for it without the kill.
    bool ended = run(http, o);
    ::kill(pid, SIGTERM);
    ::pclose(server);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(o.result->ok);
    EXPECT_TRUE(o.result->securityRefusal) << o.result->error;
    EXPECT_NE(o.result->error.find("certificate"), std::string::npos) << o.result->error;
}
