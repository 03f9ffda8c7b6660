#pragma once
#include <string>

namespace rt {

class Services;
struct PointerScript;

// Runs the app in a resizable desktop window at FRAME_RATE frames a second of real time: mouse and
// touch become press/move/release, the pointer leaving the window (with the button held too) a stage
// leave, a resize a stage resize. The window is full screen while the stage asks for it (--window starts
// in a window); F11 toggles full screen, Escape leaves it; Ctrl+Q or closing the window ends the run. The stage is drawn and shown only
// when it changed. --run-ms, --screenshot and --input work here too, on real time.
// Returns the exit code; on a window system failure writes one line to stderr and returns 1.
int runWindow(Services& services, const PointerScript& script);

}  // namespace rt
