/*
 * Keeps the ordered child list and the parent pointers that mirror it, and passes drawing, bounds
 * and hit tests of the container's own content to a Graphics made on first use. Additions and
 * removals by index or pointer end in addChildAt and detach, which also carry the subtree counts,
 * damage and stage events along. Stage events run listeners that may edit the tree, so the order
 * of steps in both matters.
 */
#include "runtime/display/Container.h"

#include "runtime/display/Damage.h"
#include "runtime/display/Stage.h"

#include <algorithm>

namespace rt {

Container::Container() = default;
Container::~Container() {
    // Children may outlive the container through other shared pointers, so their raw back pointers
    // are cleared.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr Container::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr Container::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return child;
    // A container cannot hold one of its own ancestors.
    if (auto* c = child->asContainer(); c && c->contains(this)) return child;
    // A child already here is only restacked, with no stage events. With 3 children, addChild
    // passes index 3, which becomes 2, the top place.
    if (child->parent_ == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // The child holds totals for its whole subtree, so one addition brings this container and its
    // ancestors up to date.
    if (child->advancingClips_ || child->cachedPictures_)
        addSubtreeCounts(child->advancingClips_, child->cachedPictures_);
    child->invalidatePlacement();
    childAdded(*child);
    // Comes last, so listeners find the child linked and counted.
    if (stage()) child->notifyStage(true);
    return child;
}

void Container::detach(size_t index) {
    DisplayObjectPtr child = children_[index];
    bool onStage = stage() != nullptr;
    // Sent while the child is still linked, so its listeners can still reach the stage and parent.
    if (onStage) child->notifyStage(false);
    // A listener of the removal may have moved the child already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // What the child showed is drawn again; the rest of this container stays as it is.
    if (onStage && child->drawn_) addOwnDamage(child->drawnArea_);
    // Clears drawn_, so it has to follow the damage step that reads it.
    DamageWalk::forget(*child);
    children_.erase(it);
    child->parent_ = nullptr;
    if (child->advancingClips_ || child->cachedPictures_)
        addSubtreeCounts(-child->advancingClips_, -child->cachedPictures_);
    // Cached pictures from here up to the root still show the child and must be dropped.
    invalidateFrom(this);
    childRemoved(*child);
}

DisplayObjectPtr Container::removeChild(const DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    DisplayObjectPtr keep = children_[i];
    detach(size_t(i));
    return keep;
}

DisplayObjectPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr keep = children_[index];
    detach(size_t(index));
    return keep;
}

void Container::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObjectPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObjectPtr Container::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void Container::setChildIndex(const DisplayObject* child, int index) {
    int cur = getChildIndex(child);
    if (cur < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == cur) return;
    DisplayObjectPtr c = children_[cur];
    children_.erase(children_.begin() + cur);
    // The index is the place in the finished list: moving A to 2 in A, B, C leaves B, C after the
    // erase, then gives B, C, A.
    children_.insert(children_.begin() + index, c);
    c->invalidatePlacement();
}

void Container::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0 || ia == ib) return;
    std::swap(children_[ia], children_[ib]);
    children_[ia]->invalidatePlacement();
    children_[ib]->invalidatePlacement();
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

namespace {
// Receives the container registered in graphics(), so an edit to the drawing marks its own content
// as changed.
void graphicsChanged(void* owner) { static_cast<Container*>(owner)->invalidate(); }
}  // namespace

Graphics& Container::graphics() {
    if (!graphics_) {
        graphics_ = std::make_unique<Graphics>();
        graphics_->setChangeCallback(&graphicsChanged, this);
    }
    return *graphics_;
}

void Container::draw(RenderContext& ctx) const {
    if (graphics_) graphics_->draw(ctx);
}

Rect Container::contentBounds() const { return graphics_ ? graphics_->bounds() : Rect::empty(); }

bool Container::hitTestContent(double x, double y) const { return graphics_ && graphics_->hitTest(x, y); }

bool Container::appendClipPath(RenderContext& ctx) const {
    // The drawing alone can stand for this container only while it has no children.
    if (!children_.empty() || !graphics_) return false;
    return graphics_->appendClipPath(ctx);
}

void Container::onStageChanged(bool added) {
    DisplayObject::onStageChanged(added);
    // Copy: listeners may change the child list.
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->notifyStage(added);
}

}  // namespace rt
