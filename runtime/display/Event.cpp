/*
 * Stores listeners in shared entries and sends events along a chain of dispatchers, target first.
 * dispatchEvent fixes the chain, then deliver runs each dispatcher's matching listeners from a
 * snapshot. The removed flag in an entry links the two sides: removal drops the entry from the
 * list and also silences it in snapshots already taken.
 */
#include "runtime/display/Event.h"

#include "runtime/display/DisplayObject.h"

#include <algorithm>

namespace rt {

DisplayObject* Event::targetObject() const { return dynamic_cast<DisplayObject*>(target_); }
DisplayObject* Event::currentTargetObject() const { return dynamic_cast<DisplayObject*>(currentTarget_); }

namespace {
// One counter serves all dispatchers, so an id handed to the wrong dispatcher does not match
// another listener there. The first id is 1.
ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}
}  // namespace

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    auto e = std::make_shared<Entry>(Entry{nextListenerId(), type, std::move(listener)});
    listeners_.push_back(e);
    return e->id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& e) { return e->id == id; });
    if (it == listeners_.end()) return;
    (*it)->removed = true;
    listeners_.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(listeners_, [&](auto& e) {
        if (e->type != type) return false;
        e->removed = true;
        return true;
    });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](auto& e) { return e->type == type; });
}

// The dispatcher holds the only strong reference, so the returned pointer expires when the
// dispatcher is destroyed. The int's value carries no meaning.
std::weak_ptr<void> EventDispatcher::dispatcherLife() const {
    if (!life_) life_ = std::make_shared<int>(0);
    return life_;
}

void EventDispatcher::deliver(Event& event) {
    event.currentTarget_ = this;
    // Listeners may add or remove others while running, which would invalidate iteration over
    // listeners_. The shared entries also keep a function alive while it removes itself. A
    // listener added here during delivery first hears the next event.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (auto& e : listeners_)
        if (e->type == event.type()) snapshot.push_back(e);
    for (auto& e : snapshot) {
        if (e->removed) continue;
        e->fn(event);
        if (event.immediateStopped_) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // Clearing the flags lets the same Event object be sent again after an earlier dispatch was
    // stopped.
    event.propagationStopped_ = event.immediateStopped_ = false;
    // The chain is fixed before anyone hears the event, so a listener that moves objects does not reroute it.
    std::vector<EventDispatcher*> chain{this};
    if (event.bubbles())
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) chain.push_back(p);
    // Listeners may destroy objects of the chain; hold the display objects alive while the event travels.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    for (auto* d : chain)
        if (auto* o = dynamic_cast<DisplayObject*>(d)) {
            // Gives null for an object not owned by a shared_ptr, where shared_from_this would
            // throw; such an object is still sent the event.
            auto sp = o->weak_from_this().lock();
            if (sp) keep.push_back(std::move(sp));
        }
    for (auto* d : chain) {
        d->deliver(event);
        if (event.propagationStopped_) break;
    }
    event.currentTarget_ = nullptr;
    return !event.propagationStopped_;
}

}  // namespace rt
