#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class EventDispatcher;
class DisplayObject;

// An event sent through the display tree. Bubbling events rise from the target through its containers up to
// the stage (there is no capture phase).
class Event {
public:
    static constexpr const char* RESIZE = "resize";                   // the stage changed size
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";          // the pointer left the stage (on the stage)
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";     // to each object of a subtree put on stage
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The target / current target as display objects (null when they are not display objects).
    DisplayObject* targetObject() const;
    DisplayObject* currentTargetObject() const;

    // No object above the current one hears the event; the remaining listeners of the current one still do.
    void stopPropagation() { propagationStopped_ = true; }
    // Not even the remaining listeners of the current object hear it.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }

    template <class E> E* as() { return dynamic_cast<E*>(this); }
    template <class E> const E* as() const { return dynamic_cast<const E*>(this); }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
};

using Listener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

// Keeps listeners per event type, called in the order they were added.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Returns an id that removes exactly this listener again.
    ListenerId addEventListener(const std::string& type, Listener listener);
    // A listener removed while an event is being sent is not called any more for it.
    void removeEventListener(ListenerId id);
    void removeEventListener(const std::string& type, ListenerId id) { (void)type; removeEventListener(id); }
    void removeEventListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;
    // Expires with the dispatcher: a holder of listener ids (rt::Scope) removes them only while it lives.
    std::weak_ptr<void> dispatcherLife() const;
    // Sends the event to this object's listeners, then (if it bubbles) to each container's up to the root.
    // Returns false when a listener stopped the propagation.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

protected:
    // The next dispatcher a bubbling event reaches (display objects: their container).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
        bool removed = false;
    };
    void deliver(Event& event);
    std::vector<std::shared_ptr<Entry>> listeners_;
    mutable std::shared_ptr<int> life_;  // made on first ask
};

// A pointer (mouse or touch) event. localX/localY are relative to the target.
class PointerEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    // Not bubbling: to each object the pointer came into / left, itself or through one of its children.
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    // To the object that took the press, when the release happens outside it.
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";

    PointerEvent(std::string type, double stageX, double stageY, bool bubbles = true)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY) {}

    double stageX;
    double stageY;
    double localX = 0;
    double localY = 0;
    bool buttonDown = false;
    // over: the object the pointer came from; out: the object it went to (either may be null).
    DisplayObject* relatedObject = nullptr;
};

}  // namespace rt
