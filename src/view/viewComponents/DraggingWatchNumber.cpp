/*
 * Re-sends a clip's pointer events as the record's own, through listeners whose ids are kept only
 * while dragging is enabled.
 */
#include "view/viewComponents/DraggingWatchNumber.h"

#include <string>

#include "runtime/text/TextField.h"

namespace zz {

DraggingWatchNumber::~DraggingWatchNumber() { disableDragging(); }

// The old listeners must go while _asset still points to the clip that holds them. The new clip
// sends nothing on until enableDragging is called again.
void DraggingWatchNumber::attachAsset(rt::ClipPtr clip) {
    disableDragging();
    _asset = std::move(clip);
    tf_ = _asset ? _asset->childAs<rt::TextField>("tf") : nullptr;
}

void DraggingWatchNumber::setValue(int value) {
    _value = value;
    if (tf_) tf_->setText(value == -1 ? std::string() : std::to_string(value));
}

void DraggingWatchNumber::enableDragging() {
    disableDragging();
    if (!_asset) return;
    for (const char* type : {rt::PointerEvent::MOUSE_DOWN, rt::PointerEvent::MOUSE_MOVE, rt::PointerEvent::MOUSE_UP}) {
        listeners_.push_back(_asset->addEventListener(type, [this, type](rt::Event& e) {
            // A new event carries over the stage position and button state; an event of another
            // kind gives position 0, 0.
            auto* p = e.as<rt::PointerEvent>();
            rt::PointerEvent own(type, p ? p->stageX : 0, p ? p->stageY : 0, false);
            if (p) own.buttonDown = p->buttonDown;
            dispatchEvent(own);
        }));
    }
}

void DraggingWatchNumber::disableDragging() {
    if (_asset)
        for (auto id : listeners_) _asset->removeEventListener(id);
    listeners_.clear();
}

}  // namespace zz
