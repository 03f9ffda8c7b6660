/*
 * Draws a time as two hand angles and animates changes of it. Drawing goes through updateTime,
 * which also resets the day minutes and the last target. moveToTime turns the hands minute by
 * minute and ends by drawing its target exactly; fadeToTime swaps the time while the hands are
 * invisible. A move is a tween of the clock itself, a fade is made of tweens of the hands.
 */
#include "view/viewComponents/Watch.h"

#include <stdexcept>

#include "Rounding.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/library/ClipLibrary.h"

namespace zz {

namespace {
constexpr double kMoveSeconds = 1.0;
constexpr double kFadeOutSeconds = 0.25;
constexpr double kFadeInSeconds = 0.5;
}  // namespace

Watch::Watch(rt::Runtime& runtime, const std::string& dialName) : _runtime(runtime) {
    if (!runtime.library) throw std::logic_error("Watch needs the clip library");
    _assetWatch = runtime.library->create(dialName);
    addChild(_assetWatch);
    _handHours = _assetWatch->childAs<rt::Clip>("handHours");
    _handMinutes = _assetWatch->childAs<rt::Clip>("handMinutes");
    if (!_handHours || !_handMinutes) throw std::logic_error(dialName + " has no handHours and handMinutes");
    _minuteLines = _assetWatch->childAs<rt::Clip>("minutelines");
    if (_minuteLines) _minuteLines->setVisible(false);
}

rt::Tweens& Watch::tweens() const { return *_runtime.tweens; }

void Watch::setHour(int hour) {
    _timeHours = hour;
    updateTime();
}

void Watch::setMinute(int minute) {
    _timeMinutes = minute;
    updateTime();
}

// Minutes also push the hour hand, by 30 degrees an hour: 3:35 gives 210 for the minute hand and
// 90 + 18 = 108 for the hour hand, 17.5 being rounded up.
void Watch::updateTime() {
    const int minuteAngle = static_cast<int>(roundHalfUp(_timeMinutes / 60.0 * 360));
    const int hourAngle = static_cast<int>(roundHalfUp(_timeHours / 12.0 * 360)) +
                          static_cast<int>(roundHalfUp(_timeMinutes / 60.0 * 30));
    _handMinutes->setRotation(minuteAngle);
    _handHours->setRotation(hourAngle);
    _currentRotationMinutes = minuteAngle;
    _currentRotationHours = hourAngle;
    _dayMinutes = _timeHours * 60 + _timeMinutes;
    _lastTargetDayMinutes = _dayMinutes;
}

void Watch::drawLastTarget() {
    // Copied first, because setHour runs updateTime, which overwrites the member with the new hour
    // and the old minute. For target 200 with minute 50 showing, setHour(3) leaves 230 there, and
    // the minute would come out as 50 instead of 20.
    const int target = _lastTargetDayMinutes;
    setHour(cutToInt(target / 60.0));
    setMinute(target % 60);
}

void Watch::moveToTime(int targetDayMinutes) {
    if (tweens().isTweening(*this) || _dayMinutesToMove > 0) {
        // A running move ends on its target at once; a screen's own tween of the clock stops where it stands.
        tweens().killTweensOf(*this);
        _dayMinutesToMove = 0;
        _dayMinutes = _lastTargetDayMinutes;
        drawLastTarget();
    }
    // Set only now, since drawLastTarget above needs the old target and writes the member again.
    _lastTargetDayMinutes = targetDayMinutes;

    int offset;
    int direction;
    if (_dayMinutes > targetDayMinutes) {
        offset = _dayMinutes - targetDayMinutes;
        direction = -1;
    } else {
        offset = targetDayMinutes - _dayMinutes;
        direction = 1;
    }
    const int dialMinutes = maxHours * 60;
    // More than half a turn is shorter the other way: from 60 to 660 the offset 600 becomes 120
    // and the hands run backwards. Exactly half a turn keeps its direction.
    if (offset > dialMinutes / 2) {
        offset = dialMinutes - offset;
        direction = -direction;
    }

    _dayMinutesToMove = offset;
    tweens().callTimes(
        *this, offset, kMoveSeconds,
        [this, direction] {
            --_dayMinutesToMove;
            // One step is one minute: 360 / 60 = 6 degrees for the minute hand, 30 / 60 = 0.5 for
            // the hour hand. _dayMinutes keeps the old time until onComplete.
            _handMinutes->setRotation(_handMinutes->rotation() + 6.0 * direction);
            _handHours->setRotation(_handHours->rotation() + 0.5 * direction);
        },
        {.onComplete = [this, targetDayMinutes] {
            _dayMinutesToMove = 0;
            _dayMinutes = targetDayMinutes;
            _lastTargetDayMinutes = targetDayMinutes;
            drawLastTarget();
        }});
}

void Watch::fadeToTime(int hour, int minute) {
    tweens().killTweensOf(*this);
    tweens().to(*_handHours, kFadeOutSeconds, {{"alpha", 0}}, {.onComplete = [this, hour] {
                    setHour(hour);
                    tweens().to(*_handHours, kFadeInSeconds, {{"alpha", 1}});
                }});
    tweens().to(*_handMinutes, kFadeOutSeconds, {{"alpha", 0}}, {.onComplete = [this, minute] {
                    setMinute(minute);
                    tweens().to(*_handMinutes, kFadeInSeconds, {{"alpha", 1}});
                }});
}

void Watch::playHandsAnimation() {
    _handHours->gotoAndPlay(2);
    _handMinutes->gotoAndPlay(2);
}

void Watch::showMinuteLines() {
    if (_minuteLines) _minuteLines->setVisible(true);
}

void Watch::addClickArea() {
    auto area = std::make_shared<rt::Container>();
    area->setName("watchClickarea");
    area->graphics().beginFill(0xFFFFFF);
    area->graphics().drawCircle(0, 0, _assetWatch->width() / 2);
    area->graphics().endFill();
    area->setAlpha(0);
    // Just above the dial, but below children that already lie in front of it.
    addChildAt(area, getChildIndex(_assetWatch) + 1);
}

}  // namespace zz
