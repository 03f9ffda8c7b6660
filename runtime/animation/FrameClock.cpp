#include "runtime/animation/FrameClock.h"

#include <algorithm>

namespace rt {

FrameClock::Id FrameClock::addFrameCallback(Callback fn) {
    Id id = nextId_++;
    frameCallbacks_.push_back({id, std::move(fn)});
    return id;
}

void FrameClock::removeFrameCallback(Id id) { removeFrom(frameCallbacks_, id); }

FrameClock::Id FrameClock::addPoller(Callback fn) {
    Id id = nextId_++;
    pollers_.push_back({id, std::move(fn)});
    return id;
}

void FrameClock::removePoller(Id id) { removeFrom(pollers_, id); }

void FrameClock::post(Callback fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void FrameClock::beginFrame(double timeMs) {
    ++frame_;
    now_ = std::max(now_, timeMs);
}

void FrameClock::runFrameCallbacks() { runList(frameCallbacks_); }

void FrameClock::runPollers() {
    runList(pollers_);
    std::vector<Callback> posted;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();
}

// Callbacks may add or remove entries while the list runs: an entry added now waits for the next
// frame, an entry removed before its turn does not run.
void FrameClock::runList(std::vector<Entry>& list) {
    std::vector<Id> ids;
    ids.reserve(list.size());
    for (const auto& e : list) ids.push_back(e.id);
    for (Id id : ids) {
        auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
        if (it == list.end()) continue;
        Callback fn = it->fn;  // a copy: the callback may remove itself
        fn();
    }
}

void FrameClock::removeFrom(std::vector<Entry>& list, Id id) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }),
               list.end());
}

}  // namespace rt
