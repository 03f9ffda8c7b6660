// The native two-button alert: shown after the caller returns, answered by the headless script.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/animation/FrameClock.h"
#include "runtime/device/Alerts.h"
#include "runtime/host/Log.h"

namespace {

struct Rig {
    explicit Rig(const std::string& script) : alerts(rt::openScriptedAlerts(log, clock, script)) {
        log.setTimeSource([this] { return clock.nowMs(); });
    }
    void frameAt(double ms) {
        clock.beginFrame(ms);
        alerts->poll();
    }
    rt::Log log;
    rt::FrameClock clock;
    std::unique_ptr<rt::Alerts> alerts;
    std::vector<std::string> answers;
    rt::Alerts::Request request(const std::string& title) {
        return {title, "Text", "Retry", "Cancel", [this, title] { answers.push_back(title + ":1"); },
                [this, title] { answers.push_back(title + ":2"); }};
    }
};

TEST(Alerts, ShowNeverAnswersInsideTheCallerOnlyOnTheNextPoll) {
    Rig rig("2\n1\n");
    rig.alerts->show(rig.request("a"));
    rig.alerts->show(rig.request("b"));
    EXPECT_TRUE(rig.answers.empty());
    EXPECT_EQ(rig.alerts->pending(), 2u);
    rig.frameAt(33);
    EXPECT_EQ(rig.answers, (std::vector<std::string>{"a:2", "b:1"}));
    EXPECT_EQ(rig.alerts->pending(), 0u);
    auto lines = rig.log.linesOf("alert");
    EXPECT_EQ(lines.front(), "queued \"a\" [Retry|Cancel]");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "answered 2 Cancel"), lines.end());
}

TEST(Alerts, ADelayedAnswerKeepsTheAlertOpenAndLaterOnesWait) {
    Rig rig("1 500\n2\n");
    rig.alerts->show(rig.request("a"));
    rig.alerts->show(rig.request("b"));
    rig.frameAt(0);
    rig.frameAt(400);
    EXPECT_TRUE(rig.answers.empty());
    EXPECT_EQ(rig.alerts->pending(), 2u);
    rig.frameAt(500);
    rig.frameAt(533);
    EXPECT_EQ(rig.answers, (std::vector<std::string>{"a:1", "b:2"}));
}

TEST(Alerts, WithoutScriptedAnswersTheAlertStaysOpen) {
    Rig rig("# nobody answers\n");
    rig.alerts->show(rig.request("a"));
    for (int i = 0; i < 10; ++i) rig.frameAt(i * 33.0);
    EXPECT_TRUE(rig.answers.empty());
    EXPECT_EQ(rig.alerts->pending(), 1u);
}

TEST(Alerts, ABadScriptLineIsReportedWithItsNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    for (auto c : {Case{"1\n3\n", "line 2"}, Case{"1 soon\n", "bad delay"}, Case{"2 10 x\n", "unexpected"}}) {
        try {
            rt::parseAlertScript(c.script);
            ADD_FAILURE() << c.script;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
