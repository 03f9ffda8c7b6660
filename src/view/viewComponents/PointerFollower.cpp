/*
 * Moves a grabbed clip with the pointer through a stage listener that exists only between start
 * and stop.
 */
#include "view/viewComponents/PointerFollower.h"

#include "runtime/display/Stage.h"

namespace zz {

void PointerFollower::start(const rt::ClipPtr& clip, double stageX, double stageY) {
    stop();
    if (!clip || !clip->parent()) return;
    clip_ = clip;
    auto p = clip_->parent()->globalToLocal(stageX, stageY);
    // With the clip at x 100 and the pointer at 130, the offset is -30, so a pointer at 150 puts
    // the clip at 120. Offsets are in the parent's coordinates, so any change of parent belongs
    // before start.
    grabX_ = clip_->x() - p.x;
    grabY_ = clip_->y() - p.y;
    moveListener_ = stage_.addEventListener(rt::PointerEvent::MOUSE_MOVE, [this](rt::Event& e) {
        if (auto* p = e.as<rt::PointerEvent>()) follow(p->stageX, p->stageY);
    });
}

void PointerFollower::follow(double stageX, double stageY) {
    if (!clip_ || !clip_->parent()) return;
    auto p = clip_->parent()->globalToLocal(stageX, stageY);
    clip_->setPosition(p.x + grabX_, p.y + grabY_);
}

void PointerFollower::stop() {
    if (moveListener_) stage_.removeEventListener(moveListener_);
    moveListener_ = 0;
    clip_.reset();
}

}  // namespace zz
