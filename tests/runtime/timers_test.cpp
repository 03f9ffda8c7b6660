/*
 * Drives FrameClock and Timers with made-up app times, so no test has to wait. Clocked joins a
 * clock and its timers: a frame moves the clock forward and then fires whatever has come due, and
 * the callbacks log the time they see. During a callback the clock reads that timer's due time;
 * afterwards it shows the frame's time again. The last two tests use the clock alone, for frame
 * callbacks, pollers and posted work.
 */
#include "runtime/animation/Timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/animation/FrameClock.h"

namespace {

struct Clocked {
    rt::FrameClock clock;
    // Built from the clock, which must therefore stay declared above it.
    rt::Timers timers{clock};
    std::vector<std::string> fired;

    // One frame at the given app time.
    void frameAt(double ms) {
        // The clock has to move first, because fireDue works from the clock's time.
        clock.beginFrame(ms);
        timers.fireDue();
    }
    auto note(std::string what) {
        // Keeps a pointer to this object and its own copy of the name, so the Clocked must stay in
        // place until its timers are done. The time is cut to whole milliseconds.
        return [this, what] { fired.push_back(what + "@" + std::to_string(static_cast<int>(clock.nowMs()))); };
    }
};

TEST(Timers, FireAtTheirDueTimeInCreationOrderWhenDueTogether) {
    Clocked c;
    c.timers.once(100, c.note("b"));
    c.timers.once(50, c.note("a"));
    c.timers.once(100, c.note("c"));
    c.timers.once(101, c.note("late"));
    c.frameAt(49);
    EXPECT_TRUE(c.fired.empty());
    // One frame step covers 50, 100 and 101: each fires at its own time, earliest first.
    c.frameAt(120);
    EXPECT_EQ(c.fired, (std::vector<std::string>{"a@50", "b@100", "c@100", "late@101"}));
    EXPECT_EQ(c.clock.nowMs(), 120);
    EXPECT_EQ(c.timers.count(), 0u);
}

TEST(Timers, TimersStartedInsideALongStepStillFireInOrderWithinIt) {
    Clocked c;
    c.timers.once(1000, [&] {
        c.fired.push_back("setup@" + std::to_string(static_cast<int>(c.clock.nowMs())));
        // Due at 1000 + 300 = 1300, so it still fires within the step to 5000, but after the timer
        // at 1200.
        c.timers.once(300, c.note("relayout"));  // counted from the due time, not the frame time
    });
    c.timers.once(1200, c.note("other"));
    c.frameAt(5000);
    EXPECT_EQ(c.fired, (std::vector<std::string>{"setup@1000", "other@1200", "relayout@1300"}));
}

TEST(Timers, RepeatingKeepsItsPeriodAndStopsAfterItsCountOrWhenCancelled) {
    Clocked c;
    int ticks = 0;
    // With a count of 3 it fires at 500, 1000 and 1500 and then ends; the timer below has no count
    // and runs until cancelled.
    c.timers.every(500, [&] { ++ticks; }, 3);
    rt::Timers::Id blink = c.timers.every(500, c.note("blink"));
    for (int n = 1; n <= 60; ++n) c.frameAt(rt::FrameClock::frameTimeMs(n));  // 2 s at 30 fps
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(c.fired, (std::vector<std::string>{"blink@500", "blink@1000", "blink@1500", "blink@2000"}));
    EXPECT_TRUE(c.timers.active(blink));
    c.timers.cancel(blink);
    // A timer still running would fire 16 more times up to here, from 2500 to 10000.
    c.frameAt(10000);
    EXPECT_EQ(c.fired.size(), 4u);
    EXPECT_FALSE(c.timers.active(blink));
}

TEST(Timers, CancelInsideCallbacks) {
    Clocked c;
    rt::Timers::Id self = 0, victim = 0;
    int selfTicks = 0;
    // The callback captures self by reference. It first runs inside frameAt, when the id has long
    // been assigned; without the cancel it would tick ten times by 100.
    self = c.timers.every(10, [&] {
        ++selfTicks;
        c.timers.cancel(self);
    });
    c.timers.once(20, [&] { c.timers.cancel(victim); });
    victim = c.timers.once(20, c.note("victim"));  // due together, created later: cancelled first
    c.frameAt(100);
    EXPECT_EQ(selfTicks, 1);
    EXPECT_TRUE(c.fired.empty());
    EXPECT_EQ(c.timers.count(), 0u);
}

TEST(Timers, SlotHoldsOnePendingTimer) {
    Clocked c;
    {
        rt::TimerSlot idle(c.timers);
        idle.once(100, c.note("first"));
        idle.once(200, c.note("second"));  // replaces the first
        // Past the first timer's due time and short of the second's, so nothing may have fired
        // yet.
        c.frameAt(150);
        EXPECT_TRUE(c.fired.empty());
        EXPECT_TRUE(idle.pending());
        c.frameAt(250);
        EXPECT_EQ(c.fired, (std::vector<std::string>{"second@200"}));
        EXPECT_FALSE(idle.pending());
        // Due at 350, but the slot is destroyed at the end of this block and cancels it.
        idle.once(100, c.note("dropped"));
    }
    c.frameAt(1000);  // the slot went away with its timer
    EXPECT_EQ(c.fired.size(), 1u);
}

TEST(FrameClock, CallbacksAddedOrRemovedWhileRunning) {
    rt::FrameClock clock;
    std::vector<std::string> ran;
    rt::FrameClock::Id second = 0;
    clock.addFrameCallback([&] {
        ran.push_back("first");
        // Takes the second callback out before its turn in the same pass. On the next pass the id
        // is already gone, and removing it again must do no harm.
        clock.removeFrameCallback(second);
        // A callback added during a pass waits for the next one. The second pass adds another,
        // which again does not run yet, so "added" appears once.
        clock.addFrameCallback([&] { ran.push_back("added"); });
    });
    second = clock.addFrameCallback([&] { ran.push_back("second"); });
    clock.runFrameCallbacks();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    ran.clear();
    clock.runFrameCallbacks();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));
}

TEST(FrameClock, PostedCompletionsRunAfterPollersOnce) {
    rt::FrameClock clock;
    std::vector<std::string> ran;
    clock.addPoller([&] { ran.push_back("poll"); });
    clock.post([&] { ran.push_back("posted"); });
    clock.runPollers();
    // The poller stays registered and runs again, while the posted callback was used up by the
    // first call.
    clock.runPollers();
    EXPECT_EQ(ran, (std::vector<std::string>{"poll", "posted", "poll"}));
}

}  // namespace
