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
};

}  // namespace rt
