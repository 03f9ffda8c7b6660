#pragma once
#include "runtime/display/Container.h"

#include <functional>
#include <vector>

namespace rt {

// The root of the display tree. The host feeds it pointer input, resizes and the once-a-frame timeline step;
// the renderer reads its dirty flag.
class Stage : public Container {
public:
    Stage(int width = 1363, int height = 768);

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Sends "resize" to the stage's listeners when the size changes.
    void resize(int width, int height);

    // Pointer input in stage pixels.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // The pointer left the stage: out events for what it was over, then "mouseLeave" on the stage.
    void pointerLeave();
    bool pointerIsDown() const { return down_; }
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }

    // Whether the pointer should show a hand: it is over a button (see Container::buttonMode).
    bool handCursor() const;

    // The topmost object that takes pointer events at the stage point; the stage itself when none does.
    DisplayObject* hitTarget(double x, double y);

    // Moves every playing clip on the stage on by one frame, then runs the actions of the frames entered.
    void advanceTimelines();

    // Something changed that needs drawing.
    bool dirty() const { return dirty_; }
    // The whole stage needs drawing again.
    void markDirty() { dirty_ = wholeDirty_ = true; }
    void clearDirty() {
        dirty_ = wholeDirty_ = unplacedDamage_ = false;
        pendingDamage_.clear();
    }
    // Objects changed; they say where themselves (see DamageWalk).
    void noteChange() { dirty_ = true; }
    // Surface pixels that need drawing again, for what has left the stage since the last drawing. Placed: an
    // object of the tree said it is its own (DisplayObject::addOwnDamage); other damage belongs to no object.
    void addDamage(const Rect& area, bool placed = false) {
        dirty_ = true;
        if (area.isEmpty()) return;
        pendingDamage_.push_back(area);
        unplacedDamage_ = unplacedDamage_ || !placed;
    }
    // Damage since the last drawing that belongs to no object of the tree.
    bool unplacedDamage() const { return unplacedDamage_; }
    bool wholeDirty() const { return wholeDirty_; }
    const std::vector<Rect>& pendingDamage() const { return pendingDamage_; }
    // The surface the last damage walk placed the objects on (empty before the first).
    const Rect& walkedSurface() const { return walkedSurface_; }
    void setWalkedSurface(const Rect& surface) { walkedSurface_ = surface; }

    // Drawn below the whole tree each frame (the hardware video plane), in stage coordinates. Call
    // markDirty() whenever its picture changes: the stage is drawn only when something is marked.
    using Underlay = std::function<void(RenderContext&)>;
    void setUnderlay(Underlay underlay) { underlay_ = std::move(underlay); markDirty(); }
    const Underlay& underlay() const { return underlay_; }

    // Whether the stage fills the screen. The app asks for it; the window host follows and sets it back when
    // the user leaves full screen; headless it stays as asked.
    enum class DisplayState { Normal, FullScreenInteractive };
    DisplayState displayState() const { return displayState_; }
    void setDisplayState(DisplayState state) { displayState_ = state; }

    // Background colour filled below everything (0xRRGGBB).
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb; markDirty(); }

    Stage* asStage() override { return this; }

private:
    DisplayObject* findTarget(DisplayObject& obj, double x, double y, bool& hit);
    // Roll events reach only the object they are sent to, so they go with bubbles off.
    void send(DisplayObject* target, const char* type, double x, double y, DisplayObject* related = nullptr,
              bool bubbles = true);
    void updateHover(DisplayObject* target, double x, double y);

    int width_, height_;
    uint32_t color_ = 0xFFFFFF;
    bool dirty_ = true;
    bool wholeDirty_ = true;
    std::vector<Rect> pendingDamage_;
    bool unplacedDamage_ = false;
    Rect walkedSurface_ = Rect::empty();
    DisplayState displayState_ = DisplayState::Normal;
    bool down_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    // An object the stage remembers without keeping it alive; the stage itself may not be shared-owned.
    struct Ref {
        std::weak_ptr<DisplayObject> weak;
        DisplayObject* self = nullptr;  // set when the object is the stage
        DisplayObject* get() const;
        std::shared_ptr<DisplayObject> lock() const { return weak.lock(); }
    };
    Ref refTo(DisplayObject* o);
    Ref pressed_;
    Ref hovered_;
    Underlay underlay_;
};

}  // namespace rt
