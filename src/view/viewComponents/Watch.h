#pragma once
#include <string>

#include "runtime/display/Clip.h"

namespace rt {
struct Runtime;
class Tweens;
}  // namespace rt

namespace zz {

// An analogue clock on a 12-hour dial: one dial clip from the library whose hands "handHours" and
// "handMinutes" turn about the dial's centre, the clock's origin. It shows a time at once, moves the
// hands to another time in one second the shorter way round, or fades them out and in at a new time.
class Watch : public rt::Container {
public:
    explicit Watch(rt::Runtime& runtime, const std::string& dialName = "AssetWatch");

    // A time is set by setHour, then setMinute; each draws at once.
    virtual void setHour(int hour);
    virtual void setMinute(int minute);
    void updateTime();
    // The animated move to hour * 60 + minute.
    void moveToTime(int targetDayMinutes);
    void fadeToTime(int hour, int minute);
    void playHandsAnimation();
    void showMinuteLines();
    // A transparent disc over the face, so that a tap anywhere on it hits the clock.
    void addClickArea();

    int timeHours() const { return _timeHours; }
    int timeMinutes() const { return _timeMinutes; }
    int dayMinutes() const { return _dayMinutes; }
    // The time last drawn or last asked for by moveToTime.
    int lastTargetDayMinutes() const { return _lastTargetDayMinutes; }
    // Whole-degree hand angles as last drawn; the hour angle is not wrapped (12:35 gives 378).
    int currentRotationHours() const { return _currentRotationHours; }
    int currentRotationMinutes() const { return _currentRotationMinutes; }
    int dayMinutesToMove() const { return _dayMinutesToMove; }
    const rt::ClipPtr& assetWatch() const { return _assetWatch; }
    const rt::ClipPtr& handHours() const { return _handHours; }
    const rt::ClipPtr& handMinutes() const { return _handMinutes; }
    const rt::ClipPtr& minuteLines() const { return _minuteLines; }

    // Hours in one turn of the dial, read only by moveToTime.
    int maxHours = 12;

protected:
    rt::Runtime& runtime() const { return _runtime; }
    rt::Tweens& tweens() const;
    // Draws _lastTargetDayMinutes at once through setHour and setMinute.
    void drawLastTarget();

    rt::Runtime& _runtime;
    rt::ClipPtr _assetWatch;
    rt::ClipPtr _handHours;
    rt::ClipPtr _handMinutes;
    rt::ClipPtr _minuteLines;
    int _timeHours = 0;
    int _timeMinutes = 0;
    int _currentRotationHours = 0;
    int _currentRotationMinutes = 0;
    int _dayMinutes = 0;
    int _lastTargetDayMinutes = 0;
    int _dayMinutesToMove = 0;
};

}  // namespace zz
