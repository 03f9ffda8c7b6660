#pragma once
#include "runtime/display/Damage.h"
#include "runtime/display/DrawingOrder.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class Stage;

// Draws a stage into a stage-sized Cairo ARGB32 image (premultiplied alpha, native-endian 32-bit pixels,
// i.e. SDL_PIXELFORMAT_ARGB8888). The image is made anew when the stage size changes. The picture is kept
// between frames and only what changed is drawn again onto it, unless that is most of the stage. The picture
// may be pixels its owner lends (the window's own): one copy less on the way to the screen.
class Renderer {
public:
    // A copy is a second picture of a stage that another renderer draws (to check that one): it draws the
    // whole stage each time and leaves the stage's records of what changed, and the pictures kept between
    // frames, as they are.
    enum class Kind { Stage, Copy };
    explicit Renderer(Stage& stage, Kind kind = Kind::Stage);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws what changed since the last drawing (all of it after a resize); returns whether it drew.
    bool render();
    // Draws the whole stage, whatever the dirty flag says.
    void renderAlways();
    // Whether render() draws only what changed (the default) or the whole stage each time.
    void setDamageDrawing(bool on) { damageDrawing_ = on; }
    // Whether parts that keep changing are drawn over a kept picture of what lies below them (the default) or
    // through all of it every time.
    void setKeepsBackdrops(bool on) { keepsBackdrops_ = on; }
    // The pixels the last drawing changed (the whole picture after a full drawing; none when it drew nothing).
    const DamageRegion& lastDamage() const { return damage_; }

    // The last drawn picture.
    const uint8_t* pixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const;
    // 0xAARRGGBB, unpremultiplied, of the last drawn picture (0 outside).
    uint32_t pixel(int x, int y) const;
    bool savePng(const std::string& path) const;
    // How many frames were actually drawn.
    long framesDrawn() const { return framesDrawn_; }
    // Bytes of the kept picture of what lies below the parts that keep changing (0 when none is kept).
    long backdropBytes() const;

    // Keeps the picture in pixels the caller owns from now on, in the layout of pixels() and of the stage's
    // size; the last frame is carried over into them (without one, the next drawing draws the whole stage).
    // False, and nothing changes, for pixels of another size or a stride Cairo cannot draw with.
    bool drawInto(uint8_t* pixels, int width, int height, int stride);
    // Lets go of the pixels given to drawInto without touching them (their owner may have freed them
    // already): the next drawing draws the whole stage into a picture of the renderer's own. A stage that
    // changes size lets go of them by itself.
    void releaseTarget();
    bool drawsInto(const uint8_t* pixels) const { return surfaceLent_ && pixels == this->pixels(); }

private:
    // Parts that keep changing (an idle animation) lie over a still picture of everything drawn before the
    // first object that changes: the picture is kept for the area those parts take, and they are drawn over
    // a copy of it instead of through every layer below them. The split object is the last of the path.
    struct Backdrop {
        drawingOrder::Path path;
        struct Piece {
            DamageRegion::Box area;
            cairo_surface_t* picture = nullptr;
            long lastUsed = 0;  // the last frame a changed part was drawn over it
        };
        std::vector<Piece> pieces;
        Piece* holding(const DamageRegion::Box& box);
    };
    void ensureSurface();
    // Makes picture the kept one: the last frame goes along when it has the size of the last, and
    // otherwise the next drawing draws the whole stage.
    void setSurface(cairo_surface_t* picture, bool lent);
    bool draw(bool whole);
    // Where the stage's drawing is split for a drawing of changed parts: not at all; only what comes before
    // the backdrop's split object; only it and what comes after, over the backdrop's picture.
    enum class Split { None, BackdropOnly, OverBackdrop };
    // Draws the stage onto target: all of it, or (part not null) what meets the one box of part, with what lies
    // beneath cover (an opaque picture over all of the box) painting nothing.
    // needsScratch (when given): target is the kept picture, drawn straight; set when a drawing there could not be.
    void drawPart(cairo_surface_t* target, const DamageRegion* part, Split split = Split::None,
                  const drawingOrder::Path* splitPath = nullptr, const DisplayObject* cover = nullptr,
                  bool* needsScratch = nullptr);
    // The topmost object whose kept picture is opaque over the one box of part (among the split object of
    // split and what is drawn after it, split not null); null when none.
    const DisplayObject* coverOf(const DamageRegion& part, const drawingOrder::Path* split);
    // Draws the changed parts of this frame onto the kept picture.
    void drawChangedParts(const std::vector<const DisplayObject*>& sources, bool placed);
    // Whether the backdrop kept holds what is drawn before its split in this frame.
    bool backdropStands(const std::vector<const DisplayObject*>& sources) const;
    // Where this frame's changes would split the stage's drawing (just the stage: nowhere).
    drawingOrder::Path splitOf(const std::vector<const DisplayObject*>& sources, bool placed) const;
    // Notes this frame's split; the candidate is the earliest of the last frames'.
    void followSplit(const std::vector<const DisplayObject*>& sources, bool placed);
    void makeBackdrop();
    // Draws the pictures of what comes before path's last object over each box of area, onto pieces; false
    // (and the backdrop dropped) when a drawing there is not yet as it will stay.
    bool drawBackdropPieces(const DamageRegion& area, const drawingOrder::Path& path,
                            std::vector<Backdrop::Piece>& pieces);
    // Adds pieces for the missing parts, letting go of pieces unused for a while or held by the new ones;
    // false when they would be too many or too large.
    bool growBackdrop(const DamageRegion& missing);
    void dropBackdrop();
    Stage& stage_;
    Kind kind_;
    DamageRegion damage_;
    std::vector<Rect> redrawNext_;
    std::vector<const DisplayObject*> redrawNextFrom_;  // the object that asked for each of redrawNext_
    Backdrop backdrop_;
    drawingOrder::Path splitCandidate_;  // where the next backdrop would be split, while it stands
    int candidateFrames_ = 0;
    int patience_ = 2;        // frames the candidate must stand before a backdrop is made
    int backdropServed_ = 0;  // frames drawn over the backdrop kept
    std::deque<std::vector<DamageRegion::Box>> recentChanges_;  // what the last frames changed, the newest last
    std::deque<drawingOrder::Path> recentSplits_;                // and where each would split the drawing
    // Parts of the last frames that could not be drawn straight onto the kept picture.
    struct ScratchPart {
        DamageRegion::Box box;
        long frame;
    };
    std::vector<ScratchPart> scratchParts_;
    bool redrawTurned_ = false;
    bool damageDrawing_ = true;
    bool keepsBackdrops_ = true;
    cairo_surface_t* surface_ = nullptr;
    bool surfaceLent_ = false;  // its pixels are the caller's (drawInto)
    cairo_surface_t* scratch_ = nullptr;  // where changed parts are drawn before they are copied
    int width_ = 0, height_ = 0;
    long framesDrawn_ = 0;
};

}  // namespace rt
