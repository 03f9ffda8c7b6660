// The native two-button alert: shown after the caller returns, answered by the headless script.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "runtime/animation/FrameClock.h"
#include "runtime/device/Alerts.h"
#include "runtime/host/Log.h"

namespace {

// Ties a log, a frame clock and the alerts under test together, so a test decides when time
// passes. The log and clock are declared before the alerts because the constructor hands both to
// them: they exist first and are destroyed later. The request callbacks hold this rig's address,
// so a rig must stay where it is while a question is open.
struct Rig {
    explicit Rig(const std::string& script) : alerts(rt::openScriptedAlerts(log, clock, script)) {
        log.setTimeSource([this] { return clock.nowMs(); });
    }
    // The clock is moved on before the poll, so a delay is judged against the new time.
    void frameAt(double ms) {
        clock.beginFrame(ms);
        alerts->poll();
    }
    rt::Log log;
    rt::FrameClock clock;
    std::unique_ptr<rt::Alerts> alerts;
    std::vector<std::string> answers;
    // An answer is recorded as the title and the button's number, so "a:2" means the second
    // button, Cancel, of question a.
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
    // One poll answers both, in the order shown, each taking the next script line: 2 goes to a, 1
    // to b.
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
    // At 400 ms the 500 ms delay still runs. The answer to b has no delay of its own, yet it may
    // not overtake a.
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

TEST(Alerts, ANativeBoxThatCannotBeShownIsAskedInTheAppAndNeverAnsweredForTheUser) {
    Rig rig("");
    int boxes = 0;
    // Replaces the scripted alerts. The opener returns 0 with a reason in error, which counts as
    // no answer, not as Cancel.
    rig.alerts = rt::openNativeAlerts(rig.log, rig.clock, [&](const rt::Alerts::Request&, std::string& error) {
        ++boxes;
        error = "no dialog helper";
        return 0;
    });
    // Without the app's box the question waits.
    rig.alerts->show(rig.request("a"));
    for (int i = 0; i < 5; ++i) rig.frameAt(i * 33.0);
    EXPECT_TRUE(rig.answers.empty());
    EXPECT_EQ(rig.alerts->pending(), 1u);
    // Five polls, but the box is tried once: a failed box is not opened again every frame.
    EXPECT_EQ(boxes, 1);
    auto lines = rig.log.linesOf("alert");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "native box failed: no dialog helper"), lines.end());

    // With it, each question goes there once, and the user's answer is delivered on the next poll.
    Rig app("");
    std::vector<std::string> asked;
    std::function<void(bool)> answer;
    app.alerts = rt::openNativeAlerts(app.log, app.clock, [](const rt::Alerts::Request&, std::string&) { return 0; });
    app.alerts->setFallback([&](const rt::Alerts::Request& r, std::function<void(bool)> a) {
        asked.push_back(r.title + " " + r.firstButton + "|" + r.secondButton);
        answer = std::move(a);
    });
    app.alerts->show(app.request("a"));
    app.alerts->show(app.request("b"));
    app.frameAt(0);
    app.frameAt(33);
    // Only a has been asked after two polls; b waits until a is answered.
    EXPECT_EQ(asked, std::vector<std::string>{"a Retry|Cancel"});
    EXPECT_TRUE(app.answers.empty());
    // False picks the second button, and the answer is held until the next poll.
    answer(false);
    answer(true);  // a stale second press answers nothing more
    EXPECT_TRUE(app.answers.empty());
    app.frameAt(66);
    EXPECT_EQ(app.answers, std::vector<std::string>{"a:2"});
    // The poll that delivers a's answer also asks b, which puts b's function into answer for the
    // next call.
    EXPECT_EQ(asked, (std::vector<std::string>{"a Retry|Cancel", "b Retry|Cancel"}));
    answer(true);
    app.frameAt(99);
    EXPECT_EQ(app.answers, (std::vector<std::string>{"a:2", "b:1"}));
    EXPECT_EQ(app.alerts->pending(), 0u);
}

TEST(Alerts, ABadScriptLineIsReportedWithItsNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The first script has a good line before the bad one, so the reported number must count from
    // 1. The others fail on a delay that is no number and on a word after the delay.
    for (auto c : {Case{"1\n3\n", "line 2"}, Case{"1 soon\n", "bad delay"}, Case{"2 10 x\n", "unexpected"}}) {
        try {
            rt::parseAlertScript(c.script);
            // Without this, a script accepted by mistake would pass unnoticed.
            ADD_FAILURE() << c.script;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
