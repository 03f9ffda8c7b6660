#pragma once
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// Shows a BitmapData at the origin. Its hits (by bounds) go to its container.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = true);
    ~Bitmap() override;

    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr data);
    // Bilinear filtering when scaled or turned; off: nearest pixel.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);

    void draw(RenderContext& ctx) const override;
    Rect contentBounds() const override;
    bool hitTestContent(double x, double y) const override;

private:
    friend class BitmapData;
    BitmapDataPtr data_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace rt
