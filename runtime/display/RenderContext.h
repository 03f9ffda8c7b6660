#pragma once
#include "runtime/display/Geometry.h"

#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class DisplayObject;
class DamageRegion;
class PictureCells;
class OutlinePicture;

// What an object's draw hook paints with. When draw() is called, the Cairo context already carries the object's
// full transform, so the object paints in its own local coordinates.
struct RenderContext {
    cairo_t* cr = nullptr;
    // Local coordinates of the object being drawn to surface pixels (equal to Cairo's current matrix).
    Matrix matrix;
    // Stage coordinates to surface pixels (identity when drawing the stage itself).
    Matrix surfaceFromStage;
    // Concatenated colour transform, alpha included: apply it to every colour painted.
    ColorTransform color;
    // Drawing a mask: paint the shape opaque, whatever its colours and alphas.
    bool maskMode = false;
    // Surface pixels that can still change (the surface, narrowed by masks): what lies wholly outside
    // need not be drawn.
    Rect clip{-1e9, -1e9, 2e9, 2e9};
    // Drawing the stage again where it changed: objects whose last place (from the damage walk just before)
    // lies outside these pixels are left out.
    const DamageRegion* cull = nullptr;
    // Drawing the stage's own picture (not a cached picture, a tile or a bitmap).
    bool onStage = false;
    // Surface pixels the stage's next drawing must draw again (drawings that will be kept as tiles from then on).
    std::vector<Rect>* redrawNext = nullptr;
    // With redrawNext: the object whose drawing asked for each of those.
    std::vector<const DisplayObject*>* redrawNextFrom = nullptr;
    // Set when a drawing was painted from a turned picture: the next frame is drawn even if nothing changes.
    bool* redrawTurned = nullptr;
    // Drawing a part that an opaque kept picture covers: *coveredUntil is the object that paints it until it is
    // drawn (null from then on). What is drawn before it is walked as ever, so that its kept pictures and
    // records stay as a drawing leaves them, but with an empty clip: it paints nothing.
    const DisplayObject** coveredUntil = nullptr;
    // Drawing the stage in two layers split at one object (the last of this path, which starts at the stage):
    // only what is drawn before it (backdropOnly), or only it and what comes after, over a picture of the rest.
    // The object being drawn is backdropPath[backdropLevel], one of those above the split.
    const std::vector<const DisplayObject*>* backdropPath = nullptr;
    size_t backdropLevel = 0;
    bool backdropOnly = false;
    // Left as it is on a picture drawn before: nothing is drawn, cached pictures are kept as fresh as if drawn.
    bool leftAsDrawn = false;
    // Beneath such a picture: Cairo's clip is empty, and kept pictures need not even be copied.
    bool paintsNothing = false;
    // Clipped to a mask's outline: Cairo's antialiased edge of it comes out a little different for each extent
    // drawn through it, so a kept picture is copied in one piece, and whole where an edge crosses the part.
    bool outlineClip = false;
    // When drawing a part: the surface boxes of the outlines' edges, flattened into lines (all the outlines
    // clipped to).
    const std::vector<Rect>* outlineEdges = nullptr;
    // Set while the one clip Cairo holds is a single mask's outline: kept pictures are copied through the
    // outline's picture instead, exact in any part and without Cairo rasterising the outline again.
    const OutlinePicture* outline = nullptr;
    // Cairo holds a clip that changes what is painted: a mask's outline with an edge within the surface, or the
    // box of a group masked once it is done.
    bool clipped = false;
    // Set when drawing a part straight onto the stage's kept picture instead of onto a scratch picture: only
    // paintings that stay within the part and come out there as on the scratch picture are made (copies of kept
    // pictures, turned paintings, a video's scaled copy). Anything else (a shape Cairo rasterises whole, a text, a
    // masked group) sets *needsScratch and paints nothing, and the part is drawn again on the scratch picture.
    bool* needsScratch = nullptr;
};

// Whether a painting that may reach beyond the part, or come out otherwise there, may be made: false (and the
// part noted as needing the scratch picture) when drawing straight onto the kept picture.
inline bool mayPaintBeyondPart(const RenderContext& ctx) {
    if (!ctx.needsScratch) return true;
    *ctx.needsScratch = true;
    return false;
}

// A Cairo context on target set up the way every drawing of the tree is made (curve tolerance and so on).
cairo_t* createDrawingContext(cairo_surface_t* target);

// When drawing a part of the stage: clips ctx.cr to that part, for copying pictures (which a clip leaves exact,
// unlike the edges of shapes). Undo with cairo_save / cairo_restore around it.
void clipToPart(RenderContext& ctx);
// Copies a kept picture whose corner lies at the surface pixel (ox, oy) onto ctx.cr at the alpha: within the
// part when drawing a part of the stage.
void copyKeptPicture(RenderContext& ctx, cairo_surface_t* picture, const PictureCells& cells, int ox, int oy,
                     double alpha);

// Whether drawing clips to mask's outline (a single plain fill); otherwise what it masks is drawn as a whole
// picture and then masked.
bool masksByClipPath(const DisplayObject& mask);

// Draws obj (its own transform, alpha and colour transform included) into ctx. Used by the renderer and by
// BitmapData::draw; objects that draw their children themselves may call it too.
void renderDisplayObject(RenderContext& ctx, const DisplayObject& obj);
// Draws obj as if its own transform, colour transform and alpha were identity.
void renderDisplayObjectContent(RenderContext& ctx, const DisplayObject& obj);
// The last object below root (root included) to paint, in ctx (of root's parent, ctx.cull set), a kept picture
// that is opaque over the whole box (whole surface pixels, within ctx.cull) with its own pixels: no alpha, tint,
// mask or cached picture on the way down to it. Null when there is none. Over a backdrop (ctx.backdropPath, root
// its object at ctx.backdropLevel), only among the split object and what is drawn after it.
const DisplayObject* topOpaqueCover(const RenderContext& ctx, const DisplayObject& root, const Rect& box);

}  // namespace rt
