#pragma once
#include "runtime/display/Event.h"

namespace rt {

// The application's place on the desktop: the window host reports ACTIVATE when the app's window
// takes the focus again and DEACTIVATE when it loses it. Headless runs report nothing by themselves.
class Lifecycle : public EventDispatcher {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    void activated() { dispatchEvent(Event(ACTIVATE)); }
    void deactivated() { dispatchEvent(Event(DEACTIVATE)); }

    // Keeps the screen from blanking (a video plays); the window host applies each change.
    void setKeepAwake(bool on) { keepAwake_ = on; }
    bool keepAwake() const { return keepAwake_; }

private:
    bool keepAwake_ = false;
};

}  // namespace rt
