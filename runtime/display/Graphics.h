#pragma once
#include "runtime/display/Geometry.h"
#include "runtime/display/RenderContext.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace rt {

enum class GradientType { Linear, Radial };
enum class LineCap { None, Round, Square };
enum class LineJoin { Round, Miter, Bevel };
enum class FillRule { EvenOdd, NonZero };

// Commands of drawPath.
enum PathCommand : int { PATH_NO_OP = 0, PATH_MOVE_TO = 1, PATH_LINE_TO = 2, PATH_CURVE_TO = 3, PATH_CUBIC_TO = 6 };

// Vector drawing in the usual immediate style: fills and line styles apply to the path commands that follow.
// Fills close their outlines by themselves; strokes are drawn above the fill they were drawn with.
class Graphics {
public:
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    void beginFill(uint32_t rgb, double alpha = 1);
    // colors (0xRRGGBB), alphas (0..1) and ratios (0..255) run in parallel; matrix maps the unit gradient
    // (-819.2..819.2 along x; radius 819.2) into local space (see Matrix::gradientBox / linearGradient).
    // focalPoint (-1..1) moves a radial gradient's focus along its x axis.
    void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                           const std::vector<double>& alphas, const std::vector<double>& ratios,
                           const Matrix& matrix = Matrix{}, double focalPoint = 0);
    void endFill();
    // Applies to fills begun after this call.
    void setFillRule(FillRule rule) { fillRule_ = rule; }

    // thickness 0 is a hairline (one pixel, whatever the scale); NaN or lineStyle() ends lines.
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1, LineCap caps = LineCap::Round,
                   LineJoin joins = LineJoin::Round, double miterLimit = 3);
    void lineStyle() { lineStyle(std::numeric_limits<double>::quiet_NaN()); }

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);  // quadratic
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    // Closes the current outline (strokes join at the start point instead of ending in caps).
    void closePath();

    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight = -1);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double x, double y, double w, double h);  // bounding box
    void drawPath(const std::vector<int>& commands, const std::vector<double>& data,
                  FillRule winding = FillRule::EvenOdd);

    bool empty() const;
    // Bounds of everything drawn, line thickness included (half on each side of a line).
    Rect bounds() const;
    // Everything Cairo may paint: mitred corners and square caps reach beyond bounds().
    Rect paintBounds() const;
    // Bounds without the line thickness.
    Rect rect() const;
    // Whether the point lies on a fill or on a line.
    bool hitTest(double x, double y) const;
    void draw(RenderContext& ctx) const;
    // Whether draw(ctx) would copy a kept picture that is opaque over the whole box (whole target pixels).
    bool paintsOpaque(const RenderContext& ctx, const Rect& box) const;
    // When the drawing is one fill and nothing else, sets it as the path to clip with and returns true.
    bool appendClipPath(RenderContext& ctx) const;

    // Set when anything changes (the owner then redraws).
    void setChangeCallback(void (*fn)(void*), void* owner) { onChange_ = fn; owner_ = owner; }

    // Drawings keep small pictures of themselves between frames (within a memory budget); the renderer
    // calls nextFrame() before each frame so that the pictures unused for longest give way first, and a
    // picture not drawn in the last 60 frames is let go.
    static void nextFrame();
    // Lets go of the pictures kept long between uses (see Graphics.cpp) that were not drawn in this frame: called
    // after most of the stage changed, when they belong to a screen that has gone.
    static void letGoOfLongKeptUnused();
    // Gives back the room kept for more drawing commands (a drawing built once and then only drawn).
    void compact();
    static long tileMemory();
    // How many pictures drawings have made of themselves so far.
    static long picturesMade();
    // Lets go of this drawing's kept picture; the next drawing makes it anew.
    void releasePicture();

    struct Impl;

private:
    void changed();
    // dev: the drawing's paint bounds on the target, grown by 2 px.
    bool drawTiled(RenderContext& ctx, const Rect& dev) const;
    // grew: set when the picture kept is too small to paint the drawing from as it is now.
    bool drawTurned(RenderContext& ctx, const Matrix& m, const Rect& shown, bool& grew) const;
    bool worthTurning(const Matrix& m) const;
    bool showsAnything(const RenderContext& ctx) const;
    // Whether drawing with ctx paints anything; dev: the paint bounds on the target, grown by 2 px.
    bool shownOnTarget(const RenderContext& ctx, Rect& dev) const;
    void drawDirect(RenderContext& ctx) const;
    std::unique_ptr<Impl> impl_;
    FillRule fillRule_ = FillRule::EvenOdd;
    void (*onChange_)(void*) = nullptr;
    void* owner_ = nullptr;
};

}  // namespace rt
