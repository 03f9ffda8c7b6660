#pragma once
#include <string>

#include "runtime/display/Event.h"

namespace zz {

// What a drag circle reports about its handle; it carries nothing and does not bubble.
class DraggingEvent : public rt::Event {
public:
    static inline const std::string DRAG_START = "DragStartEvent";
    static inline const std::string DRAG_UPDATE = "DragUpdateEvent";
    static inline const std::string DRAG_END = "DragEndEvent";

    explicit DraggingEvent(const std::string& type) : rt::Event(type, false) {}
};

}  // namespace zz
