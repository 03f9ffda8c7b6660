/*
 * Turns drags on two circles into snapped hand angles and a time. A drag update reaches
 * onHoursUpdate or onMinutesUpdate, which rounds the circle's value to a step, turns the hand,
 * writes the hand's angle back to the circle and dispatches the update event. When the drag ends,
 * onDragEnd works out hours and minutes from the whole-degree rotations kept by those methods,
 * then dispatches completion at once or after a wait.
 */
#include "view/viewComponents/DraggingWatch.h"

#include <cmath>
#include <cstdlib>

#include "Rounding.h"
#include "Vondrel/DragCircle.h"
#include "controller/events/DraggingEvent.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"

namespace zz {

namespace {
std::shared_ptr<rt::Container> invisibleHandle(double radius) {
    auto handle = std::make_shared<rt::Container>();
    handle->graphics().beginFill(0xFFFFFF);
    handle->graphics().drawCircle(0, 0, radius);
    handle->graphics().endFill();
    handle->setAlpha(0);  // unseen, yet it takes presses
    return handle;
}
}  // namespace

// The step angles are cut to whole degrees: the default 12 and 60 steps give 30 and 6. Only a
// count that divides 360 makes its steps add up to a full turn.
DraggingWatch::DraggingWatch(rt::Runtime& runtime, int minuteHandSteps, int hourHandSteps,
                             const std::string& dialName)
    : Watch(runtime, dialName),
      _minuteHandSteps(minuteHandSteps),
      _hourHandSteps(hourHandSteps),
      _minuteHandStepAngle(cutToInt(360.0 / minuteHandSteps)),
      _hourHandStepAngle(cutToInt(360.0 / hourHandSteps)),
      _waitTimer(*runtime.timers) {
    // Sizes of the hands as drawn, before any time turns them.
    const double hourRadius = _handHours->height() - 40;
    const double minuteRadius = _handMinutes->height();
    _dragcircleHours =
        std::make_shared<DragCircle>(hourRadius, hourRadius, invisibleHandle(1.4 * _handHours->width()));
    _dragcircleMinutes =
        std::make_shared<DragCircle>(minuteRadius, minuteRadius, invisibleHandle(2 * _handMinutes->width()));
    for (auto* circle : {_dragcircleHours.get(), _dragcircleMinutes.get()}) {
        circle->setStylePathAlpha(0);
        circle->setVisible(false);
    }
    // The minute circle lies on top: where the handles overlap, a press takes the minute hand.
    addChild(_dragcircleHours);
    addChild(_dragcircleMinutes);
    _handHours->gotoAndStop(1);
    _handMinutes->gotoAndStop(1);
    synchroniseHands = true;
}

DraggingWatch::~DraggingWatch() = default;

void DraggingWatch::setHour(int hour) {
    Watch::setHour(hour);
    placeHandles();
}

void DraggingWatch::setMinute(int minute) {
    Watch::setMinute(minute);
    placeHandles();
}

// Must run after the base class has turned the hands, so that the next drag starts from where they
// now stand.
void DraggingWatch::placeHandles() {
    _dragcircleHours->setValue(_handHours->rotation());
    _dragcircleMinutes->setValue(_handMinutes->rotation());
}

// A repeated call only shows the circle again; without the check on the stored ids it would add a
// second pair of listeners and lose the ids that remove the first.
void DraggingWatch::activate(DragCircle& circle, Listening& listening, void (DraggingWatch::*onUpdate)()) {
    circle.setVisible(true);
    if (listening.active()) return;
    listening.update = circle.addEventListener(DraggingEvent::DRAG_UPDATE, [this, onUpdate](rt::Event&) {
        (this->*onUpdate)();
    });
    listening.end = circle.addEventListener(DraggingEvent::DRAG_END, [this](rt::Event&) { onDragEnd(); });
}

void DraggingWatch::deactivate(DragCircle& circle, Listening& listening) {
    circle.setVisible(false);
    if (!listening.active()) return;
    circle.removeEventListener(listening.update);
    circle.removeEventListener(listening.end);
    listening = {};
}

void DraggingWatch::activateHoursDragging() { activate(*_dragcircleHours, _hoursListening, &DraggingWatch::onHoursUpdate); }
void DraggingWatch::activateMinutesDragging() {
    activate(*_dragcircleMinutes, _minutesListening, &DraggingWatch::onMinutesUpdate);
}
void DraggingWatch::deactivateHoursDragging() { deactivate(*_dragcircleHours, _hoursListening); }
void DraggingWatch::deactivateMinutesDragging() { deactivate(*_dragcircleMinutes, _minutesListening); }

// Runs on every drag update, so dragging on also cancels a completion event that an earlier drag
// end left waiting.
void DraggingWatch::stopHandScaling() {
    for (auto* hand : {_handHours.get(), _handMinutes.get()}) {
        hand->gotoAndStop(1);
        tweens().killTweensOf(*hand);
    }
    _waitTimer.cancel();
}

void DraggingWatch::playHandScaling() { dispatchEvent(rt::Event(WATCH_EVENT_DRAGGING_COMPLETE)); }

void DraggingWatch::onHoursUpdate() {
    // With 60 steps of 6 degrees, 0.26 of a turn is 15.6 steps, which rounds to 16 and gives 96
    // degrees.
    const int position =
        static_cast<int>(roundHalfUp(_dragcircleHours->valuePercent() * _hourHandSteps)) * _hourHandStepAngle;
    stopHandScaling();
    _currentCircle = _dragcircleHours.get();
    if (position == _currentRotationHours) return;
    // Round the dial: the hand may stand past a full turn (12:30 is 375 degrees), and a gap read straight off
    // the two angles would keep it from following the pointer across 12.
    int distance = std::abs(_currentRotationHours - position) % 360;
    if (distance > 180) distance = 360 - distance;
    // The hand moves only when the pointer has come at least half a step away from it.
    const int steps = static_cast<int>(roundHalfUp(static_cast<double>(distance) / _hourHandStepAngle));
    // Synchronising can leave the hour hand between steps. If it stands at 2.5 degrees, stored as
    // 2, a pointer at 0 is 0.33 steps away and leaves it there, while one at 6 is 0.67 steps away
    // and takes it along.
    if (steps > 0) {
        _handHours->setRotation(position);
        _currentRotationHours = position;
    }
    _dragcircleHours->setValue(_handHours->rotation());
    hoursMoved = true;
    dispatchEvent(rt::Event(WATCH_EVENT_DRAGGING_UPDATE));
}

void DraggingWatch::onMinutesUpdate() {
    const int position = static_cast<int>(roundHalfUp(_dragcircleMinutes->valuePercent() * _minuteHandSteps)) *
                         _minuteHandStepAngle;
    stopHandScaling();
    _currentCircle = _dragcircleMinutes.get();
    if (position == _currentRotationMinutes) return;
    _handMinutes->setRotation(position);
    int delta = position - _currentRotationMinutes;
    // Crossing 12 counts as a short move: from 330 to 0 the difference of -330 becomes 30, and
    // from 0 to 330 it becomes -30.
    if (delta >= 270) delta -= 360;
    else if (delta <= -270) delta += 360;
    if (synchroniseHands) {
        // A minute step of 30 degrees is five minutes, in which an hour hand goes 2.5 degrees;
        // twelve such steps carry it 30 degrees, one hour.
        const double minuteSteps = roundHalfUp(static_cast<double>(delta) / _minuteHandStepAngle);
        _handHours->setRotation(_handHours->rotation() + 2.5 * minuteSteps);
        _dragcircleHours->setValue(_handHours->rotation());
        // Whole degrees cut towards 12 o'clock, as the hand stores its angle: -179 to 180.
        _currentRotationHours = cutToInt(_handHours->rotation());
    }
    _currentRotationMinutes = position;
    _dragcircleMinutes->setValue(_handMinutes->rotation());
    minutesMoved = true;
    dispatchEvent(rt::Event(WATCH_EVENT_DRAGGING_UPDATE));
}

void DraggingWatch::onDragEnd() {
    // Synchronising can store a negative hour angle: -15 becomes 345, which gives hour 11 and a
    // detail of 11.5.
    int h = _currentRotationHours;
    if (h < 0) h += 360;
    _timeHours = static_cast<int>(std::floor(h / 30.0));
    _timeHoursDetail = roundHalfUp(h / 30.0 * 100) / 100;
    int m = _currentRotationMinutes;
    if (m < 0) m += 360;
    _timeMinutes = static_cast<int>(std::floor(m / 6.0));
    // A minute hand snapped to 360 degrees gives 60, the same place on the dial as 0.
    if (_timeMinutes == 60) _timeMinutes = 0;

    // Covers a drag that ended without reaching a new step: the update method noted its circle but
    // returned before setting the flag.
    if (_currentCircle == _dragcircleHours.get()) hoursMoved = true;
    if (_currentCircle == _dragcircleMinutes.get()) minutesMoved = true;
    _currentCircle = nullptr;

    if (waitForMoving && !(hoursMoved && minutesMoved)) {
        _waitTimer.once(WAIT_FOR_MOVING_MS, [this] { playHandScaling(); });
    } else {
        playHandScaling();
    }
}

}  // namespace zz
