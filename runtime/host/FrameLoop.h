#pragma once
#include <string>
#include <vector>

#include "runtime/text/TextFocus.h"

namespace rt {

class Services;

// What the window system (or a script) reports between two frames.
struct InputEvent {
    enum class Kind { Press, Move, Release, Leave, Resize, Text, Key };
    Kind kind = Kind::Move;
    double x = 0, y = 0;         // stage pixels (Press, Move, Release)
    int width = 0, height = 0;   // Resize
    std::string text;            // Text: typed text, composed UTF-8
    TextFocus::Key key = TextFocus::Key::Enter;  // Key: an editing key for the focused field
};

// One app frame, in the one order every host keeps:
//   1. input events          4. clip timelines and their frame actions
//   2. due timers            5. per-frame callbacks
//   3. tweens, timed callers 6. completions of background work (pollers)
// and then, when the host asks for it and the stage changed, drawing.
class FrameLoop {
public:
    explicit FrameLoop(Services& services) : services_(services) {}

    // Input for the next frame, in arrival order.
    void queue(const InputEvent& event) { input_.push_back(event); }
    // Runs a frame at app time timeMs; draws when `draw` is set and the stage changed.
    // Returns whether it drew.
    bool run(double timeMs, bool draw);

private:
    void deliver(const InputEvent& event);

    Services& services_;
    std::vector<InputEvent> input_;
};

}  // namespace rt
