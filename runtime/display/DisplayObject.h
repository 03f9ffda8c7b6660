#pragma once
#include "runtime/animation/Tweenable.h"
#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/RenderContext.h"

#include <memory>
#include <string>

namespace rt {

class Clip;
class Container;
class Stage;

// A node of the display tree. Create every node with std::make_shared: containers share their children.
class DisplayObject : public EventDispatcher,
                      public Tweenable,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    // Degrees clockwise, kept exactly as set after bringing it into (-180, 180].
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    // Width and height of the bounds in the container's space; setting one scales the object to it.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);
    // The pointer's last stage position in this object's coordinates (0, 0 when not on a stage).
    double mouseX() const;
    double mouseY() const;

    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    // A mask clips both drawing and pointer hits to its filled shape. The mask is not drawn itself. If it sits in
    // the display tree its own place there counts; otherwise it is placed in this object's container's space.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return maskOwner_ != nullptr; }

    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // Draw the object and its children once into a bitmap and reuse it while nothing inside changes.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);
    // Lets go at once of the pictures kept for drawing the object and everything inside it (cached pictures,
    // drawings' tiles), which would otherwise wait out their keep time: for a screen hidden for longer than
    // that. The next drawing makes them anew.
    void releasePictures();

    // Local transform: translate(x, y) * rotate(rotation) * scale(scaleX, scaleY).
    Matrix transformMatrix() const;
    // Takes position, scale and rotation from the matrix (skew is not kept).
    void setTransformMatrix(const Matrix& m);
    // Local to stage (root) coordinates.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    Point localToGlobal(double x, double y) const { return localToGlobal(Point{x, y}); }
    Point globalToLocal(double x, double y) const { return globalToLocal(Point{x, y}); }

    // Bounds of everything drawn (line thickness included) in targetSpace's coordinates; null: local space.
    Rect getBounds(const DisplayObject* targetSpace) const;
    Rect getBounds(const std::shared_ptr<DisplayObject>& t) const { return getBounds(t.get()); }
    // Whether the stage point (x, y) lies in the bounds (shapeFlag false) or on what is drawn (true).
    // Visibility of the object itself is not considered; masks are.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;

    Container* parent() const { return parent_; }
    std::shared_ptr<Container> parentShared() const;
    // The stage this object is on, or null.
    Stage* stage() const;
    // The topmost container of the tree.
    const DisplayObject* root() const;

    std::shared_ptr<DisplayObject> shared() { return shared_from_this(); }

    // Tweenable: x, y, scaleX, scaleY, rotation, alpha, width, height.
    bool hasTweenProperty(std::string_view name) const override;
    double tweenProperty(std::string_view name) const override;
    void setTweenProperty(std::string_view name, double value) override;

    // Something that changes drawing happened: the stage is redrawn and caches above are refreshed.
    void invalidate();

    // --- hooks for subclasses and the renderer ---
    // Paints the object's own content in local coordinates.
    virtual void draw(RenderContext& ctx) const {}
    // Whether draw() sees to it that, drawing straight onto the stage's kept picture (ctx.needsScratch), it
    // paints only within the part or notes that it cannot: a drawing of shapes or a video does.
    virtual bool drawsWithinPart() const { return false; }
    // Bounds of the object's own content (children excluded) in local coordinates.
    virtual Rect contentBounds() const { return Rect::empty(); }
    // What drawing the object's own content may touch (at least contentBounds()).
    virtual Rect paintBounds() const { return contentBounds(); }
    // What must be drawn again when the object's own content changes or moves (at least paintBounds()).
    virtual Rect damageBounds() const { return paintBounds(); }
    // Whether the local point lies on the object's own drawn content (children excluded).
    virtual bool hitTestContent(double x, double y) const { return false; }
    // As a mask: when the object's whole picture is one plain filled outline, appends it to ctx.cr as the path
    // to clip with (in local coordinates) and returns true; otherwise the mask is drawn as a picture.
    virtual bool appendClipPath(RenderContext& ctx) const { return false; }
    // Whether draw(ctx) would copy a kept picture that is opaque over the whole box (whole surface pixels),
    // so that nothing beneath shows there.
    virtual bool paintsOpaque(const RenderContext& ctx, const Rect& box) const { return false; }
    // Whether this object can be the target of pointer events (containers and text fields are; shapes and
    // bitmaps pass their hits on to their container).
    virtual bool isInteractive() const { return false; }
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }
    virtual Stage* asStage() { return nullptr; }
    virtual Clip* asClip() { return nullptr; }
    // Lets go of the pictures the object keeps of its own content (not of its children).
    virtual void releaseOwnPictures() {}
    // Clips in this object's subtree (itself included) that the next timeline step moves; the step skips
    // subtrees with none.
    int advancingClips() const { return advancingClips_; }
    // Objects in the subtree (itself included) drawn through a cached picture (cacheAsBitmap).
    int cachedPictures() const { return cachedPictures_; }

    // Renderer state for cacheAsBitmap (opaque to users).
    struct BitmapCache;

    // Hit test used by the stage: whether a stage point falls on this object (visible ones only).
    bool hitsStagePoint(double sx, double sy) const;
    // Whether the object's mask (if any) lets the stage point through.
    bool maskContains(double sx, double sy) const { return maskAllows(sx, sy); }

protected:
    EventDispatcher* bubbleParent() const override;
    // A change that moves the object but leaves its own picture as is.
    void invalidateTransform();
    // Surface pixels of this object's drawing to draw again that the damage walk cannot see (a child that left,
    // the part of a picture that changed); the walk still learns which object they belong to.
    void addOwnDamage(const Rect& area);
    // Called on the object and each of its descendants when the subtree joins / leaves a stage.
    virtual void onStageChanged(bool added);
    void notifyStage(bool added);
    // Adds to the counts of this object's subtree and of every container above it.
    void addSubtreeCounts(int advancingClips, int cachedPictures);

private:
    friend class Container;
    friend class DamageWalk;
    friend void renderDisplayObject(RenderContext&, const DisplayObject&);
    friend const DisplayObject* topOpaqueCover(const RenderContext&, const DisplayObject&, const Rect&);
    void invalidateFrom(const DisplayObject* start);
    // The object and all it holds look different or lie elsewhere: all of it is drawn again.
    void invalidateSubtree();
    // Placed anew in a child list (added, or moved in the stacking order): drawn again where it now lies, but
    // its own cached picture still shows what it holds, so a clip's frames coming back are only placed.
    void invalidatePlacement();
    bool hitsPoint(double sx, double sy, bool shapeFlag, bool needVisible) const;
    bool maskAllows(double sx, double sy) const;
    void collectBounds(const Matrix& toTarget, Rect& out) const;

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool cacheAsBitmap_ = false;
    mutable bool cacheValid_ = false;
    ColorTransform colorTransform_;
    std::shared_ptr<DisplayObject> mask_;
    // A plain pointer so that a mask set inside the owner's constructor still counts; the owner clears it when it goes.
    DisplayObject* maskOwner_ = nullptr;
    Container* parent_ = nullptr;
    int advancingClips_ = 0;
    int cachedPictures_ = 0;
    mutable std::unique_ptr<BitmapCache> cache_;

    // What the stage's last drawing saw of the object, so that the next redraws only what changed
    // (surface pixels; valid while drawn_ is set: the last walk that reached the object found it drawn).
    // kBelowChanged: something inside changed; a walk skips subtrees where nothing did. kDamageAdded: the
    // object put damage of its own on the stage (addOwnDamage).
    enum : unsigned char { kOwnChanged = 1, kAllChanged = 2, kBelowChanged = 4, kDamageAdded = 8 };
    unsigned char changes_ = kAllChanged;
    bool drawn_ = false;
    Rect drawnOwn_ = Rect::empty();   // its own content
    Rect drawnArea_ = Rect::empty();  // its own content and its children's
    std::unique_ptr<Rect> drawnInside_;  // with a mask: what the mask left of the surface
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt
