#pragma once
#include <cstdint>
#include <string>

#include "runtime/host/FrameLoop.h"

namespace rt {

class Services;
struct PointerScript;

// Runs the app on the virtual clock: frame n (from 0) at app time n / FRAME_RATE seconds, as fast as
// the machine goes, with no window and no audio device. Nothing is drawn but screenshots.
class HeadlessHost {
public:
    explicit HeadlessHost(Services& services) : services_(services), loop_(services) {}

    // Runs every frame not yet run whose time is at or before ms.
    void runUntil(double ms);
    void runFrames(int count);
    // App time of the next frame.
    double nextFrameMs() const;
    // Input for the next frame.
    void queue(const InputEvent& event) { loop_.queue(event); }
    // Draws the stage as it stands and writes it as a PNG; false when the file cannot be written.
    bool screenshot(const std::string& path);

    // The binary's headless run: the script's pointer input at its times, the screenshots of the
    // options at theirs, until --run-ms (or the last scripted time). Returns the exit code.
    int run(const PointerScript& script);

private:
    void runFrame();

    Services& services_;
    FrameLoop loop_;
    std::int64_t nextFrame_ = 0;
};

}  // namespace rt
