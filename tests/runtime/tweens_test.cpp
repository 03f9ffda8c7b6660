/*
 * Steps a tween engine by hand on a virtual clock of 30 frames a second and checks values and
 * callbacks at exact frame numbers. The engine reads and writes its targets through two small
 * fakes, one with named number properties and one with a current frame. Callbacks append
 * "name@frame" to a shared list, so a single comparison checks which ones ran, in what order and
 * when. A tween's time counts from the frame in which it was made, and nothing moves until the
 * clock begins a frame and the engine is then stepped.
 */
#include "runtime/animation/Tweens.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/FrameClock.h"

namespace {

// The transparent comparison lets a string_view be looked up without building a string. The reader
// and the setter dereference the result of find unchecked, so they may be called just for names
// that hasTweenProperty accepts.
struct Box : rt::Tweenable {
    std::map<std::string, double, std::less<>> props{{"x", 0}, {"y", 0}, {"alpha", 1}};
    bool hasTweenProperty(std::string_view n) const override { return props.find(n) != props.end(); }
    double tweenProperty(std::string_view n) const override { return props.find(n)->second; }
    void setTweenProperty(std::string_view n, double v) override { props.find(n)->second = v; }
    double operator[](const char* n) const { return props.find(std::string_view(n))->second; }
};

// Refuses every named property, so just its frame can be tweened. The shown list records each
// gotoAndStop, a call made by the test itself included.
struct Clip : rt::Tweenable, rt::FramePlayable {
    int frame = 1;
    int total = 40;
    std::vector<int> shown;
    bool hasTweenProperty(std::string_view) const override { return false; }
    double tweenProperty(std::string_view) const override { return 0; }
    void setTweenProperty(std::string_view, double) override {}
    int currentFrame() const override { return frame; }
    int totalFrames() const override { return total; }
    void gotoAndStop(int f) override {
        frame = f;
        shown.push_back(f);
    }
};

// The clock and engine stepped frame by frame on the virtual clock.
struct Engine {
    // Must stay declared before the tweens, which are built on a reference to it and so have to be
    // destroyed first.
    rt::FrameClock clock;
    rt::Tweens tweens{clock};
    std::vector<std::string> events;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The time is computed from the frame number and not added up, so rounding errors do
            // not grow over long runs. The frame begins before the step, so the tweens see the new
            // time.
            clock.beginFrame(rt::FrameClock::frameTimeMs(clock.frame() + 1));
            tweens.step();
        }
    }
    std::function<void()> note(std::string what) {
        // The name is copied but the engine is captured by pointer, so an Engine must stay where
        // it is while callbacks are pending. The frame is read when the callback runs, not when it
        // is made.
        return [this, what] { events.push_back(what + "@" + std::to_string(clock.frame())); };
    }
    // Linear by default, unlike the engine's own default curve, so that expected values are plain:
    // 30 units in one second is 1 a frame.
    rt::TweenOptions noted(std::string name, rt::Ease e = rt::Ease::Linear, double delay = 0) {
        rt::TweenOptions o;
        o.ease = e;
        o.delay = delay;
        o.onStart = note(name + ".start");
        o.onComplete = note(name + ".complete");
        return o;
    }
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    using rt::Ease;
    for (Ease e : {Ease::Linear, Ease::SineIn, Ease::SineOut, Ease::SineInOut, Ease::QuadIn, Ease::QuadOut,
                   Ease::QuadInOut, Ease::ExpoIn, Ease::ExpoOut, Ease::ExpoInOut, Ease::BackIn, Ease::BackOut,
                   Ease::BackInOut}) {
        // Both ends are compared exactly. An exponential ease-in of 2^(10(t-1)) would give 1/1024
        // at 0, so a bare formula does not pass.
        EXPECT_EQ(rt::ease(e, 0), 0) << static_cast<int>(e);
        EXPECT_EQ(rt::ease(e, 1), 1) << static_cast<int>(e);
    }
    struct Mid { Ease e; double t, v; };
    // Worked by hand: ExpoOut at a half is 1 - 2^-5 = 1 - 1/32, and QuadInOut at a quarter is 2 *
    // 0.25 * 0.25 = 0.125.
    for (auto m : {Mid{Ease::Linear, 0.5, 0.5}, Mid{Ease::QuadIn, 0.5, 0.25}, Mid{Ease::QuadOut, 0.5, 0.75},
                   Mid{Ease::SineInOut, 0.5, 0.5}, Mid{Ease::ExpoOut, 0.5, 1 - 1.0 / 32}, Mid{Ease::ExpoIn, 0.5, 1.0 / 32},
                   Mid{Ease::QuadInOut, 0.25, 0.125}})
        EXPECT_NEAR(rt::ease(m.e, m.t), m.v, 1e-12) << static_cast<int>(m.e);
    EXPECT_LT(rt::ease(Ease::BackIn, 0.2), 0);   // pulls back before going
    EXPECT_GT(rt::ease(Ease::BackOut, 0.8), 1);  // overshoots before settling
    EXPECT_EQ(rt::kDefaultEase, Ease::ExpoOut);
}

TEST(Tweens, RunsForItsDurationStartingTheFrameAfterItWasMade) {
    Engine g;
    Box box;
    g.tweens.to(box, 1, {{"x", 30}, {"alpha", 0}}, g.noted("fade"));
    EXPECT_TRUE(g.events.empty());  // onStart waits for the first frame
    EXPECT_TRUE(g.tweens.isTweening(box));
    g.frames(1);
    EXPECT_DOUBLE_EQ(box["x"], 1);
    EXPECT_NEAR(box["alpha"], 1 - 1.0 / 30, 1e-12);
    g.frames(28);
    EXPECT_NEAR(box["x"], 29, 1e-9);
    g.frames(1);
    // Exact, unlike the checks on the way: the last step must land on the target value without a
    // rounding error.
    EXPECT_EQ(box["x"], 30);
    EXPECT_EQ(box["alpha"], 0);
    EXPECT_EQ(g.events, (std::vector<std::string>{"fade.start@1", "fade.complete@30"}));
    EXPECT_FALSE(g.tweens.isTweening(box));
}

TEST(Tweens, DefaultCurveIsExponentialEaseOut) {
    Engine g;
    Box box;
    g.tweens.to(box, 1, {{"x", 100}});
    // Fifteen frames are half of the second, so x should be 100 * 31/32 = 96.875.
    g.frames(15);
    EXPECT_NEAR(box["x"], 100 * rt::ease(rt::Ease::ExpoOut, 0.5), 1e-9);
}

TEST(Tweens, NewerTweenTakesOverAPropertyAndATweenLeftWithNoneEndsWithoutCompletion) {
    Engine g;
    Box box;
    g.tweens.to(box, 1, {{"x", 30}, {"y", 30}}, g.noted("both"));
    g.tweens.to(box, 1, {{"alpha", 0}}, g.noted("alpha"));
    g.frames(10);
    double xAt10 = box["x"];
    // Made at frame 10 with x near 10, so its first step goes to about 10 - 110/30 = 6.3, while
    // "both" would have moved x up to 11.
    rt::Tweens::Id xOnly = g.tweens.to(box, 1, {{"x", -100}}, g.noted("x"));
    g.frames(1);
    EXPECT_LT(box["x"], xAt10);  // "x" moves x now; "both" keeps only y
    g.tweens.to(box, 0.5, {{"x", 50}}, g.noted("x2"));
    EXPECT_FALSE(g.tweens.active(xOnly));  // lost its only property
    g.frames(40);
    EXPECT_EQ(box["x"], 50);
    EXPECT_EQ(box["y"], 30);
    EXPECT_EQ(box["alpha"], 0);
    // "x" has a start but no completion. "x2" was made at frame 11 and runs 15 frames, to 26;
    // "both" lost x but still completes at 30 on the strength of y.
    EXPECT_EQ(g.events, (std::vector<std::string>{"both.start@1", "alpha.start@1", "x.start@11", "x2.start@12",
                                                  "x2.complete@26", "both.complete@30", "alpha.complete@30"}));
}

TEST(Tweens, ADelayedTweenTakesOverOnlyWhenItsDelayHasPassed) {
    // Flash twice and rest at half: five alpha tweens of 0.25 s queued by delays. Each older
    // one completes in the frame where the next one begins.
    Engine g;
    Box box;
    box.setTweenProperty("alpha", 0);
    // A quarter second is 7.5 frames, so the limits at 250, 500, 750, 1000 and 1250 ms are reached
    // in frames 8, 15, 23, 30 and 38. Each tween counts from the moment its delay ran out and not
    // from the frame that noticed it; otherwise the half frames would add up.
    const double delays[] = {0, 0.25, 0.5, 0.75, 1.0};
    const double targets[] = {1, 0, 1, 0, 0.5};
    for (int i = 0; i < 5; ++i)
        g.tweens.to(box, 0.25, {{"alpha", targets[i]}}, g.noted("t" + std::to_string(i), rt::kDefaultEase, delays[i]));
    g.frames(7);
    EXPECT_GT(box["alpha"], 0.9);
    g.frames(100);
    EXPECT_EQ(box["alpha"], 0.5);
    EXPECT_EQ(g.events, (std::vector<std::string>{"t0.start@1", "t0.complete@8", "t1.start@8", "t1.complete@15",
                                                  "t2.start@15", "t2.complete@23", "t3.start@23", "t3.complete@30",
                                                  "t4.start@30", "t4.complete@38"}));
}

TEST(Tweens, ZeroSecondTweenStartsAndCompletesAtOnce) {
    Engine g;
    Box box;
    // Without a delay, a zero-second tween does all its work inside the call, before any frame,
    // hence the "@0".
    g.tweens.to(box, 0, {{"x", 7}}, g.noted("now"));
    EXPECT_EQ(box["x"], 7);
    EXPECT_EQ(g.events, (std::vector<std::string>{"now.start@0", "now.complete@0"}));
    EXPECT_FALSE(g.tweens.isTweening(box));

    // The delay of 100 ms is three frames: at frame 2 (66.7 ms) x must still be 7.
    g.tweens.to(box, 0, {{"x", 9}}, g.noted("later", rt::kDefaultEase, 0.1));
    g.frames(2);
    EXPECT_EQ(box["x"], 7);
    g.frames(1);
    EXPECT_EQ(box["x"], 9);
    EXPECT_EQ(g.events.back(), "later.complete@3");
}

TEST(Tweens, KillTweensOfEndsEverythingWithoutCompletion) {
    Engine g;
    Box box, other;
    Clip clip;
    g.tweens.to(box, 1, {{"x", 30}}, g.noted("move"));
    // Still waiting when the target's tweens are killed at frame 5. The kill has to drop it too,
    // or y would move from frame 60 on.
    g.tweens.to(box, 1, {{"y", 30}}, g.noted("delayed", rt::kDefaultEase, 2));
    g.tweens.callTimes(box, 10, 1, g.note("call"));
    g.tweens.to(other, 1, {{"x", 30}}, g.noted("other"));
    g.frames(5);
    g.tweens.killTweensOf(box);
    EXPECT_FALSE(g.tweens.isTweening(box));
    EXPECT_TRUE(g.tweens.isTweening(other));
    double x = box["x"];
    g.frames(100);
    EXPECT_EQ(box["x"], x);
    EXPECT_EQ(box["y"], 0);
    for (const auto& e : g.events) EXPECT_EQ(e.find("move.complete"), std::string::npos) << e;
    // Had the delayed tween survived, its start at frame 60 would be the last event instead.
    EXPECT_EQ(g.events.back(), "other.complete@30");
}

TEST(Tweens, DelayedTweenCountsAsTweeningOnlyOnceItsDelayHasPassed) {
    Engine g;
    Box box;
    g.tweens.to(box, 1, {{"x", 30}}, {.delay = 0.5});
    // Frame 14 is at 466.7 ms and frame 15 at exactly 500 ms, the end of the delay.
    g.frames(14);
    EXPECT_FALSE(g.tweens.isTweening(box));
    g.frames(1);
    EXPECT_TRUE(g.tweens.isTweening(box));
}

TEST(Tweens, DestroyedTargetLeavesInertTweens) {
    Engine g;
    auto box = std::make_unique<Box>();
    bool completed = false;
    g.tweens.to(*box, 1, {{"x", 30}}, {.onComplete = [&] { completed = true; }});
    g.frames(3);
    box.reset();
    g.frames(40);
    EXPECT_FALSE(completed);
    // The entry is dropped altogether, not kept as a tween without a target.
    EXPECT_EQ(g.tweens.count(), 0u);
}

TEST(Tweens, UnknownPropertyIsRefused) {
    Engine g;
    Box box;
    EXPECT_THROW(g.tweens.to(box, 1, {{"wobble", 1}}), std::invalid_argument);
}

TEST(FrameTweens, OneClipFramePerAppFrameToTheTarget) {
    struct Case { int from, to; };
    for (auto c : {Case{1, 12}, Case{20, 5}, Case{7, 8}}) {
        // A new engine for each case restarts the frame numbers at 0, so completion falls on the
        // frame equal to the length, such as 15 for 20 to 5.
        Engine g;
        Clip clip;
        clip.frame = c.from;
        rt::Tweens::Id id = g.tweens.playFramesTo(clip, c.to, {.onComplete = g.note("done")});
        int length = std::abs(c.to - c.from);
        EXPECT_EQ(g.tweens.frameTweenLength(id), length);
        g.frames(length - 1);
        EXPECT_TRUE(g.events.empty());
        g.frames(1);
        EXPECT_EQ(clip.frame, c.to);
        EXPECT_EQ(g.events, (std::vector<std::string>{"done@" + std::to_string(length)}));
        EXPECT_EQ(static_cast<int>(clip.shown.size()), length);  // every step showed one frame
        for (int i = 0; i < length; ++i)
            EXPECT_EQ(clip.shown[i], c.from + (c.to > c.from ? i + 1 : -(i + 1))) << c.from << "->" << c.to;
    }
}

TEST(FrameTweens, FixedNumberOfAppFramesSpreadsAndRoundsTheClipFrames) {
    Engine g;
    Clip clip;
    clip.frame = 10;
    // From 10 to 22 in 6 frames is 2 clip frames at each step.
    g.tweens.frameTween(clip, 22, 6, {.onComplete = g.note("started")});  // a 12-frame segment in 6 app frames
    g.frames(6);
    EXPECT_EQ(clip.shown, (std::vector<int>{12, 14, 16, 18, 20, 22}));
    clip.shown.clear();
    // Starts from the clip's present frame, 22. Step i shows 22 + 8i/12 rounded: 22.67 and 23.33
    // both give 23, then 24, then 24.67 and 25.33 both give 25.
    g.tweens.frameTween(clip, 30, 12);  // 8 frames in 12: some shown twice
    g.frames(12);
    EXPECT_EQ(clip.shown, (std::vector<int>{23, 23, 24, 25, 25, 26, 27, 27, 28, 29, 29, 30}));
    EXPECT_EQ(g.events, (std::vector<std::string>{"started@6"}));
}

TEST(FrameTweens, ANewFrameTweenReplacesTheRunningOneWhoseCompletionNeverRuns) {
    Engine g;
    Clip clip;
    g.tweens.playFramesTo(clip, 20, {.onComplete = g.note("first")});
    g.frames(5);
    // Moves the clip behind the running tween's back. The next tween starts from this 30, made at
    // frame 5, and so completes at 5 + 6 = 11.
    clip.gotoAndStop(30);
    g.tweens.frameTween(clip, 36, 6, {.onComplete = g.note("second")});
    g.frames(30);
    EXPECT_EQ(clip.frame, 36);
    EXPECT_EQ(g.events, (std::vector<std::string>{"second@11"}));

    // A tween of no length completes inside the call, at frame 35, with no step after it.
    g.tweens.playFramesTo(clip, 36, {.onComplete = g.note("none")});  // already there
    EXPECT_EQ(g.events.back(), "none@35");
}

TEST(TimedCaller, CatchesUpEveryCallDueInAFrame) {
    Engine g;
    Box box;
    std::vector<int> perFrame;
    int calls = 0;
    // 360 calls a second over 30 frames is 12 a frame, so several calls must be made in one step
    // for the count to be kept.
    g.tweens.callTimes(box, 360, 1, [&] { ++calls; }, {.onComplete = g.note("done")});
    for (int f = 0; f < 30; ++f) {
        int before = calls;
        g.frames(1);
        perFrame.push_back(calls - before);
    }
    EXPECT_EQ(perFrame, std::vector<int>(30, 12));
    EXPECT_EQ(g.events, (std::vector<std::string>{"done@30"}));
    g.frames(5);
    EXPECT_EQ(calls, 360);
}

TEST(TimedCaller, SpreadsFewCallsAndCatchesUpAfterASlowFrame) {
    Engine g;
    Box box;
    std::vector<std::int64_t> callFrames;
    g.tweens.callTimes(box, 3, 0.1, [&] { callFrames.push_back(g.clock.frame()); });
    g.frames(4);
    EXPECT_EQ(callFrames, (std::vector<std::int64_t>{1, 2, 3}));  // due at 33.3, 66.7 and 100 ms

    int calls = 0;
    g.tweens.callTimes(box, 60, 1, [&] { ++calls; });
    // Bypasses frames() to move the time by 500 ms in a single frame. With a call due every 16.7
    // ms, 30 are owed at once.
    g.clock.beginFrame(g.clock.nowMs() + 500);  // a frame that came half a second late
    g.tweens.step();
    EXPECT_EQ(calls, 30);
}

TEST(TimedCaller, StopsAtOnceWhenACallKillsTheTargetsTweens) {
    Engine g;
    Box box;
    int calls = 0;
    bool completed = false;
    g.tweens.callTimes(box, 60, 1, [&] {
        // Two calls are due in each frame, so the fifth is the first of frame 3. The kill comes
        // from inside the engine's own loop, and the sixth call, due in that same step, must not
        // follow.
        if (++calls == 5) g.tweens.killTweensOf(box);
    }, {.onComplete = [&] { completed = true; }});
    g.frames(40);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(completed);
}

}  // namespace
