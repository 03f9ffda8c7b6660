// Dragging clock hands with pointer input injected on the headless stage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Vondrel/DragCircle.h"
#include "controller/events/DraggingEvent.h"
#include "runtime/display/Stage.h"
#include "support/HeadlessRun.h"
#include "view/viewComponents/DraggingWatch.h"

namespace {

constexpr double kPi = std::numbers::pi;

double wrapped(double degrees) {
    double d = std::fmod(degrees, 360);
    return d < 0 ? d + 360 : d;
}

// Stage point at `radius` and `degrees` clockwise from 12 around a centre.
rt::Point polar(rt::Point centre, double radius, double degrees) {
    return {centre.x + radius * std::sin(degrees * kPi / 180), centre.y - radius * std::cos(degrees * kPi / 180)};
}

TEST(DragCircle, PointerToAngleOnAnEllipse) {
    testsupport::HeadlessRun run;
    auto circle = std::make_shared<zz::DragCircle>(200, 100);
    circle->setPosition(600, 400);
    run.stage().addChild(circle);
    std::vector<std::string> events;
    for (auto* type : {&zz::DraggingEvent::DRAG_START, &zz::DraggingEvent::DRAG_UPDATE, &zz::DraggingEvent::DRAG_END})
        circle->addEventListener(*type, [&](rt::Event& e) { events.push_back(e.type()); });
    run.advance(0);
    // The default handle stands straight up on the path.
    EXPECT_DOUBLE_EQ(circle->value(), 0);
    EXPECT_NEAR(circle->handler()->x(), 0, 1e-9);
    EXPECT_NEAR(circle->handler()->y(), -100, 1e-9);
    run.press(600, 300);
    EXPECT_EQ(events, std::vector<std::string>{"DragStartEvent"});
    EXPECT_DOUBLE_EQ(circle->value(), 0);  // the press alone does not move it

    struct Case {
        double x, y;  // pointer, relative to the centre
        double value;
    };
    // On the ray (1, 1) the path point has tan t = (radiusX / radiusY) * 1.
    const double diagonal = 90 + std::atan2(2.0, 1.0) * 180 / kPi;
    for (auto c : {Case{100, 100, diagonal}, Case{50, 0, 90}, Case{0, 0, 180}, Case{-30, 0, 270}, Case{0, 40, 180},
                   Case{-100, -100, diagonal + 180}, Case{0, -5, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        run.move(600 + c.x, 400 + c.y);
        EXPECT_NEAR(circle->value(), c.value, 1e-9);
        EXPECT_NEAR(circle->valuePercent(), c.value / 360, 1e-12);
        // The handle lies on the ellipse, on the ray from the centre through the pointer.
        const double hx = circle->handler()->x(), hy = circle->handler()->y();
        EXPECT_NEAR(hx * hx / (200.0 * 200) + hy * hy / (100.0 * 100), 1, 1e-9);
        if (c.x != 0 || c.y != 0) EXPECT_NEAR(hx * c.y - hy * c.x, 0, 1e-6);
    }
    EXPECT_EQ(events.size(), 8u);
    run.release(10, 10);  // anywhere on the stage
    EXPECT_EQ(events.back(), "DragEndEvent");
    run.move(700, 400);
    EXPECT_EQ(events.size(), 9u);

    // Writing the value moves the handle silently; leaving the stage also ends a drag.
    circle->setValue(90);
    EXPECT_NEAR(circle->handler()->x(), 200, 1e-9);
    run.press(800, 400);
    run.leave();
    EXPECT_EQ(events.back(), "DragEndEvent");
    EXPECT_EQ(events.size(), 11u);
}

class DraggingWatchTest : public ::testing::Test {
protected:
    void build(int minuteSteps, int hourSteps, const std::string& dial) {
        run.advance(0);
        watch = std::make_shared<zz::DraggingWatch>(run.runtime(), minuteSteps, hourSteps, dial);
        watch->setPosition(centre.x, centre.y);
        run.stage().addChild(watch);
        watch->addEventListener(zz::DraggingWatch::WATCH_EVENT_DRAGGING_UPDATE, [&](rt::Event&) { ++updates; });
        watch->addEventListener(zz::DraggingWatch::WATCH_EVENT_DRAGGING_COMPLETE, [&](rt::Event&) {
            completes.push_back(run.nowMs());
        });
    }
    void setTime(int h, int m) {
        watch->setHour(h);
        watch->setMinute(m);
    }
    // Presses a hand's handle, sweeps the pointer around to `toDegrees` in steps and releases.
    void dragHand(zz::DragCircle& circle, double fromDegrees, double toDegrees, double stepDegrees = 5) {
        const double r = circle.radiusX();
        auto p = polar(centre, r, fromDegrees);
        run.press(p.x, p.y);
        const double dir = toDegrees >= fromDegrees ? 1 : -1;
        for (double d = fromDegrees + dir * stepDegrees; dir * (toDegrees - d) > 0; d += dir * stepDegrees) {
            p = polar(centre, r, d);
            run.move(p.x, p.y);
        }
        p = polar(centre, r, toDegrees);
        run.move(p.x, p.y);
        run.release(p.x, p.y);
    }
    void pressHand(zz::DragCircle& circle, double degrees) {
        auto p = polar(centre, circle.radiusX(), degrees);
        run.press(p.x, p.y);
    }
    void pointAt(zz::DragCircle& circle, double degrees) {
        auto p = polar(centre, circle.radiusX(), degrees);
        run.move(p.x, p.y);
    }
    double hourHand() const { return wrapped(watch->handHours()->rotation()); }

    testsupport::HeadlessRun run;
    rt::Point centre{680, 384};
    std::shared_ptr<zz::DraggingWatch> watch;
    int updates = 0;
    std::vector<double> completes;
};

TEST_F(DraggingWatchTest, CirclesFollowTheHandsAndTakePressesOnlyWhenActivated) {
    build(12, 60, "AssetWatchSwing");
    EXPECT_EQ(watch->minuteHandStepAngle(), 30);
    EXPECT_EQ(watch->hourHandStepAngle(), 6);
    auto& minutes = *watch->dragcircleMinutes();
    auto& hours = *watch->dragcircleHours();
    EXPECT_DOUBLE_EQ(minutes.radiusX(), watch->handMinutes()->height());
    EXPECT_DOUBLE_EQ(hours.radiusX(), watch->handHours()->height() - 40);
    EXPECT_GT(watch->getChildIndex(watch->dragcircleMinutes()), watch->getChildIndex(watch->dragcircleHours()));
    setTime(10, 10);
    EXPECT_DOUBLE_EQ(minutes.value(), 60);
    EXPECT_DOUBLE_EQ(wrapped(hours.value()), 305);
    // The minute handle sits on the hand, within the dial, and the hour handle on the hour hand.
    EXPECT_LT(minutes.radiusX() + minutes.handler()->width() / 2, watch->assetWatch()->width() / 2);
    EXPECT_LT(hours.radiusX(), watch->handHours()->height() - 20);

    auto at = polar(centre, minutes.radiusX(), 60);
    EXPECT_FALSE(minutes.visible());
    EXPECT_NE(run.stage().hitTarget(at.x, at.y), minutes.handler().get());
    watch->activateMinutesDragging();
    watch->activateMinutesDragging();
    EXPECT_EQ(run.stage().hitTarget(at.x, at.y), minutes.handler().get());
    // A finger on the hand's outer part, short of its tip, grabs it too.
    const double tip = -watch->handMinutes()->getBounds(watch->handMinutes().get()).y;
    auto onHand = polar(centre, tip * 0.8, 60);
    EXPECT_EQ(run.stage().hitTarget(onHand.x, onHand.y), minutes.handler().get());
    dragHand(minutes, 60, 90);
    EXPECT_EQ(updates, 1);  // listened once, though activated twice
    watch->deactivateMinutesDragging();
    EXPECT_NE(run.stage().hitTarget(at.x, at.y), minutes.handler().get());
    EXPECT_EQ(completes.size(), 1u);
}

TEST_F(DraggingWatchTest, SwingMinuteDragTurnsTheHourHandAlong) {
    build(12, 60, "AssetWatchSwing");
    setTime(10, 10);
    watch->activateMinutesDragging();
    auto& minutes = *watch->dragcircleMinutes();
    dragHand(minutes, 60, 358);
    EXPECT_EQ(updates, 10);
    EXPECT_DOUBLE_EQ(hourHand(), 330);
    EXPECT_DOUBLE_EQ(wrapped(watch->handMinutes()->rotation()), 0);
    EXPECT_EQ(watch->currentRotationMinutes(), 360);
    EXPECT_EQ(watch->currentRotationHours(), -30);
    EXPECT_EQ(watch->timeHours(), 11);
    EXPECT_EQ(watch->timeMinutes(), 0);
    ASSERT_TRUE(watch->timeHoursDetail().has_value());
    EXPECT_DOUBLE_EQ(*watch->timeHoursDetail(), 11);
    EXPECT_TRUE(watch->minutesMoved);
    EXPECT_FALSE(watch->hoursMoved);
    EXPECT_EQ(completes.size(), 1u);
    EXPECT_DOUBLE_EQ(wrapped(watch->dragcircleHours()->value()), 330);

    // Crossing 12 from 360 to 0 changes the position without a turn: an update, the hour hand stays.
    pressHand(minutes, 358);
    pointAt(minutes, 3);
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(watch->currentRotationMinutes(), 0);
    EXPECT_DOUBLE_EQ(hourHand(), 330);
    // Back past 12 the other way: the hour hand goes back 2.5 degrees a step, stored cut towards 12.
    pointAt(minutes, 330);
    run.release(0, 0);
    EXPECT_DOUBLE_EQ(hourHand(), 327.5);
    EXPECT_EQ(watch->currentRotationHours(), -32);
    EXPECT_EQ(watch->timeHours(), 10);
    EXPECT_EQ(watch->timeMinutes(), 55);
    EXPECT_DOUBLE_EQ(*watch->timeHoursDetail(), 10.93);
}

TEST_F(DraggingWatchTest, BedtimeHourHandSnapsByWholeSteps) {
    build(60, 120, "AssetWatchBedtime");
    watch->synchroniseHands = false;
    watch->waitForMoving = true;
    watch->activateHoursDragging();
    watch->activateMinutesDragging();
    auto& hours = *watch->dragcircleHours();

    struct Case {
        int h, m;
        double pointer;      // degrees the pointer goes to
        double hand;         // where the hour hand then stands
    };
    // After 12:30 the hand stands at 375 degrees: it follows the pointer back across 12 as anywhere else.
    for (auto c : {Case{10, 10, 306, 305}, Case{10, 10, 303, 303}, Case{10, 10, 270, 270}, Case{12, 30, 3, 3},
                   Case{12, 30, 14, 15}, Case{12, 30, 15, 15}, Case{12, 30, 18, 18}, Case{12, 30, 357, 357},
                   Case{6, 0, 184, 183}}) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + " pointer " + std::to_string(c.pointer));
        setTime(c.h, c.m);
        watch->hoursMoved = false;
        const int before = updates;
        pressHand(hours, wrapped(c.h * 30 + c.m / 2.0));
        pointAt(hours, c.pointer);
        EXPECT_DOUBLE_EQ(hourHand(), c.hand);
        EXPECT_DOUBLE_EQ(wrapped(hours.value()), c.hand);
        EXPECT_EQ(updates, before + 1);  // an update even when the hand stays
        EXPECT_TRUE(watch->hoursMoved);
        run.release(0, 0);
        EXPECT_DOUBLE_EQ(watch->handMinutes()->rotation(), c.m * 6);  // the minute hand stays put
    }
}

TEST_F(DraggingWatchTest, ReadingsAtEachDragEnd) {
    build(60, 120, "AssetWatchBedtime");
    watch->synchroniseHands = false;
    watch->activateHoursDragging();
    watch->activateMinutesDragging();
    auto& minutes = *watch->dragcircleMinutes();
    struct Case {
        int h, m;
        int hours, minutes;
        double detail;
    };
    // A press and release without movement reads the hands as they stand.
    for (auto c : {Case{4, 27, 4, 27, 4.47}, Case{4, 29, 4, 29, 4.5}, Case{12, 0, 12, 0, 12},
                   Case{12, 35, 12, 35, 12.6}, Case{2, 30, 2, 30, 2.5}, Case{11, 59, 12, 59, 12}}) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m));
        setTime(c.h, c.m);
        const auto before = completes.size();
        pressHand(minutes, c.m * 6);
        run.release(0, 0);
        EXPECT_EQ(watch->timeHours(), c.hours);
        EXPECT_EQ(watch->timeMinutes(), c.minutes);
        EXPECT_DOUBLE_EQ(*watch->timeHoursDetail(), c.detail);
        EXPECT_EQ(completes.size(), before + 1);
    }
    // Dragged readings: the minute hand on 162 degrees reads 27, on 174 reads 29; the hour hand on 0 reads 0.
    setTime(3, 0);
    dragHand(minutes, 0, 162);
    EXPECT_EQ(watch->timeMinutes(), 27);
    dragHand(minutes, 162, 174);
    EXPECT_EQ(watch->timeMinutes(), 29);
    dragHand(*watch->dragcircleHours(), 90, 0);
    EXPECT_EQ(watch->timeHours(), 0);
    EXPECT_DOUBLE_EQ(*watch->timeHoursDetail(), 0);
}

TEST_F(DraggingWatchTest, WaitsFiveSecondsUntilBothHandsWereMoved) {
    build(60, 120, "AssetWatchBedtime");
    watch->synchroniseHands = false;
    watch->waitForMoving = true;
    setTime(10, 10);
    watch->activateHoursDragging();
    watch->activateMinutesDragging();
    auto& minutes = *watch->dragcircleMinutes();
    auto& hours = *watch->dragcircleHours();

    // Only the minute hand: the completion comes 5000 ms after the release.
    dragHand(minutes, 60, 90);
    const double released = run.nowMs();
    EXPECT_TRUE(completes.empty());
    run.advance(4900);
    EXPECT_TRUE(completes.empty());
    run.advance(200);
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_DOUBLE_EQ(completes[0], released + 5000);

    // Minute hand again, then the hour hand within the wait: completion at that release, and only once.
    watch->hoursMoved = watch->minutesMoved = false;
    dragHand(minutes, 90, 120);
    run.advance(2000);
    dragHand(hours, 305, 280);
    ASSERT_EQ(completes.size(), 2u);
    EXPECT_DOUBLE_EQ(completes[1], run.nowMs());
    run.advance(6000);
    EXPECT_EQ(completes.size(), 2u);

    // Both moved already: every release completes at once; a drag update cancels a pending wait.
    dragHand(minutes, 120, 150);
    EXPECT_EQ(completes.size(), 3u);
    watch->hoursMoved = watch->minutesMoved = false;
    dragHand(minutes, 150, 180);
    pressHand(minutes, 180);
    pointAt(minutes, 200);
    run.advance(6000);
    EXPECT_EQ(completes.size(), 3u);
    // A deactivated clock still sends the wait's completion.
    run.release(0, 0);
    watch->deactivateMinutesDragging();
    run.advance(5100);
    EXPECT_EQ(completes.size(), 4u);
}

TEST_F(DraggingWatchTest, StopHandScalingPutsTheHandsAtRest) {
    build(12, 60, "AssetWatchSwing");
    setTime(2, 0);
    watch->playHandsAnimation();
    run.advanceFrames(2);
    watch->stopHandScaling();
    EXPECT_EQ(watch->handHours()->currentFrame(), 1);
    EXPECT_EQ(watch->handMinutes()->currentFrame(), 1);
    run.advanceFrames(2);
    EXPECT_EQ(watch->handMinutes()->currentFrame(), 1);
    watch->playHandScaling();
    EXPECT_EQ(completes.size(), 1u);
}

}  // namespace
