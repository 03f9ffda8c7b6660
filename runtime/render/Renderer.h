#pragma once
#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class Stage;

// Draws a stage into a stage-sized Cairo ARGB32 image (premultiplied alpha, native-endian 32-bit pixels,
// i.e. SDL_PIXELFORMAT_ARGB8888). The image is made anew when the stage size changes.
class Renderer {
public:
    explicit Renderer(Stage& stage);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws when something changed since the last drawing (or the size did); returns whether it drew.
    bool render();
    // Draws whatever the dirty flag says.
    void renderAlways();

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
    cairo_surface_t* surface() const { return surface_; }

private:
    void ensureSurface();
    Stage& stage_;
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    long framesDrawn_ = 0;
};

}  // namespace rt
