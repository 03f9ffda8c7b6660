#pragma once
#include "runtime/animation/Timers.h"
#include "runtime/display/Clip.h"

namespace rt {
struct Runtime;
}

namespace zz {

// One light of the step bar: off, yellow or green, with a ring that blinks round the current step.
class FeedbackBarLight : public rt::Container {
public:
    static constexpr double BLINK_SPEED = 500;  // ms

    explicit FeedbackBarLight(rt::Runtime& runtime);

    // LIGHT_OFF, LIGHT_YELLOW or LIGHT_GREEN; any other grade leaves the light as it is.
    void setLight(int grade);
    // The ring shows 500 ms from now, then blinks 500 ms on, 500 ms off.
    void highlight();
    void lowlight();

    const rt::ClipPtr& asset() const { return _asset; }
    const rt::ClipPtr& ring() const { return _ring; }
    bool blinking() const { return _blinkTimer.pending(); }

private:
    rt::ClipPtr _asset;
    rt::ClipPtr _ring;
    rt::TimerSlot _blinkTimer;
};

}  // namespace zz
