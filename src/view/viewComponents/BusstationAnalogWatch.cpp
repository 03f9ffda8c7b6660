/*
 * Turns the hands of a library clip to a given time, passing over a hand the clip lacks.
 */
#include "view/viewComponents/BusstationAnalogWatch.h"

#include "Rounding.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

BusstationAnalogWatch::BusstationAnalogWatch(rt::Runtime& runtime) {
    _asset = createLibraryClip(runtime, "AssetBusstationAnalogWatch");
    _asset->gotoAndStop(1);
    addChild(_asset);
    hitArea_ = std::make_shared<rt::Shape>();
    hitArea_->graphics().beginFill(0xFFFFFF, 0);
    hitArea_->graphics().drawCircle(0, 0, roundHalfUp(_asset->width() / 2));
    hitArea_->graphics().endFill();
    addChild(hitArea_);
    _handHour = _asset->childAs<rt::Clip>("hour");
    _handMinute = _asset->childAs<rt::Clip>("minute");
}

void BusstationAnalogWatch::setTime(int hours, int minutes) {
    _asset->gotoAndStop(1);
    _hours = hours;
    _minutes = minutes;
    if (_handMinute) _handMinute->setRotation(roundHalfUp(minutes / 60.0 * 360));
    // The hour hand gains half a degree a minute on top of 30 degrees an hour: 8:30 gives 240 + 15
    // = 255. Hours of 12 and more simply turn past a full circle.
    if (_handHour) _handHour->setRotation(roundHalfUp(hours / 12.0 * 360) + roundHalfUp(minutes / 60.0 * 30));
}

}  // namespace zz
