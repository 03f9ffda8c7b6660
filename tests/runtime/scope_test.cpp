/*
 * Drives a scope's timers, tweens, frame callbacks and listeners by a hand-run clock, with no real
 * waiting. Clocked holds the clock and the two schedulers built on it; each scope takes all three
 * by reference. The tests end a scope from outside and from its own callback, then run on to see
 * what still fires.
 */
#include "runtime/Scope.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/Container.h"

namespace {

struct Clocked {
    rt::FrameClock clock;
    rt::Timers timers{clock};
    rt::Tweens tweens{clock};

    // The last step is cut to land exactly on the end; every frame moves the clock first, since
    // timers and tweens read it.
    void runFor(double ms) {
        const double end = clock.nowMs() + ms;
        for (double t = clock.nowMs(); t < end;) {
            t = std::min(end, t + 1000.0 / rt::FRAME_RATE);
            clock.beginFrame(t);
            timers.fireDue();
            tweens.step();
            clock.runFrameCallbacks();
        }
    }
};

TEST(Scope, EndStopsEveryKindAtOnceAndLeavesOthersRunning) {
    Clocked c;
    auto box = std::make_shared<rt::Container>();
    int calls = 0;
    rt::Scope scope(c.clock, c.timers, c.tweens);
    scope.after(100, [&] { ++calls; });
    scope.every(50, [&] { ++calls; });
    scope.tween(*box, 1, {{"x", 100}}, {.onComplete = [&] { ++calls; }});
    scope.callTimes(*box, 5, 1, [&] { ++calls; });
    scope.onFrame([&] { ++calls; });
    scope.listen(*box, "ping", [&](rt::Event&) { ++calls; });
    int outside = 0;
    c.timers.once(100, [&] { ++outside; });
    EXPECT_EQ(scope.size(), 6u);

    scope.end();
    EXPECT_TRUE(scope.empty());
    c.runFor(2000);
    box->dispatchEvent(rt::Event("ping"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(outside, 1);
}

TEST(Scope, ForgetsWhatFinishedAndWhatWentAwayAndCanEndInsideItsOwnCallback) {
    Clocked c;
    rt::Scope scope(c.clock, c.timers, c.tweens);
    auto box = std::make_shared<rt::Container>();
    scope.after(10, [] {});
    scope.listen(*box, "ping", [](rt::Event&) {});
    box.reset();  // a dispatcher gone before the scope ends is not touched again
    c.runFor(100);
    EXPECT_TRUE(scope.empty());

    int ticks = 0;
    scope.every(10, [&] {
        ++ticks;
        scope.end();
        scope.after(10, [&] { ++ticks; });  // started by the ending callback: belongs to the scope again
    });
    // The repeat fires at 10 ms or later, so the timer begun inside it is due at 20 ms at the
    // earliest, beyond this run.
    c.runFor(15);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scope.size(), 1u);
    scope.end();
    c.runFor(100);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
