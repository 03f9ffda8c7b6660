#pragma once

namespace rt {

// The mouse as the window host reports it to the stage. While a button is held the window system keeps
// sending moves to the window (mouse capture) and no leave, so the host itself notices the pointer going
// out of the window then; a drag ends there as when the pointer leaves with no button held. The stage hears
// one leave however the pointer went out.
class WindowPointer {
public:
    void press() {
        held_ = true;
        outside_ = false;
    }
    void release() { held_ = false; }
    // A move to (x, y) in a window of width x height: true when the stage should hear a leave before it.
    bool leavesWithMove(double x, double y, int width, int height) {
        const bool out = x < 0 || y < 0 || x >= width || y >= height;
        if (!out) {
            outside_ = false;
            return false;
        }
        if (!held_ || outside_) return false;
        outside_ = true;
        return true;
    }
    // The window system says the pointer left: true when the stage has not heard of it yet.
    bool leaves() {
        if (outside_) return false;
        outside_ = true;
        return true;
    }
    // The pointer came into the window again.
    void enters() { outside_ = false; }

private:
    bool held_ = false;
    bool outside_ = false;
};

}  // namespace rt
