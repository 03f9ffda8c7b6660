#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/Easing.h"
#include "runtime/animation/Tweenable.h"

namespace rt {

class FrameClock;

struct TweenProperty {
    std::string name;
    double value;  // the end value
};

struct TweenOptions {
    double delay = 0;  // seconds
    Ease ease = kDefaultEase;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

struct FrameTweenOptions {
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

struct TimedCallOptions {
    double delay = 0;  // seconds
    std::function<void()> onComplete;  // right after the last call
};

// The tweening engine, stepped once a frame by the host (after timers, before clip timelines).
//
// Property tweens run on app time. A tween takes its properties over from the running tweens of
// the same target when it is made, or once its delay has passed; a tween that loses all its
// properties that way ends at once, without onComplete. It begins (reads its start values, calls
// onStart) in the first frame after the one it was made in, a delayed one in the frame that
// reaches its delay, and completes in the frame that reaches its end. Within a frame tweens move
// in creation order. A 0 s tween without delay begins, updates and completes inside to().
//
// Frame tweens count app frames, not time: over N frames the clip stops on frames evenly spaced
// from the frame it shows when the tween is made to the target (rounded half up), one per app
// frame, the target on the N-th. Making one ends the clip's running frame tween at once.
//
// A timed caller makes `count` calls spread evenly over a duration, call i due at i/count of it;
// each frame makes every call due by then, so a slow frame catches up several at once.
//
// Every kind is bound to a target: isTweening and killTweensOf see all of them. Tweens hold only
// the target's life token, so a destroyed target's tweens do nothing and are dropped.
class Tweens {
public:
    using Id = std::uint64_t;  // 0 is never a valid id

    explicit Tweens(FrameClock& clock);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Throws std::invalid_argument for a property the target does not have.
    Id to(Tweenable& target, double seconds, std::vector<TweenProperty> properties,
          TweenOptions options = {});

    // One clip frame per app frame from the current frame to targetFrame: |target - current| frames.
    // The clip must also be a Tweenable (every display clip is); otherwise std::invalid_argument.
    Id playFramesTo(FramePlayable& clip, int targetFrame, FrameTweenOptions options = {});
    // Exactly `frames` app frames from the current frame to targetFrame.
    Id frameTween(FramePlayable& clip, int targetFrame, int frames, FrameTweenOptions options = {});
    // App frames a frame tween runs; 0 for anything else or a finished tween.
    int frameTweenLength(Id id) const;

    Id callTimes(Tweenable& target, int count, double seconds, std::function<void()> call,
                 TimedCallOptions options = {});

    // Whether a tween, frame tween or timed caller of the target runs (one waiting for its delay
    // does not count until the delay has passed).
    bool isTweening(const Tweenable& target) const;
    // Ends every tween of the target, delayed ones included; no completion runs.
    void killTweensOf(const Tweenable& target);
    void kill(Id id);
    bool active(Id id) const;

    // Host side: advance everything to the clock's current time and frame.
    void step();
    std::size_t count() const;

private:
    struct Tween;
    Tween& add(std::unique_ptr<Tween> tween);
    Tween* find(Id id) const;
    void takeOver(Tween& t);
    void begin(Tween& t);
    void render(Tween& t);
    void finish(Tween& t);
    void runNow(Tween& t);
    Tweenable* frameTarget(FramePlayable& clip) const;

    FrameClock& clock_;
    Id nextId_ = 1;
    std::vector<std::unique_ptr<Tween>> tweens_;  // creation order
};

}  // namespace rt
