#include "runtime/display/Stage.h"

#include "runtime/display/Clip.h"

namespace rt {

Stage::Stage(int width, int height) : width_(width), height_(height) { setName("stage"); }

void Stage::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    markDirty();
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

// hit: whether the point falls on obj's picture at all. Returns the object that takes the event, or null when
// obj's part of the tree lets the point through (not hit, or hit only on things that take no pointer input).
DisplayObject* Stage::findTarget(DisplayObject& obj, double x, double y, bool& hit) {
    hit = false;
    if (!obj.visible() || obj.isMask()) return nullptr;
    if (!obj.maskContains(x, y)) return nullptr;
    Container* c = obj.asContainer();
    if (!c) {
        hit = obj.hitsStagePoint(x, y);
        // An interactive leaf (a text field) takes the event itself.
        return hit && obj.isInteractive() && obj.mouseEnabled() ? &obj : nullptr;
    }
    auto kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        bool childHit = false;
        DisplayObject* t = findTarget(**it, x, y, childHit);
        if (t) {
            hit = true;
            if (c->mouseChildren()) return t;
            return c->mouseEnabled() ? c : nullptr;
        }
        if (childHit && !(*it)->isInteractive()) {
            // A plain shape or bitmap: its container takes the hit.
            hit = true;
            return c->mouseEnabled() ? c : nullptr;
        }
    }
    Matrix m = obj.concatenatedMatrix();
    if (m.determinant() == 0) return nullptr;
    Point local = m.inverted().apply(x, y);
    if (obj.hitTestContent(local.x, local.y)) {
        hit = true;
        return c->mouseEnabled() ? c : nullptr;
    }
    return nullptr;
}

DisplayObject* Stage::hitTarget(double x, double y) {
    bool hit = false;
    DisplayObject* t = findTarget(*this, x, y, hit);
    return t ? t : this;
}

void Stage::send(DisplayObject* target, const char* type, double x, double y, DisplayObject* related,
                 bool bubbles) {
    if (!target) return;
    PointerEvent e(type, x, y, bubbles);
    Point local = target->globalToLocal(x, y);
    e.localX = local.x;
    e.localY = local.y;
    e.buttonDown = down_;
    e.relatedObject = related;
    target->dispatchEvent(e);
}

DisplayObject* Stage::Ref::get() const { return self ? self : weak.lock().get(); }

Stage::Ref Stage::refTo(DisplayObject* o) {
    Ref r;
    if (o == this) r.self = this;
    else if (o) r.weak = o->weak_from_this();
    return r;
}

namespace {
// obj and its containers below the stage, innermost first, held alive while events go out.
std::vector<std::shared_ptr<DisplayObject>> chainOf(DisplayObject* obj) {
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = obj; o && !o->asStage(); o = o->parent())
        if (auto sp = o->weak_from_this().lock()) chain.push_back(std::move(sp));
    return chain;
}
bool holds(const std::vector<std::shared_ptr<DisplayObject>>& chain, const DisplayObject* o) {
    for (auto& c : chain)
        if (c.get() == o) return true;
    return false;
}
}  // namespace

void Stage::updateHover(DisplayObject* target, double x, double y) {
    DisplayObject* old = hovered_.get();
    if (old == target) return;
    auto keepOld = hovered_.lock();
    hovered_ = refTo(target);
    auto left = chainOf(old), entered = chainOf(target);
    if (old) send(old, PointerEvent::MOUSE_OUT, x, y, target);
    for (auto& o : left)
        if (!holds(entered, o.get())) send(o.get(), PointerEvent::ROLL_OUT, x, y, target, false);
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (!holds(left, it->get())) send(it->get(), PointerEvent::ROLL_OVER, x, y, old, false);
    if (target) send(target, PointerEvent::MOUSE_OVER, x, y, old);
}

void Stage::pointerDown(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
    down_ = true;
    DisplayObject* target = hitTarget(x, y);
    auto keep = target->weak_from_this().lock();
    updateHover(target, x, y);
    pressed_ = refTo(target);
    send(target, PointerEvent::MOUSE_DOWN, x, y);
}

void Stage::pointerMove(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
    DisplayObject* target = hitTarget(x, y);
    auto keep = target->weak_from_this().lock();
    updateHover(target, x, y);
    send(target, PointerEvent::MOUSE_MOVE, x, y);
}

namespace {
// The nearest container holding both (either may be it); null when they share none below the stage.
DisplayObject* commonAncestor(DisplayObject* a, DisplayObject* b) {
    for (DisplayObject* p = a; p; p = p->parent())
        for (DisplayObject* q = b; q; q = q->parent())
            if (p == q) return p;
    return nullptr;
}
}  // namespace

void Stage::pointerUp(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
    down_ = false;
    DisplayObject* target = hitTarget(x, y);
    auto keepTarget = target->weak_from_this().lock();
    DisplayObject* pressed = pressed_.get();
    auto keepPressed = pressed_.lock();
    pressed_ = Ref{};
    updateHover(target, x, y);
    send(target, PointerEvent::MOUSE_UP, x, y);
    if (!pressed) return;
    bool inside = pressed == target || (pressed->asContainer() && pressed->asContainer()->contains(target));
    if (!inside && pressed->stage() == this) send(pressed, PointerEvent::RELEASE_OUTSIDE, x, y);
    // Press and release on different parts of one button still click the button; the stage itself is
    // clicked only when both happened on it.
    DisplayObject* clicked = commonAncestor(pressed, target);
    if (clicked == this && (pressed != this || target != this)) clicked = nullptr;
    if (clicked && clicked->stage() == this) send(clicked, PointerEvent::CLICK, x, y);
}

bool Stage::handCursor() const {
    for (const DisplayObject* o = hovered_.get(); o; o = o->parent())
        if (auto* c = o->asContainer(); c && c->buttonMode() && c->useHandCursor()) return true;
    return false;
}

void Stage::pointerLeave() {
    updateHover(nullptr, pointerX_, pointerY_);
    Event e(Event::MOUSE_LEAVE);
    dispatchEvent(e);
}

namespace {
// Visits only subtrees that hold a clip that will move, in tree order.
void collectClips(DisplayObject& o, std::vector<std::shared_ptr<Clip>>& out) {
    if (Clip* clip = o.asClip(); clip && clip->advances())
        out.push_back(std::static_pointer_cast<Clip>(clip->shared_from_this()));
    for (auto& ch : o.asContainer()->children())
        if (ch->advancingClips()) collectClips(*ch, out);
}
}  // namespace

void Stage::advanceTimelines() {
    std::vector<std::shared_ptr<Clip>> clips;
    for (auto& ch : children())
        if (ch->advancingClips()) collectClips(*ch, clips);
    std::vector<Clip*> entered;
    for (auto& c : clips)
        if (c->advanceFrame()) entered.push_back(c.get());
    for (Clip* c : entered) c->runEnteredFrameAction();
}

}  // namespace rt
