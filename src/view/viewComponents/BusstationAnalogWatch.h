#pragma once
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"

namespace rt {
struct Runtime;
}

namespace zz {

// One of the three small clocks of the bus stop: the clip AssetBusstationAnalogWatch with its hands
// "hour" and "minute", and above it a transparent disc as wide as the clip, so the whole face is one
// pointer target.
class BusstationAnalogWatch : public rt::Container {
public:
    explicit BusstationAnalogWatch(rt::Runtime& runtime);

    // Shows the time at frame 1, hands turned as the other clocks of the app turn them.
    void setTime(int hours, int minutes);
    int hours() const { return _hours; }
    int minutes() const { return _minutes; }

    const rt::ClipPtr& asset() const { return _asset; }
    const rt::ClipPtr& handHour() const { return _handHour; }
    const rt::ClipPtr& handMinute() const { return _handMinute; }
    const rt::ShapePtr& hitArea() const { return hitArea_; }

private:
    rt::ClipPtr _asset;
    rt::ClipPtr _handHour;
    rt::ClipPtr _handMinute;
    rt::ShapePtr hitArea_;
    int _hours = 0;
    int _minutes = 0;
};

}  // namespace zz
