/*
 * Answers the display tree's calls for drawing, bounds, hits, clipping and opacity by forwarding
 * them to one owned Graphics.
 */
#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A vector drawing without children. Its hits go to its container.
class Shape : public DisplayObject {
public:
    Shape();
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    void draw(RenderContext& ctx) const override { graphics_.draw(ctx); }
    bool drawsWithinPart() const override { return true; }
    Rect contentBounds() const override { return graphics_.bounds(); }
    Rect paintBounds() const override { return graphics_.paintBounds(); }
    bool hitTestContent(double x, double y) const override { return graphics_.hitTest(x, y); }
    bool appendClipPath(RenderContext& ctx) const override { return graphics_.appendClipPath(ctx); }
    bool paintsOpaque(const RenderContext& ctx, const Rect& box) const override { return graphics_.paintsOpaque(ctx, box); }
    void releaseOwnPictures() override { graphics_.releasePicture(); }

private:
    // Its change callback carries this shape's raw address, set in the constructor, so the shape
    // has to stay at the address where it was built for as long as the callback can fire.
    Graphics graphics_;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace rt
