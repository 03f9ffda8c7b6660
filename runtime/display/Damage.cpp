#include "runtime/display/Damage.h"

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// More boxes than this cost more in drawing passes than they save in pixels.
constexpr size_t kMaxBoxes = 8;
// Antialiased edges and pictures placed on whole pixels reach a little beyond their bounds.
constexpr double kEdge = 4;

DamageRegion::Box unite(const DamageRegion::Box& a, const DamageRegion::Box& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool touch(const DamageRegion::Box& a, const DamageRegion::Box& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}
}  // namespace

void DamageRegion::add(const Rect& r) {
    if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        return;
    double x0 = std::max(0.0, std::floor(r.x)), y0 = std::max(0.0, std::floor(r.y));
    double x1 = std::min(double(width_), std::ceil(r.right())), y1 = std::min(double(height_), std::ceil(r.bottom()));
    if (x1 <= x0 || y1 <= y0) return;
    addBox({int(x0), int(y0), int(x1 - x0), int(y1 - y0)});
}

void DamageRegion::addBox(Box b) {
    // Merge with whatever it meets until it meets nothing more.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (touch(boxes_[i], b)) {
                b = unite(boxes_[i], b);
                boxes_.erase(boxes_.begin() + long(i));
                merged = true;
                break;
            }
    }
    boxes_.push_back(b);
    while (boxes_.size() > kMaxBoxes) {
        // Join the two whose union wastes the fewest pixels.
        size_t bi = 0, bj = 1;
        long best = -1;
        for (size_t i = 0; i < boxes_.size(); ++i)
            for (size_t j = i + 1; j < boxes_.size(); ++j) {
                long waste = unite(boxes_[i], boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        Box u = unite(boxes_[bi], boxes_[bj]);
        boxes_.erase(boxes_.begin() + long(bj));
        boxes_.erase(boxes_.begin() + long(bi));
        addBox(u);
    }
}

long DamageRegion::area() const {
    long a = 0;
    for (auto& b : boxes_) a += b.area();
    return a;
}

bool DamageRegion::meets(const Rect& r) const {
    if (r.isEmpty()) return false;
    for (auto& b : boxes_)
        if (r.x < b.x + b.width && r.right() > b.x && r.y < b.y + b.height && r.bottom() > b.y) return true;
    return false;
}

Rect DamageRegion::bounds() const {
    Rect r = Rect::empty();
    for (auto& b : boxes_) r.add(Rect{double(b.x), double(b.y), double(b.width), double(b.height)});
    return r;
}

Rect DamageWalk::lastArea(const DisplayObject& obj) {
    return const_cast<DisplayObject&>(obj).stage() && obj.drawn_ ? obj.drawnArea_ : Rect::empty();
}

void DamageWalk::forget(DisplayObject& obj) {
    // Below an object not drawn nothing is drawn either, so the walk down stops there.
    if (!obj.drawn_) return;
    obj.drawn_ = false;
    if (auto* c = obj.asContainer())
        for (auto& child : c->children()) forget(*child);
}

void DamageWalk::collect(Stage& stage, DamageRegion& damage, std::vector<const DisplayObject*>* sources) {
    for (auto& r : stage.pendingDamage()) damage.add(r);
    Rect surface{0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
    Pass pass{damage, sources};
    walk(pass, stage, Matrix{}, surface, false, stage.walkedSurface() == surface);
    stage.setWalkedSurface(surface);
}

// Follows renderDisplayObject: visible objects only, masks only through what they mask, the same
// transforms and the same mask bounds.
Rect DamageWalk::walk(Pass& pass, DisplayObject& o, const Matrix& parentMatrix, const Rect& clip, bool covered,
                      bool same) {
    // Nothing in it changed and it lies where it lay: its places stand. (A mask elsewhere in the tree can move
    // without the object it masks changing: masked objects are always looked at.)
    if (same && !o.changes_ && !o.mask_) return o.drawnArea_;
    Rect own = Rect::empty(), area = Rect::empty();
    Matrix m = parentMatrix * o.transformMatrix();
    double det = m.determinant();
    bool drawn = o.visible_ && !o.isMask() && det != 0 && std::isfinite(det) && std::isfinite(m.tx) &&
                 std::isfinite(m.ty);
    bool all = o.changes_ & DisplayObject::kAllChanged;
    const bool ownChanged = o.changes_ & DisplayObject::kOwnChanged;
    bool childrenSame = same && !all;
    bool walkedChildren = false;
    if (drawn) {
        Rect inside = clip;
        if (const DisplayObject* mask = o.mask_.get()) {
            Matrix mm = mask->parent() ? mask->concatenatedMatrix() : parentMatrix * mask->transformMatrix();
            inside = mm.apply(mask->getBounds(nullptr)).intersection(clip);
            if (inside.width <= 0 || inside.height <= 0) inside = Rect::empty();
            const bool insideSame = o.drawnInside_ && *o.drawnInside_ == inside;
            // Moved with its own container, the mask shows another part: all of it is drawn again.
            if (o.drawnInside_ && !insideSame) all = true;
            childrenSame = childrenSame && insideSame;
            if (!o.drawnInside_) o.drawnInside_ = std::make_unique<Rect>();
            *o.drawnInside_ = inside;
        }
        if (!inside.isEmpty()) {
            own = m.apply(o.damageBounds()).inflated(kEdge).intersection(inside);
            area = own;
            if (auto* c = o.asContainer()) {
                walkedChildren = true;
                for (auto& child : c->children())
                    area.add(walk(pass, *child, m, inside, covered || all, childrenSame));
            }
        }
    }
    const bool wasDrawn = o.drawn_;
    DamageRegion& damage = pass.damage;
    bool source = o.changes_ & DisplayObject::kDamageAdded;
    if (!covered && all) {
        if (wasDrawn) damage.add(o.drawnArea_);
        damage.add(area);
        source = source || (wasDrawn && !o.drawnArea_.isEmpty()) || !area.isEmpty();
    } else if (!covered && ownChanged) {
        if (wasDrawn) damage.add(o.drawnOwn_);
        damage.add(own);
        source = source || (wasDrawn && !o.drawnOwn_.isEmpty()) || !own.isEmpty();
    }
    if (source && pass.sources) pass.sources->push_back(&o);
    if (!walkedChildren && wasDrawn)
        if (auto* c = o.asContainer())
            for (auto& child : c->children()) forget(*child);
    if (!drawn || !o.mask_) o.drawnInside_.reset();
    o.changes_ = 0;
    o.drawnOwn_ = own;
    o.drawnArea_ = area;
    // What is not drawn now has no place to be drawn over later.
    o.drawn_ = drawn;
    return area;
}

}  // namespace rt
