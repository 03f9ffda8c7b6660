#pragma once
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"

namespace rt {
class TextField;
}

namespace zz {

class DraggingWatchTarget;

// One draggable number of a clock game: the record beside its clip in the scene, never displayed itself.
// While dragging is enabled it passes the clip's pointer presses, moves and releases on as its own events,
// so a listener on the record hears them with the record as their target.
class DraggingWatchNumber : public rt::EventDispatcher {
public:
    DraggingWatchNumber() = default;
    ~DraggingWatchNumber() override;

    // Binds the record to its clip and finds the clip's text field "tf".
    void attachAsset(rt::ClipPtr clip);
    const rt::ClipPtr& asset() const { return _asset; }

    // The label; writing it shows it as decimal text in "tf", and -1 (no label) empties that text.
    int value() const { return _value; }
    void setValue(int value);

    void enableDragging();
    void disableDragging();
    bool draggingEnabled() const { return !listeners_.empty(); }

    DraggingWatchTarget* currentTarget = nullptr;
    DraggingWatchTarget* dragTarget = nullptr;
    int homeX = 0;
    int homeY = 0;
    rt::ClipPtr ball;           // the school's ball child (frame 1 at rest, 2 held), or none
    int lastChildIndex = 0;     // the clip's place among the scene's children before it was lifted
    bool isDragging = false;    // looked at before a number is lifted; never set
    bool onTarget = false;      // the toothbrush numeral lies on its place and was revealed

private:
    rt::ClipPtr _asset;
    std::shared_ptr<rt::TextField> tf_;
    int _value = -1;
    std::vector<rt::ListenerId> listeners_;
};

}  // namespace zz
