/*
 * Files the id of whatever an owner starts through it, so that one call can undo the lot. Each
 * starter passes its work to the timers, tweens, clock or dispatcher and keeps the returned id in
 * the matching list; the early enders act on the service first and then drop the id. The clock,
 * timers and tweens are held by reference and must outlive the scope, because its destructor calls
 * end().
 */
#include "runtime/Scope.h"

#include <algorithm>

#include "runtime/Runtime.h"

namespace rt {

Scope::Scope(FrameClock& clock, Timers& timers, Tweens& tweens) : clock_(clock), timers_(timers), tweens_(tweens) {}

// The runtime's clock, timers and tweens must already be set: they start as null and are
// dereferenced here.
Scope::Scope(const Runtime& runtime) : Scope(*runtime.clock, *runtime.timers, *runtime.tweens) {}

Scope::~Scope() { end(); }

// Keeps the lists from growing with every short timer or tween while the owner lives. Frame
// callbacks are not swept, since they run until they are removed.
void Scope::forgetFinished() {
    std::erase_if(timerIds_, [&](Timers::Id id) { return !timers_.active(id); });
    std::erase_if(tweenIds_, [&](Tweens::Id id) { return !tweens_.active(id); });
    std::erase_if(listeners_, [](const Listening& l) { return l.life.expired(); });
}

Timers::Id Scope::after(double delayMs, std::function<void()> fn) {
    forgetFinished();
    auto id = timers_.once(delayMs, std::move(fn));
    timerIds_.push_back(id);
    return id;
}

Timers::Id Scope::every(double periodMs, std::function<void()> fn, int repeatCount) {
    forgetFinished();
    auto id = timers_.every(periodMs, std::move(fn), repeatCount);
    timerIds_.push_back(id);
    return id;
}

// The id goes back to the caller even when it is not filed; killing it later does nothing.
Tweens::Id Scope::keep(Tweens::Id id) {
    // A 0 s tween has already run its course inside the call.
    if (tweens_.active(id)) tweenIds_.push_back(id);
    return id;
}

Tweens::Id Scope::tween(Tweenable& target, double seconds, std::vector<TweenProperty> properties,
                        TweenOptions options) {
    forgetFinished();
    return keep(tweens_.to(target, seconds, std::move(properties), std::move(options)));
}

Tweens::Id Scope::playFramesTo(FramePlayable& clip, int targetFrame, FrameTweenOptions options) {
    forgetFinished();
    return keep(tweens_.playFramesTo(clip, targetFrame, std::move(options)));
}

Tweens::Id Scope::frameTween(FramePlayable& clip, int targetFrame, int frames, FrameTweenOptions options) {
    forgetFinished();
    return keep(tweens_.frameTween(clip, targetFrame, frames, std::move(options)));
}

Tweens::Id Scope::callTimes(Tweenable& target, int count, double seconds, std::function<void()> call,
                            TimedCallOptions options) {
    forgetFinished();
    return keep(tweens_.callTimes(target, count, seconds, std::move(call), std::move(options)));
}

FrameClock::Id Scope::onFrame(FrameClock::Callback fn) {
    auto id = clock_.addFrameCallback(std::move(fn));
    frameIds_.push_back(id);
    return id;
}

ListenerId Scope::listen(EventDispatcher& target, const std::string& type, Listener fn) {
    forgetFinished();
    auto id = target.addEventListener(type, std::move(fn));
    // The dispatcher is kept as a bare pointer, and the life token beside it tells whether that
    // pointer may still be followed.
    listeners_.push_back({target.dispatcherLife(), &target, id});
    return id;
}

void Scope::cancel(Timers::Id id) {
    if (!id) return;
    timers_.cancel(id);
    std::erase(timerIds_, id);
}

void Scope::kill(Tweens::Id id) {
    if (!id) return;
    tweens_.kill(id);
    std::erase(tweenIds_, id);
}

void Scope::removeFrameCallback(FrameClock::Id id) {
    if (!id) return;
    clock_.removeFrameCallback(id);
    std::erase(frameIds_, id);
}

void Scope::unlisten(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listening& l) { return l.id == id; });
    if (it == listeners_.end()) return;
    // With an expired token the target pointer dangles, so just the record is erased.
    if (!it->life.expired()) it->target->removeEventListener(id);
    listeners_.erase(it);
}

void Scope::end() {
    // Taken out first: a callback run by the ending may start something new in this scope.
    auto timers = std::move(timerIds_);
    auto tweens = std::move(tweenIds_);
    auto frames = std::move(frameIds_);
    auto listeners = std::move(listeners_);
    // A moved-from vector is valid but its content is unspecified, so the lists are emptied
    // explicitly before anything new can be filed in them.
    timerIds_.clear();
    tweenIds_.clear();
    frameIds_.clear();
    listeners_.clear();
    for (auto id : timers) timers_.cancel(id);
    for (auto id : tweens) tweens_.kill(id);
    for (auto id : frames) clock_.removeFrameCallback(id);
    for (const auto& l : listeners)
        if (!l.life.expired()) l.target->removeEventListener(l.id);
}

// Sweeps first, which is why it is not const: timers and tweens that ended since the last start
// are not counted.
std::size_t Scope::size() {
    forgetFinished();
    return timerIds_.size() + tweenIds_.size() + frameIds_.size() + listeners_.size();
}

}  // namespace rt
