/*
 * Runs property tweens, frame tweens and timed calls from one list. The public starters build a
 * Tween and add() stamps it with an id, the app time and the frame number. step() then takes it
 * through takeOver(), begin(), render() and finish(); work with neither duration nor delay goes
 * the same way at once through runNow(). Killing a tween just sets its done flag, and step()
 * erases dead entries after its pass, so callbacks can kill tweens without disturbing the loop.
 */
#include "runtime/animation/Tweens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/animation/FrameClock.h"

namespace rt {

namespace {
constexpr double kSlackMs = 1e-6;  // frame times are sums of thirds of a millisecond
constexpr const char* kFrameProperty = "frame";

int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }
}  // namespace

struct Tweens::Tween {
    enum class Kind { Properties, Frames, Calls };
    struct Channel {
        std::string name;
        double from = 0;
        double to = 0;
    };

    Id id = 0;
    Kind kind = Kind::Properties;
    const Tweenable* key = nullptr;  // identity of the target; valid only while life holds
    Tweenable* target = nullptr;
    // Set for frame tweens only. It is the same object as target seen through its other interface,
    // so one life token guards both pointers.
    FramePlayable* clip = nullptr;
    std::weak_ptr<void> life;
    bool tookOver = false;  // has taken its properties over from older tweens
    bool started = false;   // has read its start values
    bool done = false;

    // Time-based kinds.
    double createdMs = 0;
    double startMs = 0;
    double durationMs = 0;
    Ease ease = kDefaultEase;
    std::vector<Channel> channels;  // Frames: one channel named "frame"

    // Frames.
    std::int64_t createdFrame = 0;
    int frames = 0;

    // Calls.
    int calls = 0;
    int callsMade = 0;
    std::function<void()> call;

    std::function<void()> onStart, onUpdate, onComplete;

    // A destroyed target makes a tween as dead as a finished one. Check this before following
    // target or clip, and again after running a callback.
    bool alive() const { return !done && !life.expired(); }
};

Tweens::Tweens(FrameClock& clock) : clock_(clock) {}
Tweens::~Tweens() = default;

// The list owns tweens through unique_ptr, so the returned reference survives growth of the
// vector. Ids are handed out in rising order, which find() needs for its binary search.
Tweens::Tween& Tweens::add(std::unique_ptr<Tween> tween) {
    tween->id = nextId_++;
    tween->createdMs = clock_.nowMs();
    tween->createdFrame = clock_.frame();
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

Tweens::Id Tweens::to(Tweenable& target, double seconds, std::vector<TweenProperty> properties,
                      TweenOptions options) {
    auto t = std::make_unique<Tween>();
    t->kind = Tween::Kind::Properties;
    t->key = &target;
    t->target = &target;
    t->life = target.lifeToken();
    for (auto& p : properties) {
        // Throws before add(), so an unknown name leaves no half-made tween in the list.
        if (!target.hasTweenProperty(p.name))
            throw std::invalid_argument("tween of unknown property \"" + p.name + "\"");
        t->channels.push_back({std::move(p.name), 0, p.value});
    }
    t->durationMs = std::max(0.0, seconds) * 1000.0;
    t->ease = options.ease;
    t->onStart = std::move(options.onStart);
    t->onUpdate = std::move(options.onUpdate);
    t->onComplete = std::move(options.onComplete);
    Tween& added = add(std::move(t));
    added.startMs = added.createdMs + std::max(0.0, options.delay) * 1000.0;
    // Without a delay the properties are taken over now, although the tween does not begin until a
    // later step(). With a delay the takeover waits too, so older tweens keep running until then.
    if (options.delay <= 0) {
        if (added.durationMs == 0) runNow(added);
        else takeOver(added);
    }
    return added.id;
}

Tweenable* Tweens::frameTarget(FramePlayable& clip) const {
    // The two interfaces are unrelated, so this casts across the actual object and gives null when
    // it is not Tweenable as well.
    auto* target = dynamic_cast<Tweenable*>(&clip);
    if (!target) throw std::invalid_argument("frame tween of a clip that is not tweenable");
    return target;
}

Tweens::Id Tweens::playFramesTo(FramePlayable& clip, int targetFrame, FrameTweenOptions options) {
    // One clock frame for each clip frame of distance: from frame 10 to frame 4 takes 6. A clip
    // already at its target gives 0, which completes inside the call.
    return frameTween(clip, targetFrame, std::abs(targetFrame - clip.currentFrame()), std::move(options));
}

Tweens::Id Tweens::frameTween(FramePlayable& clip, int targetFrame, int frames, FrameTweenOptions options) {
    Tweenable* target = frameTarget(clip);
    auto t = std::make_unique<Tween>();
    t->kind = Tween::Kind::Frames;
    t->key = target;
    t->target = target;
    t->clip = &clip;
    t->life = target->lifeToken();
    t->channels.push_back({kFrameProperty, 0, static_cast<double>(targetFrame)});
    t->frames = std::max(0, frames);
    t->onUpdate = std::move(options.onUpdate);
    t->onComplete = std::move(options.onComplete);
    Tween& added = add(std::move(t));
    added.startMs = added.createdMs;
    // A frame tween begins when it is made: it replaces the clip's running frame tween at once and
    // counts from the frame the clip shows now.
    if (added.frames == 0) {
        runNow(added);
    } else {
        takeOver(added);
        begin(added);
    }
    return added.id;
}

int Tweens::frameTweenLength(Id id) const {
    const Tween* t = find(id);
    return (t && t->kind == Tween::Kind::Frames && t->alive()) ? t->frames : 0;
}

Tweens::Id Tweens::callTimes(Tweenable& target, int count, double seconds, std::function<void()> call,
                             TimedCallOptions options) {
    auto t = std::make_unique<Tween>();
    t->kind = Tween::Kind::Calls;
    t->key = &target;
    t->target = &target;
    t->life = target.lifeToken();
    t->calls = std::max(0, count);
    t->call = std::move(call);
    t->durationMs = std::max(0.0, seconds) * 1000.0;
    t->onComplete = std::move(options.onComplete);
    Tween& added = add(std::move(t));
    added.startMs = added.createdMs + std::max(0.0, options.delay) * 1000.0;
    // A duration of 0 makes all the calls right here, before the id is returned.
    if (added.durationMs == 0 && options.delay <= 0) runNow(added);
    return added.id;
}

// A tween that needs no time: begin and finish inside the call that made it.
void Tweens::runNow(Tween& t) {
    // The id is saved because the tween is looked up again after begin(). The finished record
    // stays in the list until the next step() erases it.
    Id id = t.id;
    if (!t.tookOver) takeOver(t);
    begin(t);
    // begin() may have run callbacks that grew tweens_; look the tween up again.
    if (Tween* again = find(id); again && again->alive()) render(*again);
}

bool Tweens::isTweening(const Tweenable& target) const {
    const double now = clock_.nowMs();
    // The address alone does not identify a target, since a new object may reuse that of a
    // destroyed one; alive() rules out the stale entries. A delayed tween counts from its start
    // time on.
    for (const auto& t : tweens_)
        if (t->key == &target && t->alive() && (t->started || t->startMs <= now + kSlackMs)) return true;
    return false;
}

void Tweens::killTweensOf(const Tweenable& target) {
    // Reaches tweens still waiting for their delay and timed callers too, and runs no completion
    // callbacks.
    for (auto& t : tweens_)
        if (t->key == &target && !t->life.expired()) t->done = true;
}

void Tweens::kill(Id id) {
    if (Tween* t = find(id)) t->done = true;
}

bool Tweens::active(Id id) const {
    const Tween* t = find(id);
    return t && t->alive();
}

std::size_t Tweens::count() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->alive(); });
}

Tweens::Tween* Tweens::find(Id id) const {
    // Ids grow with creation order, and so does the list.
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const std::unique_ptr<Tween>& t, Id v) { return t->id < v; });
    return (it != tweens_.end() && (*it)->id == id) ? it->get() : nullptr;
}

// Running tweens of the same target lose the properties this one animates; one left with
// nothing to animate ends without its completion.
void Tweens::takeOver(Tween& t) {
    // Overlap is decided by channel name. A tween of x and y that meets a new tween of x goes on
    // with y alone, and a frame tween, whose one channel is "frame", leaves both running. The flag
    // keeps step() from repeating the takeover.
    t.tookOver = true;
    for (auto& other : tweens_) {
        Tween& o = *other;
        if (&o == &t || o.key != t.key || !o.alive() || o.kind == Tween::Kind::Calls) continue;
        if (!o.started && !o.tookOver) continue;  // still waiting for its delay
        auto& oc = o.channels;
        oc.erase(std::remove_if(oc.begin(), oc.end(),
                                [&](const Tween::Channel& c) {
                                    return std::any_of(t.channels.begin(), t.channels.end(),
                                                       [&](const Tween::Channel& mine) { return mine.name == c.name; });
                                }),
                 oc.end());
        if (oc.empty()) o.done = true;
    }
}

void Tweens::begin(Tween& t) {
    t.started = true;
    // Start values are read here and not when the tween is made, so a delayed tween sets out from
    // wherever its target is by then.
    for (auto& c : t.channels)
        c.from = t.kind == Tween::Kind::Frames ? t.clip->currentFrame() : t.target->tweenProperty(c.name);
    if (t.onStart) {
        auto fn = t.onStart;
        fn();
    }
}

void Tweens::render(Tween& t) {
    Id id = t.id;
    bool complete = false;
    switch (t.kind) {
        case Tween::Kind::Properties: {
            double elapsed = clock_.nowMs() - t.startMs;
            double p = t.durationMs <= 0 || elapsed >= t.durationMs - kSlackMs ? 1.0 : std::max(0.0, elapsed / t.durationMs);
            complete = p >= 1.0;
            double e = complete ? 1.0 : ease(t.ease, p);
            // The last step writes the end value itself, so no rounding from the interpolation is
            // left in the property.
            for (const auto& c : t.channels)
                t.target->setTweenProperty(c.name, complete ? c.to : c.from + (c.to - c.from) * e);
            break;
        }
        case Tween::Kind::Frames: {
            // Progress is counted in clock frames, not time. Going from frame 1 to 11 in 4 frames
            // shows 4, 6, 9 and 11, as 3.5 and 8.5 round up. With 0 frames the tween is complete
            // at once, so the division below is not reached.
            auto i = std::min<std::int64_t>(clock_.frame() - t.createdFrame, t.frames);
            complete = i >= t.frames;
            // A live frame tween still has its channel, because takeOver() marks a tween done when
            // it loses its last one.
            const auto& c = t.channels.front();
            int frame = complete ? static_cast<int>(c.to)
                                 : roundHalfUp(c.from + (c.to - c.from) * static_cast<double>(i) / t.frames);
            t.clip->gotoAndStop(frame);
            break;
        }
        case Tween::Kind::Calls: {
            double elapsed = clock_.nowMs() - t.startMs;
            int due = t.calls;
            // With 4 calls over 2000 ms, 500 ms makes one call due and 1100 ms two. The small
            // addition keeps a product just under a whole number from delaying its call. After a
            // long frame the loop below catches up on the calls that were missed.
            if (t.durationMs > 0 && elapsed < t.durationMs - kSlackMs)
                due = std::clamp(static_cast<int>(std::floor(elapsed / t.durationMs * t.calls + 1e-9)), 0, t.calls);
            // Each call may kill its own caller (or its target): stop making calls at once then.
            while (t.callsMade < due) {
                ++t.callsMade;
                auto fn = t.call;
                fn();
                Tween* again = find(id);
                if (!again || !again->alive()) return;
            }
            // Both the calls and the time must be used up, so a count of 0 still waits out the
            // duration before onComplete.
            complete = t.callsMade >= t.calls && (t.durationMs <= 0 || elapsed >= t.durationMs - kSlackMs);
            break;
        }
    }
    if (t.onUpdate) {
        auto fn = t.onUpdate;
        fn();
    }
    // onUpdate may have killed the tween or destroyed its target; either way it ends without its
    // completion.
    Tween* again = find(id);
    if (complete && again && again->alive()) finish(*again);
}

void Tweens::finish(Tween& t) {
    // Marked done before the callback runs, so a completion that asks about the same target or
    // starts a new tween on it no longer meets this one as active.
    t.done = true;
    if (t.onComplete) {
        auto fn = t.onComplete;
        fn();
    }
}

void Tweens::step() {
    const double now = clock_.nowMs();
    const std::int64_t frame = clock_.frame();
    // The loop goes by index because callbacks may append to the list and move its storage, which
    // would invalidate iterators.
    const std::size_t n = tweens_.size();  // tweens made during this step wait for the next

    // One pass in creation order: an older tween moves (and may complete) before a newer one that
    // begins in the same frame takes its properties over.
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (!t.alive()) continue;
        if (t.kind == Tween::Kind::Frames) {
            // The first move comes in the frame after the one the tween was made in.
            if (frame > t.createdFrame) render(t);
            continue;
        }
        if (!t.started) {
            // App time must have moved past the moment of creation, even without a delay. Elapsed
            // time still counts from startMs, so the first render already shows some progress.
            if (now <= t.createdMs + kSlackMs || now < t.startMs - kSlackMs) continue;
            if (!t.tookOver) takeOver(t);
            begin(t);
            // onStart may have killed the tween or destroyed its target, and render() would then
            // follow a dangling pointer.
            if (!t.alive()) continue;
        }
        render(t);
    }

    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->alive(); }),
                  tweens_.end());
}

}  // namespace rt
