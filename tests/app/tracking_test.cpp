/*
 * Drives the tracking proxy of a model-only app and judges it by two outputs: the "track" lines of
 * the log and the requests that reach a loopback server. The cases climb from no client at all,
 * through a client with no collector, to real delivery and refused delivery. Setup must come
 * before the first event, since an event without a client is dropped. Delivery is asynchronous, so
 * the network cases pump the HTTP client until no request is active before they look at the
 * results.
 */
#include <algorithm>
#include <set>

#include "ModelFixture.h"
#include "runtime/analytics/AnalyticsClient.h"
#include "runtime/net/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

namespace {

using zz::TrackingProxy;
using zztest::Model;
using zztest::ModelSetup;

class Tracking : public zztest::TempFolderTest {};

TEST_F(Tracking, BrowserPlayerSendsNothing) {
    ModelSetup setup;
    setup.player = "PlugIn";
    Model app(dir, setup);
    app.tracking().setupTracking();
    EXPECT_FALSE(app.tracking().hasClient());
    app.tracking().trackEvent(TrackingProxy::TRACKING_EVENT_TYPE_START);
    EXPECT_TRUE(app.log.linesOf("track").empty());
    auto sent = app.log.linesOf("notify");
    // The event still leaves a trace as a debug notification, which shows that the call was
    // reached and that no client was there to take it.
    EXPECT_EQ(sent.back(), "DEBUG_MESSAGE_CMD body=\"TrackingProxy trackEvent start (no client)\"");
}

TEST_F(Tracking, WithoutACollectorEventsOnlyReachTheLog) {
    Model app(dir);
    app.tracking().trackEvent("before_setup");  // goes nowhere: no client yet
    app.tracking().setupTracking();
    app.tracking().trackEvent(TrackingProxy::TRACKING_EVENT_TYPE_START);
    app.tracking().trackEvent(TrackingProxy::TRACKING_EVENT_START_GAME_SCHOOL);
    // Exactly two lines, so the event before setup was not queued and sent later. The closing
    // "local" marks an event that was logged but not posted.
    EXPECT_EQ(app.log.linesOf("track"), (std::vector<std::string>{"app start label= value=0 local",
                                                                  "app game_start_school label= value=0 local"}));
}

// Pulls one query parameter out of a request target.
std::string param(const std::string& target, const std::string& name) {
    // Returns the value still percent-encoded. An empty value gives "", while an absent name gives
    // "<missing>", so a check for an empty label also proves that the label was sent.
    auto q = target.find('?');
    std::string query = q == std::string::npos ? "" : target.substr(q + 1);
    size_t pos = 0;
    // The "=" in the comparison lets pos reach an empty last item. For "a=1&b=" and b, the first
    // pass ends at 3, the second starts at 4, finds "b=" and returns "".
    while (pos <= query.size()) {
        auto end = query.find('&', pos);
        if (end == std::string::npos) end = query.size();
        auto item = query.substr(pos, end - pos);
        // The "=" belongs to the prefix, so asking for "t" does not match "tid=...".
        if (item.rfind(name + "=", 0) == 0) return item.substr(name.size() + 1);
        pos = end + 1;
    }
    return "<missing>";
}

TEST_F(Tracking, PostsEachEventToTheConfiguredCollector) {
    testsupport::LoopbackServer collector;
    collector.addFile("/collect", "");
    rt::HttpClient http;
    Model app(dir);
    app.runtime.http = &http;
    app.device.analyticsUrl = collector.url("/collect");
    app.device.analyticsPropertyId = "ZZ-12345678-1";
    app.tracking().setupTracking();
    for (const auto& action : {TrackingProxy::TRACKING_EVENT_TYPE_START, TrackingProxy::TRACKING_EVENT_SHOW_CERTIFICATE,
                               TrackingProxy::TRACKING_EVENT_SKIP_INTRO_GAME_BUSSTATION})
        app.tracking().trackEvent(action);
    ASSERT_TRUE(testsupport::pumpUntil([&] { http.poll(); }, [&] { return http.activeCount() == 0; },
                                       [&] { http.waitForEvents(std::chrono::milliseconds(50)); }));
    auto requests = collector.requests();
    ASSERT_EQ(requests.size(), 3u);
    std::vector<std::string> actions;
    std::set<std::string> clients;
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.target.substr(0, 9), "/collect?");
        EXPECT_EQ(param(r.target, "tid"), "ZZ-12345678-1");
        EXPECT_EQ(param(r.target, "t"), "event");
        EXPECT_EQ(param(r.target, "ec"), "app");
        EXPECT_EQ(param(r.target, "el"), "");
        EXPECT_EQ(param(r.target, "ev"), "0");
        actions.push_back(param(r.target, "ea"));
        clients.insert(param(r.target, "cid"));
    }
    // Requests may arrive in any order, so the names are sorted before they are compared.
    std::sort(actions.begin(), actions.end());
    EXPECT_EQ(actions, (std::vector<std::string>{"show_certificate", "skip_intro_busstation", "start"}));
    EXPECT_EQ(clients.size(), 1u);  // one run, one anonymous client id
    EXPECT_EQ(app.log.linesOf("track").size(), 3u);
}

TEST_F(Tracking, AFailingCollectorIsLoggedAndHarmless) {
    testsupport::LoopbackServer collector;
    collector.setDefaultBehaviour(testsupport::LoopbackServer::Behaviour::failing(503));
    rt::HttpClient http;
    rt::Log log;
    rt::AnalyticsClient client({collector.url("/collect?x=1"), "ZZ-00000000-0"}, &log, &http);
    // The address already has a query, so the parameters are joined with "&" and not a second "?".
    // The letter ä becomes its two UTF-8 bytes, and the "&" in the label becomes %26 so that it
    // cannot split the query.
    EXPECT_EQ(client.requestUrl("app", "game stop/ä", "a&b", 3).substr(collector.url("/collect").size()),
              "?x=1&v=1&tid=ZZ-00000000-0&cid=" + param(client.requestUrl("app", "", "", 0), "cid") +
                  "&t=event&ec=app&ea=game%20stop%2F%C3%A4&el=a%26b&ev=3");
    client.trackEvent("app", "start");
    ASSERT_TRUE(testsupport::pumpUntil([&] { http.poll(); }, [&] { return http.activeCount() == 0; },
                                       [&] { http.waitForEvents(std::chrono::milliseconds(50)); }));
    auto lines = log.linesOf("track");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "app start label= value=0 sent");
    EXPECT_EQ(lines[1].rfind("delivery of start failed", 0), 0u) << lines[1];
}

}  // namespace
