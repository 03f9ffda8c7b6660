#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/FrameClock.h"
#include "runtime/animation/Timers.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Event.h"

namespace rt {

struct Runtime;

// Everything one owner starts that can act later: timers, tweens, frame tweens, timed callers, frame
// callbacks and event listeners. end() stops all of them at once, so an owner that leaves (a game that is
// cleaned or hidden, a screen that closes) needs no list of its own. Finished timers and tweens are
// forgotten as new ones come; a listener whose dispatcher is gone is simply dropped. Safe to end inside
// any of its own callbacks.
class Scope {
public:
    Scope(FrameClock& clock, Timers& timers, Tweens& tweens);
    explicit Scope(const Runtime& runtime);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    Timers::Id after(double delayMs, std::function<void()> fn);
    Timers::Id every(double periodMs, std::function<void()> fn, int repeatCount = 0);
    Tweens::Id tween(Tweenable& target, double seconds, std::vector<TweenProperty> properties,
                     TweenOptions options = {});
    Tweens::Id playFramesTo(FramePlayable& clip, int targetFrame, FrameTweenOptions options = {});
    Tweens::Id frameTween(FramePlayable& clip, int targetFrame, int frames, FrameTweenOptions options = {});
    Tweens::Id callTimes(Tweenable& target, int count, double seconds, std::function<void()> call,
                         TimedCallOptions options = {});
    FrameClock::Id onFrame(FrameClock::Callback fn);
    ListenerId listen(EventDispatcher& target, const std::string& type, Listener fn);

    // Each ends one thing of this scope early; 0 and unknown ids are ignored.
    void cancel(Timers::Id id);
    void kill(Tweens::Id id);
    void removeFrameCallback(FrameClock::Id id);
    void unlisten(ListenerId id);

    void end();
    // What can still act: pending timers, running tweens, frame callbacks, listeners.
    std::size_t size();
    bool empty() { return size() == 0; }

private:
    struct Listening {
        std::weak_ptr<void> life;
        EventDispatcher* target;
        ListenerId id;
    };
    void forgetFinished();
    Tweens::Id keep(Tweens::Id id);

    FrameClock& clock_;
    Timers& timers_;
    Tweens& tweens_;
    std::vector<Timers::Id> timerIds_;
    std::vector<Tweens::Id> tweenIds_;
    std::vector<FrameClock::Id> frameIds_;
    std::vector<Listening> listeners_;
};

}  // namespace rt
