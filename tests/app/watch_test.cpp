// The analogue clock on the headless runtime: hand angles, the one-second move, the fade.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Stage.h"
#include "support/HeadlessRun.h"
#include "view/viewComponents/Watch.h"

namespace {

// An angle in [0, 360), as the hands store theirs in (-180, 180].
double wrapped(double degrees) {
    // fmod keeps the sign of its first argument, so -55 stays -55 and becomes 305 by adding 360,
    // while 378 becomes 18 and 360 becomes 0.
    double d = std::fmod(degrees, 360);
    return d < 0 ? d + 360 : d;
}

class WatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.advance(0);  // the first frame, at 0 ms
        watch = std::make_shared<zz::Watch>(run.runtime());
        // The clock's origin on the stage. The tap positions and the x tween further down are
        // reckoned from this point.
        watch->setPosition(400, 300);
        run.stage().addChild(watch);
    }
    // Sets both hands directly and without a tween, so the angles can be read straight afterwards.
    void setTime(int h, int m) {
        watch->setHour(h);
        watch->setMinute(m);
    }
    double hourHand() const { return wrapped(watch->handHours()->rotation()); }
    double minuteHand() const { return wrapped(watch->handMinutes()->rotation()); }

    // Declared before the clock, so that the fixture lets go of its pointer to the clock before
    // the runtime the clock was built with is destroyed.
    testsupport::HeadlessRun run;
    std::shared_ptr<zz::Watch> watch;
};

// The hour angle is 30 degrees an hour plus half a degree a minute, rounded up to a whole degree:
// 2:05 is 60 + 2.5, so 63, and 3:59 is 119.5, so 120. The stored angle may pass 360, as 12:35 does
// with 378, while the hand itself stands at 18.
TEST_F(WatchTest, HandAnglesOfATime) {
    struct Case {
        int h, m, hourAngle, minuteAngle;
    };
    for (auto c : {Case{10, 10, 305, 60}, Case{2, 5, 63, 30}, Case{7, 30, 225, 180}, Case{12, 35, 378, 210},
                   Case{12, 0, 360, 0}, Case{3, 59, 120, 354}}) {
        setTime(c.h, c.m);
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m));
        EXPECT_EQ(watch->currentRotationHours(), c.hourAngle);
        EXPECT_EQ(watch->currentRotationMinutes(), c.minuteAngle);
        EXPECT_DOUBLE_EQ(hourHand(), wrapped(c.hourAngle));
        EXPECT_DOUBLE_EQ(minuteHand(), c.minuteAngle);
        // Twelve o'clock counts as 720 and not as 0, so 12:35 is 755.
        EXPECT_EQ(watch->dayMinutes(), c.h * 60 + c.m);
        EXPECT_EQ(watch->lastTargetDayMinutes(), c.h * 60 + c.m);
        EXPECT_EQ(watch->timeHours(), c.h);
        EXPECT_EQ(watch->timeMinutes(), c.m);
    }
}

TEST_F(WatchTest, MovesTheShortWayInOneSecond) {
    struct Case {
        int fromH, fromM, toH, toM, steps, direction;
    };
    // One step is one minute, taken the shorter way round the twelve hours. From 11:50 to 1:10 the
    // plain difference is 70 - 710 = -640, so the clock goes 80 forward. At exactly 360 both ways
    // are equally long and the sign of the plain difference decides: 7:30 to 1:30 goes back, 1:30
    // to 7:30 goes forward.
    for (auto c : {Case{1, 0, 12, 0, 60, -1}, Case{12, 0, 1, 0, 60, 1}, Case{7, 30, 1, 30, 360, -1},
                   Case{1, 30, 7, 30, 360, 1}, Case{7, 0, 8, 0, 60, 1}, Case{11, 50, 1, 10, 80, 1},
                   Case{4, 0, 4, 0, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.fromH) + ":" + std::to_string(c.fromM) + " to " + std::to_string(c.toH) +
                     ":" + std::to_string(c.toM));
        setTime(c.fromH, c.fromM);
        const double minute0 = minuteHand(), hour0 = hourHand();
        const double start = run.nowMs();
        watch->moveToTime(c.toH * 60 + c.toM);
        // The count of steps still to make. It is positive for a move backwards too and runs down
        // to 0.
        EXPECT_EQ(watch->dayMinutesToMove(), c.steps);
        EXPECT_EQ(watch->lastTargetDayMinutes(), c.toH * 60 + c.toM);
        int lastDone = 0;
        // Frame by frame the hands take the steps made so far, in the move's direction, in half degrees.
        while (run.nowMs() < start + 1000 - 40) {
            run.advanceFrames(1);
            const int done = c.steps - watch->dayMinutesToMove();
            // A frame may add several steps or none, but it never takes one back.
            EXPECT_GE(done, lastDone);
            lastDone = done;
            EXPECT_NEAR(minuteHand(), wrapped(minute0 + 6.0 * c.direction * done), 1e-9);
            EXPECT_NEAR(hourHand(), wrapped(hour0 + 0.5 * c.direction * done), 1e-9);
            // The clock's own time stays at the start of the move until the last step. Code that
            // asks for it half-way does not get the time the hands show.
            EXPECT_EQ(watch->dayMinutes(), c.fromH * 60 + c.fromM);
        }
        // With 40 ms left there are still steps to make, so the move fills its second; a move to
        // the same time has none to begin with.
        EXPECT_TRUE(c.steps == 0 || watch->dayMinutesToMove() > 0);
        run.advance(start + 1000 - run.nowMs());
        EXPECT_DOUBLE_EQ(run.nowMs(), start + 1000);
        EXPECT_EQ(watch->dayMinutesToMove(), 0);
        EXPECT_FALSE(run.runtime().tweens->isTweening(*watch));
        EXPECT_EQ(watch->dayMinutes(), c.toH * 60 + c.toM);
        // Adding 1 before the integer division rounds the half degree up: 35 minutes would give
        // 18, and 30 give 15.
        EXPECT_EQ(watch->currentRotationHours(), c.toH * 30 + (c.toM + 1) / 2);
        EXPECT_DOUBLE_EQ(minuteHand(), c.toM * 6);
    }
}

TEST_F(WatchTest, AnHourForwardPassesEveryHalfDegree) {
    setTime(7, 0);
    watch->moveToTime(8 * 60);
    double lastHour = hourHand();
    double minuteTravel = 0, lastMinute = minuteHand();
    for (int i = 0; i < 30; ++i) {
        run.advanceFrames(1);
        const double step = hourHand() - lastHour;
        EXPECT_GE(step, 0);
        // Twice the angle has to be a whole number, which means that the hand stands on a minute
        // step and never between two.
        EXPECT_DOUBLE_EQ(std::fmod(hourHand() * 2, 1), 0) << hourHand();
        // Wrapping each difference keeps the sum right across the top of the dial: from 354 to 6
        // it adds 12 and not -348.
        minuteTravel += wrapped(minuteHand() - lastMinute);
        lastHour = hourHand();
        lastMinute = minuteHand();
    }
    EXPECT_DOUBLE_EQ(hourHand(), 240);
    EXPECT_DOUBLE_EQ(minuteTravel, 360);
}

TEST_F(WatchTest, AMoveDuringAMoveStartsFromTheFirstTarget) {
    setTime(7, 0);
    watch->moveToTime(8 * 60);
    run.advance(500);
    // Makes sure that the first move is still under way, since otherwise this would be two
    // ordinary moves in a row.
    ASSERT_GT(watch->dayMinutesToMove(), 0);
    const double start = run.nowMs();
    watch->moveToTime(9 * 60);
    // The first move's target is drawn at once and the new one counts from there.
    EXPECT_EQ(watch->dayMinutes(), 8 * 60);
    // Counted from 8:00, the first move's target, and not from where the hands stood when they
    // were interrupted.
    EXPECT_EQ(watch->dayMinutesToMove(), 60);
    run.advanceFrames(1);
    EXPECT_NEAR(hourHand(), 240 + 0.5 * (60 - watch->dayMinutesToMove()), 1e-9);
    // The second move gets a full second of its own, counted from its own start, and is still
    // running 40 ms before the end.
    run.advance(start + 1000 - 40 - run.nowMs());
    EXPECT_GT(watch->dayMinutesToMove(), 0);
    run.advance(start + 1000 - run.nowMs());
    EXPECT_EQ(watch->dayMinutes(), 9 * 60);
    EXPECT_DOUBLE_EQ(hourHand(), 270);
}

// The move runs as a tween on the clock itself and drops the others on it. A screen that slides
// the clock in has to wait for that to end before it calls moveToTime, or the clock stops short.
TEST_F(WatchTest, AMoveCutsTheScreensOwnTweenOfTheClock) {
    setTime(3, 0);
    run.runtime().tweens->to(*watch, 2, {{"x", 800}});
    run.advance(500);
    const double x = watch->x();
    ASSERT_GT(x, 400);
    watch->moveToTime(3 * 60 + 30);
    // Takes the time to the 2 s at which the slide would have reached 800, so an unchanged x shows
    // that it was cut and not merely paused.
    run.advance(1500);
    EXPECT_DOUBLE_EQ(watch->x(), x);
    EXPECT_EQ(watch->dayMinutes(), 3 * 60 + 30);
}

TEST_F(WatchTest, FadeSetsTheTimeWhileTheHandsAreOut) {
    setTime(3, 0);
    watch->moveToTime(5 * 60);
    run.advance(300);
    const double stoppedHour = hourHand();
    const double start = run.nowMs();
    watch->fadeToTime(9, 45);
    run.advanceFrames(1);
    // The move stops where it stands.
    EXPECT_DOUBLE_EQ(hourHand(), stoppedHour);
    EXPECT_LT(watch->handHours()->alpha(), 1);
    // A tween begins in the frame after the one it was made in.
    run.advance(start + 250 + 1000.0 / 30 - run.nowMs());
    EXPECT_EQ(watch->timeHours(), 9);
    EXPECT_EQ(watch->timeMinutes(), 45);
    // 9:45 is 270 + 22.5, rounded up to 293.
    EXPECT_EQ(watch->currentRotationHours(), 293);
    EXPECT_DOUBLE_EQ(minuteHand(), 270);
    // Both hands are fully transparent at the moment the time changes, so the jump to the new
    // angles is not seen.
    EXPECT_NEAR(watch->handHours()->alpha(), 0, 1e-9);
    EXPECT_NEAR(watch->handMinutes()->alpha(), 0, 1e-9);
    run.advance(500 + 1000.0 / 30);  // the fade-ins, made at the fade-outs' end
    EXPECT_DOUBLE_EQ(watch->handHours()->alpha(), 1);
    EXPECT_DOUBLE_EQ(watch->handMinutes()->alpha(), 1);
    // The cut move left its steps behind: the next move starts from the time the fade set.
    watch->moveToTime(10 * 60);
    EXPECT_EQ(watch->dayMinutes(), 9 * 60 + 45);
    EXPECT_EQ(watch->dayMinutesToMove(), 15);
}

TEST_F(WatchTest, MinuteLinesOnlyWhereTheDialHasThem) {
    // The standard dial has no such lines, and the call that follows has to cope with that.
    EXPECT_EQ(watch->minuteLines(), nullptr);
    watch->showMinuteLines();
    auto bedtime = std::make_shared<zz::Watch>(run.runtime(), "AssetWatchBedtime");
    ASSERT_NE(bedtime->minuteLines(), nullptr);
    // A dial that has the lines starts with them hidden until they are asked for.
    EXPECT_FALSE(bedtime->minuteLines()->visible());
    bedtime->showMinuteLines();
    EXPECT_TRUE(bedtime->minuteLines()->visible());
}

TEST_F(WatchTest, ClickAreaTakesTapsAnywhereOnTheFace) {
    setTime(10, 10);
    int clicks = 0;
    watch->addEventListener(rt::PointerEvent::CLICK, [&](rt::Event&) { ++clicks; });
    // Low on the face, between the numerals: only the dial's picture is there.
    run.tap(400 + 30, 300 + 40);
    EXPECT_EQ(clicks, 1);
    watch->addClickArea();
    auto area = watch->getChildByName("watchClickarea");
    ASSERT_NE(area, nullptr);
    // Index 1 puts the area directly above the lowest child, so whatever lies higher is still
    // drawn and hit before it.
    EXPECT_EQ(watch->getChildIndex(area), 1);
    EXPECT_DOUBLE_EQ(area->alpha(), 0);
    EXPECT_NEAR(area->width(), watch->assetWatch()->width(), 1e-6);
    // The area is found as the target although its alpha is 0: transparency hides it from view but
    // not from taps.
    EXPECT_EQ(run.stage().hitTarget(400 + 90, 300 + 20), area.get());
    run.tap(400 + 90, 300 + 20);
    EXPECT_EQ(clicks, 2);
}

// Frame 1 is the rest position, so playing begins at frame 2 and the change shows at once, before
// a frame has passed. It ends on the last frame, not back on 1, and the hands have to be at their
// resting size there too.
TEST_F(WatchTest, HandsAnimationPlaysFromFrameTwoAndEndsAtRest) {
    setTime(10, 10);
    ASSERT_EQ(watch->handHours()->currentFrame(), 1);
    ASSERT_GT(watch->handHours()->totalFrames(), 2);
    const double restHeight = watch->handMinutes()->height();
    watch->playHandsAnimation();
    EXPECT_EQ(watch->handHours()->currentFrame(), 2);
    EXPECT_EQ(watch->handMinutes()->currentFrame(), 2);
    EXPECT_GT(watch->handMinutes()->height(), restHeight);
    run.advanceFrames(3);
    EXPECT_TRUE(watch->handMinutes()->isPlaying());
    run.advance(1000);
    EXPECT_FALSE(watch->handHours()->isPlaying());
    EXPECT_EQ(watch->handHours()->currentFrame(), watch->handHours()->totalFrames());
    EXPECT_NEAR(watch->handMinutes()->height(), restHeight, 1e-6);
    // The animation changes the look of the hands but not their angle: ten past still stands at
    // 60.
    EXPECT_DOUBLE_EQ(minuteHand(), 60);
}

}  // namespace
