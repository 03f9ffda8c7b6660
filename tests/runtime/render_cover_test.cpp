// A changed part of the stage that an opaque kept picture covers is drawn from that picture alone: what lies
// beneath paints nothing there, and the frame stays the one a whole drawing gives.
#include "runtime/display/BitmapCache.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "TestShapes.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

using namespace rt;

namespace {
using testshapes::rect;

std::shared_ptr<Shape> circle(double x, double y, double r) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x000000);
    s->graphics().drawCircle(x, y, r);
    return s;
}

// Stripes over the whole stage that count the drawings of them that could paint a pixel.
class Probe : public DisplayObject {
public:
    mutable int painted = 0;
    void draw(RenderContext& ctx) const override {
        double x1, y1, x2, y2;
        cairo_clip_extents(ctx.cr, &x1, &y1, &x2, &y2);
        if (x2 > x1 && y2 > y1) ++painted;
        for (int i = 0; i < 30; ++i) cairo_rectangle(ctx.cr, i * 10, 0, 5, 150);
        cairo_set_source_rgb(ctx.cr, 0.9, 0.3, 0.2);
        cairo_fill(ctx.cr);
    }
    Rect contentBounds() const override { return {0, 0, 300, 150}; }
};

struct Scene {
    Stage stage{300, 150};
    std::shared_ptr<Probe> probe = stage.add(std::make_shared<Probe>());
    // A green card at (40, 20), 200 x 100; a small square moves over its middle every frame.
    std::shared_ptr<Container> cover = stage.add(std::make_shared<Container>());
    std::shared_ptr<Shape> card = cover->add(rect(0, 0, 200, 100, 0x3AA84E));
    std::shared_ptr<Shape> mover = stage.add(rect(0, 0, 10, 10, 0xE8503A));
    Renderer kept{stage}, whole{stage, Renderer::Kind::Copy};
    Scene() {
        cover->setPosition(40, 20);
        // Only the cover may leave the probe unpainted here.
        kept.setKeepsBackdrops(false);
    }

    // Draws frame i both ways and compares them; returns how often the probe could paint in the kept drawing.
    int frame(int i) {
        mover->setPosition(110 + 3 * i, 60);
        probe->painted = 0;
        kept.render();
        const int painted = probe->painted;
        whole.render();
        for (int y = 0; y < kept.height(); ++y)
            if (std::memcmp(kept.pixels() + y * kept.stride(), whole.pixels() + y * whole.stride(), 4L * kept.width()))
                ADD_FAILURE() << "frame " << i << ": row " << y << " differs from the whole drawing";
        return painted;
    }
};
}  // namespace

TEST(RenderPixels, OnlyAPictureThatHidesEverythingBeneathItLeavesThatUnpainted) {
    enum Beneath { Unpainted, Painted, Either };
    struct Case {
        const char* name;
        std::function<void(Scene&)> setUp;
        Beneath beneath;
        std::function<void(Scene&)> atFrame3 = {};
    };
    const Case cases[] = {
        {"a cached picture", [](Scene& s) { s.cover->setCacheAsBitmap(true); }, Unpainted},
        {"a drawing kept as a tile", [](Scene&) {}, Unpainted},
        {"a cached picture moved by a fraction", [](Scene& s) { s.cover->setCacheAsBitmap(true); }, Unpainted,
         [](Scene& s) { s.cover->setX(40.4); }},
        {"a tile moved by a fraction", [](Scene&) {}, Either, [](Scene& s) { s.cover->setX(40.4); }},
        {"half transparent", [](Scene& s) { s.cover->setCacheAsBitmap(true), s.cover->setAlpha(0.5); }, Painted},
        {"tinted",
         [](Scene& s) {
             ColorTransform tint;
             tint.redMultiplier = 0.5;
             s.cover->setCacheAsBitmap(true);
             s.cover->setColorTransform(tint);
         },
         Either},
        {"with a hole under the square",
         [](Scene& s) {
             auto& g = s.card->graphics();
             g.drawRect(60, 30, 60, 40);  // even-odd: a window in the card
         },
         Painted},
        {"masked by an outline the square crosses",
         [](Scene& s) {
             // The card's whole box, but for a notch at its bottom left whose corner lies under the square.
             auto mask = s.stage.add(std::make_shared<Shape>());
             auto& g = mask->graphics();
             g.beginFill(0);
             g.moveTo(40, 20);
             for (auto [x, y] : {std::pair{240, 20}, {240, 120}, {130, 120}, {130, 64}, {40, 64}}) g.lineTo(x, y);
             g.endFill();
             s.cover->setMask(mask);
         },
         Painted},
        {"masked by an outline far around the square",
         [](Scene& s) { s.cover->setMask(s.stage.add(circle(140, 70, 300))); }, Unpainted},
        {"masked by a picture of two shapes",
         [](Scene& s) {
             auto mask = s.stage.add(std::make_shared<Container>());
             mask->addChild(rect(0, 0, 150, 150, 0));
             mask->addChild(rect(150, 0, 150, 150, 0));
             s.cover->setMask(mask);
         },
         Painted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.setUp(s);
        int painted = 0;
        for (int i = 0; i < 8; ++i) {
            if (i == 3 && c.atFrame3) c.atFrame3(s);
            const int p = s.frame(i);
            if (i >= 5) painted += p;
        }
        // A part drawn without what lies beneath must be the only drawing of it that is not a whole one.
        EXPECT_LT(s.kept.lastDamage().area(), 300L * 150 / 2);
        if (c.beneath == Unpainted) EXPECT_EQ(painted, 0);
        if (c.beneath == Painted) EXPECT_GT(painted, 0);
    }
}

TEST(RenderPixels, WhatAnOpaquePictureHidesKeepsItsPicturesAndShowsAsBeforeWhenUncovered) {
    Scene s;
    auto beneath = std::make_shared<Container>();
    beneath->addChild(rect(60, 30, 100, 60, 0x3A8EE8));
    beneath->setCacheAsBitmap(true);
    s.stage.addChildAt(beneath, 1);
    s.cover->setCacheAsBitmap(true);
    s.frame(0);
    const long held = DisplayObject::BitmapCache::memory();
    // Long past the frames an unused picture is kept for.
    int painted = 0;
    for (int i = 1; i < 90; ++i) painted += s.frame(i % 20);
    EXPECT_EQ(DisplayObject::BitmapCache::memory(), held);
    EXPECT_LT(painted, 5);
    s.cover->setVisible(false);
    s.frame(3);
    EXPECT_EQ(s.kept.pixel(70, 40), 0xFF3A8EE8u);
}
