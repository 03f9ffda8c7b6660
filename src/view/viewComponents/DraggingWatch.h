#pragma once
#include <memory>
#include <optional>
#include <string>

#include "runtime/animation/Timers.h"
#include "view/viewComponents/Watch.h"

namespace zz {

class DragCircle;

// A clock whose hands the child drags, one drag circle per hand. Each hand snaps to a fixed number of
// positions per turn, the hour hand may follow the minute hand, and each drag end reads the time back
// from the hands. The circles are hidden, and take no presses, until their hand is activated.
class DraggingWatch : public Watch {
public:
    static inline const std::string WATCH_EVENT_DRAGGING_UPDATE = "WatchEventDraggingUpdate";
    static inline const std::string WATCH_EVENT_DRAGGING_COMPLETE = "WatchEventDraggingComplete";
    static constexpr double WAIT_FOR_MOVING_MS = 5000;

    DraggingWatch(rt::Runtime& runtime, int minuteHandSteps = 12, int hourHandSteps = 60,
                  const std::string& dialName = "AssetWatch");
    ~DraggingWatch() override;

    void setHour(int hour) override;
    void setMinute(int minute) override;

    void activateHoursDragging();
    void activateMinutesDragging();
    void deactivateHoursDragging();
    void deactivateMinutesDragging();

    void stopHandScaling();
    void playHandScaling();

    bool synchroniseHands = true;
    bool waitForMoving = false;
    bool hoursMoved = false;
    bool minutesMoved = false;
    // The hour hand's position in hours (two decimals), from the last drag end on.
    std::optional<double> timeHoursDetail() const { return _timeHoursDetail; }

    int minuteHandStepAngle() const { return _minuteHandStepAngle; }
    int hourHandStepAngle() const { return _hourHandStepAngle; }
    const std::shared_ptr<DragCircle>& dragcircleHours() const { return _dragcircleHours; }
    const std::shared_ptr<DragCircle>& dragcircleMinutes() const { return _dragcircleMinutes; }

private:
    struct Listening {
        rt::ListenerId update = 0, end = 0;
        bool active() const { return update != 0; }
    };
    void activate(DragCircle& circle, Listening& listening, void (DraggingWatch::*onUpdate)());
    void deactivate(DragCircle& circle, Listening& listening);
    void onHoursUpdate();
    void onMinutesUpdate();
    void onDragEnd();
    void placeHandles();

    int _minuteHandSteps;
    int _hourHandSteps;
    int _minuteHandStepAngle;
    int _hourHandStepAngle;
    std::shared_ptr<DragCircle> _dragcircleHours;
    std::shared_ptr<DragCircle> _dragcircleMinutes;
    DragCircle* _currentCircle = nullptr;
    Listening _hoursListening, _minutesListening;
    std::optional<double> _timeHoursDetail;
    rt::TimerSlot _waitTimer;
};

}  // namespace zz
