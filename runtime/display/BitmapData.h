#pragma once
#include "runtime/display/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class DisplayObject;
class Bitmap;

enum class BlendMode { Normal, Erase };

// Pixels with alpha (Cairo ARGB32 underneath, premultiplied; the pixel accessors speak unpremultiplied
// 0xAARRGGBB). Shared by the Bitmaps that show it; each change redraws them.
class BitmapData {
public:
    // transparent: pixels may carry alpha; fill is the initial 0xAARRGGBB (opaque data ignore its alpha).
    BitmapData(int width, int height, bool transparent = true, uint32_t fill = 0x00000000);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    // Loads a PNG file; null when it cannot be read.
    static std::shared_ptr<BitmapData> fromPng(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rect rect() const { return {0, 0, double(width_), double(height_)}; }

    uint32_t getPixel32(int x, int y) const;  // 0 outside
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rect& r, uint32_t argb);
    // Counts pixels whose colour without alpha differs from rgb (premultiplied values, as stored).
    long countPixelsNot(uint32_t rgb) const;

    // Draws obj (its children included, its own transform ignored) through matrix; Erase makes the drawn pixels
    // transparent in proportion to what is drawn.
    void draw(const DisplayObject& obj, const Matrix& matrix = Matrix{}, BlendMode blend = BlendMode::Normal);
    // Erasing strokes: round-capped lines and discs that clear the pixels below them.
    void eraseLine(double x1, double y1, double x2, double y2, double thickness);
    void eraseCircle(double cx, double cy, double radius);
    void copyPixels(const BitmapData& src, const Rect& srcRect, Point dest);
    bool savePng(const std::string& path) const;

    // Raw Cairo surface (runtime use only).
    cairo_surface_t* surface() const { return surface_; }
    // Call after writing the surface directly.
    void markChanged();

private:
    friend class Bitmap;
    void attach(Bitmap* b);
    void detach(Bitmap* b);
    int width_, height_;
    bool transparent_;
    cairo_surface_t* surface_ = nullptr;
    std::vector<Bitmap*> users_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
