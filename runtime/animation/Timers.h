#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace rt {

class FrameClock;

// One-shot and repeating timers on app time. Each frame the host fires every timer that has
// come due, each at its exact due time (the clock reads that time during the callback), earliest
// first and in creation order when due together. A repeating timer keeps its period exactly, so
// several ticks of it fall into one long frame step rather than drifting.
class Timers {
public:
    using Id = std::uint64_t;  // 0 means "no timer"

    explicit Timers(FrameClock& clock) : clock_(clock) {}

    // Calls fn once, delayMs after now.
    Id once(double delayMs, std::function<void()> fn);
    // Calls fn every periodMs; repeatCount 0 repeats until cancelled.
    Id every(double periodMs, std::function<void()> fn, int repeatCount = 0);
    // Stops a timer; unknown or finished ids are ignored. Safe inside any callback, its own included.
    void cancel(Id id);
    bool active(Id id) const { return timers_.count(id) != 0; }

    // Host side: fire everything due at or before the clock's current time.
    void fireDue();
    std::optional<double> nextDueMs() const;
    std::size_t count() const { return timers_.size(); }

private:
    struct Timer {
        double dueMs;
        double periodMs;
        int remaining;  // ticks still to come; 0 = endless
        std::function<void()> fn;
    };
    using Key = std::pair<double, Id>;  // (due time, creation order)

    Id add(double delayMs, double periodMs, int repeatCount, std::function<void()> fn);

    FrameClock& clock_;
    Id nextId_ = 1;
    std::map<Id, Timer> timers_;
    std::map<Key, Id> queue_;
};

// Holds at most one pending timer, as "the idle timer" of a screen does: setting it again cancels
// the pending one first, and it is cancelled when the holder goes away.
class TimerSlot {
public:
    explicit TimerSlot(Timers& timers) : timers_(&timers) {}
    ~TimerSlot() { cancel(); }
    TimerSlot(const TimerSlot&) = delete;
    TimerSlot& operator=(const TimerSlot&) = delete;

    void once(double delayMs, std::function<void()> fn);
    void every(double periodMs, std::function<void()> fn, int repeatCount = 0);
    void cancel();
    bool pending() const { return id_ != 0 && timers_->active(id_); }

private:
    Timers* timers_;
    Timers::Id id_ = 0;
};

}  // namespace rt
