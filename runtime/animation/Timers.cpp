#include "runtime/animation/Timers.h"

#include <algorithm>

#include "runtime/animation/FrameClock.h"

namespace rt {

namespace {
// Frame times are sums of thirds of milliseconds; a due time this close to the frame counts as due.
constexpr double kDueSlackMs = 1e-6;
}  // namespace

Timers::Id Timers::once(double delayMs, std::function<void()> fn) {
    return add(delayMs, 0, 1, std::move(fn));
}

Timers::Id Timers::every(double periodMs, std::function<void()> fn, int repeatCount) {
    return add(periodMs, periodMs, std::max(0, repeatCount), std::move(fn));
}

Timers::Id Timers::add(double delayMs, double periodMs, int repeatCount, std::function<void()> fn) {
    Id id = nextId_++;
    double due = clock_.nowMs() + std::max(0.0, delayMs);
    timers_.emplace(id, Timer{due, periodMs, repeatCount, std::move(fn)});
    queue_.emplace(Key{due, id}, id);
    return id;
}

void Timers::cancel(Id id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    queue_.erase(Key{it->second.dueMs, id});
    timers_.erase(it);
}

void Timers::fireDue() {
    const double frameTime = clock_.nowMs();
    while (!queue_.empty()) {
        auto head = queue_.begin();
        double due = head->first.first;
        if (due > frameTime + kDueSlackMs) break;
        Id id = head->second;
        queue_.erase(head);
        Timer& t = timers_.at(id);
        std::function<void()> fn = t.fn;  // the timer may be cancelled or replaced by its own callback
        bool last = t.remaining == 1;
        if (last) {
            timers_.erase(id);
        } else {
            if (t.remaining > 1) --t.remaining;
            // A period of 0 would never let time move on; such a timer ticks once per frame.
            t.dueMs = t.periodMs > 0 ? due + t.periodMs : frameTime + 1.0;
            queue_.emplace(Key{t.dueMs, id}, id);
        }
        clock_.setNowMs(std::max(due, 0.0));
        fn();
    }
    clock_.setNowMs(frameTime);
}

std::optional<double> Timers::nextDueMs() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first.first;
}

void TimerSlot::once(double delayMs, std::function<void()> fn) {
    cancel();
    id_ = timers_->once(delayMs, std::move(fn));
}

void TimerSlot::every(double periodMs, std::function<void()> fn, int repeatCount) {
    cancel();
    id_ = timers_->every(periodMs, std::move(fn), repeatCount);
}

void TimerSlot::cancel() {
    if (id_ != 0) timers_->cancel(id_);
    id_ = 0;
}

}  // namespace rt
