#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace rt {

// Frames the app runs per second of app time. Frame tweens and per-frame checks count these frames.
inline constexpr int FRAME_RATE = 30;

// App time and the frame counter, plus the two per-frame hooks that are not timers or tweens:
// per-frame callbacks (the app's "enter frame" listeners) and pollers (backends handing over what
// their background work completed). The host drives it; see runtime/host/FrameLoop.h for the order.
class FrameClock {
public:
    using Id = std::uint64_t;  // 0 is never a valid id
    using Callback = std::function<void()>;

    // Time of frame n when frames come exactly on schedule (the virtual clock), in ms.
    static double frameTimeMs(std::int64_t n) { return static_cast<double>(n) * 1000.0 / FRAME_RATE; }

    // App time in ms. During a timer's callback it reads the timer's due time.
    double nowMs() const { return now_; }
    // Frames begun so far; the first frame is number 1.
    std::int64_t frame() const { return frame_; }

    Id addFrameCallback(Callback fn);
    void removeFrameCallback(Id id);
    Id addPoller(Callback fn);
    void removePoller(Id id);
    // Thread-safe: the only call a background thread may make. fn runs on the app's thread,
    // in the completions phase of the next frame, after the pollers.
    void post(Callback fn);

    // Host side.
    void beginFrame(double timeMs);      // counts a frame and sets app time
    void runFrameCallbacks();
    void runPollers();                   // pollers, then posted completions
    void setNowMs(double timeMs) { now_ = timeMs; }  // timers fire at their own due time

private:
    struct Entry {
        Id id;
        Callback fn;
    };
    static void runList(std::vector<Entry>& list);
    static void removeFrom(std::vector<Entry>& list, Id id);

    double now_ = 0;
    std::int64_t frame_ = 0;
    Id nextId_ = 1;
    std::vector<Entry> frameCallbacks_;
    std::vector<Entry> pollers_;
    std::mutex postedMutex_;
    std::vector<Callback> posted_;
};

}  // namespace rt
