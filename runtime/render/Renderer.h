#pragma once
#include "runtime/display/Damage.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class Stage;

// Draws a stage into a stage-sized Cairo ARGB32 image (premultiplied alpha, native-endian 32-bit pixels,
// i.e. SDL_PIXELFORMAT_ARGB8888). The image is made anew when the stage size changes. The picture is kept
// between frames and only what changed is drawn again onto it, unless that is most of the stage.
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
    cairo_surface_t* surface() const { return surface_; }

private:
    void ensureSurface();
    bool draw(bool whole);
    // Draws the stage onto target: all of it, or (part not null) what meets the one box of part.
    void drawPart(cairo_surface_t* target, const DamageRegion* part);
    Stage& stage_;
    Kind kind_;
    DamageRegion damage_;
    std::vector<Rect> redrawNext_;
    bool redrawTurned_ = false;
    bool damageDrawing_ = true;
    cairo_surface_t* surface_ = nullptr;
    cairo_surface_t* scratch_ = nullptr;  // where changed parts are drawn before they are copied
    int width_ = 0, height_ = 0;
    long framesDrawn_ = 0;
};

}  // namespace rt
