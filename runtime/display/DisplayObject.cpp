/*
 * Holds an object's placement, mask and bitmap cache state, and turns each change into marks that
 * the next damage walk reads and clears. Setters go through the invalidate functions, which climb
 * the parent chain, drop cached pictures that are out of date and tell the stage. Bounds, pointer
 * positions and hit tests are computed on demand from the matrices along that same chain, so no
 * global position is stored. Stage lookup and the subtree counts also rely on the parent pointers
 * being right.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/BitmapCache.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace rt {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() {
    // The mask may have been given to another object since, and that owner's link must stay.
    if (mask_ && mask_->maskOwner_ == this) mask_->maskOwner_ = nullptr;
}

namespace {
// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, and -180
// becomes 180. Infinite or NaN input gives 0.
double normaliseDegrees(double deg) {
    if (!std::isfinite(deg)) return 0;
    double r = std::fmod(deg, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}
}  // namespace

// Like the other setters, returns early on an equal value, so setting the same position every
// frame causes no redraw.
void DisplayObject::setX(double v) {
    if (v == x_) return;
    x_ = v;
    invalidateTransform();
}
void DisplayObject::setY(double v) {
    if (v == y_) return;
    y_ = v;
    invalidateTransform();
}
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setScaleX(double v) {
    if (v == scaleX_) return;
    scaleX_ = v;
    invalidateTransform();
}
void DisplayObject::setScaleY(double v) {
    if (v == scaleY_) return;
    scaleY_ = v;
    invalidateTransform();
}
void DisplayObject::setScale(double v) {
    setScaleX(v);
    setScaleY(v);
}
void DisplayObject::setRotation(double degrees) {
    double r = normaliseDegrees(degrees);
    if (r == rotation_) return;
    rotation_ = r;
    invalidateTransform();
}
void DisplayObject::setAlpha(double v) {
    if (v == alpha_) return;
    alpha_ = v;
    invalidateTransform();
}
void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    invalidateTransform();
}
void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (ct == colorTransform_) return;
    colorTransform_ = ct;
    invalidateTransform();
}

// The maskOwner_ link lets a change in the mask, or below it, reach the object it masks, wherever
// the two sit in the tree. The whole subtree is marked because a mask affects the children too.
void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask == mask_) return;
    if (mask_) {
        mask_->maskOwner_ = nullptr;
        mask_->invalidate();
    }
    mask_ = std::move(mask);
    if (mask_) {
        mask_->maskOwner_ = this;
        mask_->invalidate();
    }
    invalidateSubtree();
}

void DisplayObject::setCacheAsBitmap(bool v) {
    if (v == cacheAsBitmap_) return;
    cacheAsBitmap_ = v;
    // The equality test above keeps this count right: each object adds at most one to itself and
    // its ancestors.
    addSubtreeCounts(0, v ? 1 : -1);
    cacheValid_ = false;
    if (!v) cache_.reset();
    invalidateSubtree();
}

// Measured in the parent's coordinates, after scale and rotation: a 100 by 50 box turned by 90
// degrees has a width of about 50.
double DisplayObject::width() const {
    Matrix m = transformMatrix();
    Rect r = m.apply(getBounds(nullptr));
    return r.isEmpty() ? 0 : r.width;
}
double DisplayObject::height() const {
    Matrix m = transformMatrix();
    Rect r = m.apply(getBounds(nullptr));
    return r.isEmpty() ? 0 : r.height;
}
void DisplayObject::setWidth(double w) {
    Rect local = getBounds(nullptr);
    if (local.isEmpty() || local.width == 0) return;
    double current = width();
    // Scaling by the ratio keeps a mirrored object mirrored: at scale -1 and width 100, asking for
    // 200 gives -2. From a zero scale there is no ratio to use, so the local width serves instead.
    if (current == 0 || scaleX_ == 0) setScaleX(w / local.width);
    else setScaleX(scaleX_ * w / current);
}
void DisplayObject::setHeight(double h) {
    Rect local = getBounds(nullptr);
    if (local.isEmpty() || local.height == 0) return;
    double current = height();
    if (current == 0 || scaleY_ == 0) setScaleY(h / local.height);
    else setScaleY(scaleY_ * h / current);
}

double DisplayObject::mouseX() const {
    Stage* s = stage();
    return s ? globalToLocal(s->pointerX(), s->pointerY()).x : 0;
}
double DisplayObject::mouseY() const {
    Stage* s = stage();
    return s ? globalToLocal(s->pointerX(), s->pointerY()).y : 0;
}

Matrix DisplayObject::transformMatrix() const {
    Matrix r = Matrix::rotationDegrees(rotation_);
    // Scale applies first, then rotation, then the move to x and y.
    return {r.a * scaleX_, r.b * scaleX_, r.c * scaleY_, r.d * scaleY_, x_, y_};
}

// Splits the matrix into the fields transformMatrix() builds from, which cannot hold skew. A
// mirror image goes into scaleY: with a = -1 and d = 1 the result is rotation 180, scaleX 1 and
// scaleY -1, which multiplies back to the same matrix.
void DisplayObject::setTransformMatrix(const Matrix& m) {
    double sx = std::hypot(m.a, m.b);
    double sy = std::hypot(m.c, m.d);
    if (m.determinant() < 0) sy = -sy;
    double rot = sx != 0 ? std::atan2(m.b, m.a) * 180 / 3.14159265358979323846 : 0;
    setPosition(m.tx, m.ty);
    setScaleX(sx);
    setScaleY(sy);
    setRotation(rot);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = transformMatrix();
    // Each parent's matrix goes on the left, so it applies after those below it.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->transformMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }
Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }

// Maps every content box straight to the target instead of boxing boxes again at each level, which
// would grow the result under rotation. Hidden children count too.
void DisplayObject::collectBounds(const Matrix& toTarget, Rect& out) const {
    out.add(toTarget.apply(contentBounds()));
    if (auto* c = asContainer())
        for (auto& child : c->children()) child->collectBounds(toTarget * child->transformMatrix(), out);
}

Rect DisplayObject::getBounds(const DisplayObject* target) const {
    Matrix toTarget;
    // Goes through the root's coordinates, which both objects need to share. Without a target the
    // matrix stays the identity and the result is in local coordinates.
    if (target && target != this) toTarget = target->concatenatedMatrix().inverted() * concatenatedMatrix();
    Rect out = Rect::empty();
    collectBounds(toTarget, out);
    // An object without content still has a place: a zero-sized box at its origin.
    return out.isEmpty() ? Rect{toTarget.tx, toTarget.ty, 0, 0} : out;
}

bool DisplayObject::maskAllows(double sx, double sy) const {
    if (!mask_) return true;
    // A mask outside the tree is placed as if it were a sibling of the object it masks.
    Matrix m = mask_->parent_ ? mask_->concatenatedMatrix()
                              : (parent_ ? parent_->concatenatedMatrix() : Matrix{}) * mask_->transformMatrix();
    // A flattened mask covers no area and has no inverse matrix, so nothing passes.
    if (m.determinant() == 0) return false;
    // The mask's own visibility does not matter: masks are usually never shown.
    Point p = m.inverted().apply(sx, sy);
    // Tries the mask's own content, then its children, taking the point into each child's
    // coordinates on the way down.
    std::function<bool(const DisplayObject&, Point)> onShape = [&](const DisplayObject& o, Point lp) {
        if (o.hitTestContent(lp.x, lp.y)) return true;
        if (auto* c = o.asContainer())
            for (auto& ch : c->children())
                if (onShape(*ch, ch->transformMatrix().inverted().apply(lp))) return true;
        return false;
    };
    return onShape(*mask_, p);
}

// Takes root coordinates and hands them unchanged to the children, so each applies its own matrix
// and mask. A child that serves as a mask is never a target itself.
bool DisplayObject::hitsPoint(double sx, double sy, bool shapeFlag, bool needVisible) const {
    if (needVisible && !visible_) return false;
    if (!maskAllows(sx, sy)) return false;
    Matrix m = concatenatedMatrix();
    if (m.determinant() == 0) return false;  // squashed flat: nothing to hit
    Point lp = m.inverted().apply(sx, sy);
    // Without the shape: the box the object covers on the stage (a turned object's box grows).
    if (!shapeFlag) return m.apply(getBounds(nullptr)).contains(sx, sy);
    if (hitTestContent(lp.x, lp.y)) return true;
    if (auto* c = asContainer())
        for (auto& ch : c->children())
            if (!ch->isMask() && ch->hitsPoint(sx, sy, true, needVisible)) return true;
    return false;
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    // Hidden objects can be hit here, unlike in hitsStagePoint().
    return hitsPoint(x, y, shapeFlag, false);
}

bool DisplayObject::hitsStagePoint(double sx, double sy) const { return hitsPoint(sx, sy, true, true); }

std::shared_ptr<Container> DisplayObject::parentShared() const {
    if (!parent_) return nullptr;
    // The parent must itself be held by a shared pointer, or shared_from_this() throws.
    return std::static_pointer_cast<Container>(parent_->shared_from_this());
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    // Null unless the topmost object is a Stage. Each call climbs the whole chain.
    return const_cast<DisplayObject*>(root())->asStage();
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

// Each ancestor's cached picture may contain the change, so all are dropped. The kBelowChanged
// mark keeps the damage walk from skipping the branch, and an ancestor used as a mask passes the
// change on to its owner.
void DisplayObject::invalidateFrom(const DisplayObject* start) {
    for (const DisplayObject* o = start; o; o = o->parent_) {
        o->cacheValid_ = false;
        const_cast<DisplayObject*>(o)->changes_ |= kBelowChanged;
        if (auto* owner = o->maskOwner_) owner->invalidateTransform();
        if (!o->parent_) {
            if (auto* s = const_cast<DisplayObject*>(o)->asStage()) s->noteChange();
        }
    }
}

void DisplayObject::invalidate() {
    // Redraws the object's own content, where it was and where it is, but not its children.
    changes_ |= kOwnChanged;
    invalidateFrom(this);
}

void DisplayObject::invalidateSubtree() {
    // Redraws everything the subtree covered and covers now.
    changes_ |= kAllChanged;
    invalidateFrom(this);
}

// A new place in the child list leaves the object's own picture as it was, so only the ancestors'
// pictures stay dropped.
void DisplayObject::invalidatePlacement() {
    const bool pictureStillValid = cacheValid_;
    invalidateSubtree();
    cacheValid_ = pictureStillValid;
}

void DisplayObject::invalidateTransform() {
    changes_ |= kAllChanged;
    // The object's own cached picture stays valid unless its scale or rotation changed; the renderer checks that.
    if (auto* owner = maskOwner_) owner->invalidateTransform();
    // Starting at the parent leaves this object's cacheValid_ alone.
    if (parent_) invalidateFrom(parent_);
    else if (auto* s = asStage()) s->noteChange();
}

void DisplayObject::addOwnDamage(const Rect& area) {
    Stage* s = stage();
    if (!s) return;
    // Reports the object as a source of damage without redrawing its whole area.
    changes_ |= kDamageAdded;
    invalidateFrom(this);
    s->addDamage(area, true);
}

// Container's override runs this first and then notifies its children, so a parent hears the event
// before them.
void DisplayObject::onStageChanged(bool added) {
    Event e(added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
    dispatchEvent(e);
}

void DisplayObject::notifyStage(bool added) { onStageChanged(added); }

// Adds the differences, negative on removal, to this object and every ancestor, so each total
// covers a whole subtree.
void DisplayObject::addSubtreeCounts(int advancingClips, int cachedPictures) {
    for (DisplayObject* o = this; o; o = o->parent_) {
        o->advancingClips_ += advancingClips;
        o->cachedPictures_ += cachedPictures;
    }
}

// These names have to match those in the getter and setter below, where an unknown name reads as 0
// or is ignored.
bool DisplayObject::hasTweenProperty(std::string_view n) const {
    return n == "x" || n == "y" || n == "scaleX" || n == "scaleY" || n == "rotation" || n == "alpha" ||
           n == "width" || n == "height";
}

double DisplayObject::tweenProperty(std::string_view n) const {
    if (n == "x") return x_;
    if (n == "y") return y_;
    if (n == "scaleX") return scaleX_;
    if (n == "scaleY") return scaleY_;
    if (n == "rotation") return rotation_;
    if (n == "alpha") return alpha_;
    if (n == "width") return width();
    if (n == "height") return height();
    return 0;
}

// Going through the setters gives a tween the usual redraw marks; width and height end up changing
// the scale.
void DisplayObject::setTweenProperty(std::string_view n, double v) {
    if (n == "x") setX(v);
    else if (n == "y") setY(v);
    else if (n == "scaleX") setScaleX(v);
    else if (n == "scaleY") setScaleY(v);
    else if (n == "rotation") setRotation(v);
    else if (n == "alpha") setAlpha(v);
    else if (n == "width") setWidth(v);
    else if (n == "height") setHeight(v);
}

}  // namespace rt
