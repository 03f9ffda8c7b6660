#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapCache.h"
#include "runtime/display/Clip.h"
#include "runtime/display/OutlinePicture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "TestShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace rt;

namespace {
using testshapes::rect;

// How many pixels of two drawings of the same size differ, byte for byte.
int differingPixels(const Renderer& a, const Renderer& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const uint32_t*>(a.pixels() + y * a.stride());
        const auto* rowB = reinterpret_cast<const uint32_t*>(b.pixels() + y * b.stride());
        for (int x = 0; x < a.width(); ++x) differing += rowA[x] != rowB[x];
    }
    return differing;
}
}  // namespace

TEST(RenderPixels, FillsAlphaAndColourTransforms) {
    Stage stage(200, 100);
    stage.setColor(0xFFFFFF);
    stage.addChild(rect(10, 10, 40, 40, 0xFF0000));
    auto half = stage.add(rect(60, 10, 40, 40, 0x0000FF));
    half->setAlpha(0.5);
    auto tinted = stage.add(rect(110, 10, 40, 40, 0x000000));
    tinted->setColorTransform(ColorTransform::tint(0x00FF00));
    auto pixels = std::make_shared<BitmapData>(20, 20, true, 0xFF000000);
    auto bitmap = stage.add(std::make_shared<Bitmap>(pixels));
    bitmap->setPosition(160, 10);
    bitmap->setColorTransform(ColorTransform::tint(0xFFFF00));
    Renderer r(stage);
    ASSERT_TRUE(r.render());
    EXPECT_EQ(r.pixel(30, 30), 0xFFFF0000u);
    EXPECT_EQ(r.pixel(170, 20), 0xFFFFFF00u);
    uint32_t mixed = r.pixel(80, 30);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(mixed & 0xFF, 0xFFu);
    EXPECT_EQ(r.pixel(130, 30), 0xFF00FF00u);
    EXPECT_EQ(r.pixel(5, 5), 0xFFFFFFFFu);
}

TEST(RenderPixels, MaskShowsOnlyItsShape) {
    Stage stage(200, 200);
    auto layer = std::make_shared<Container>();
    layer->addChild(rect(0, 0, 200, 200, 0xFF0000));
    stage.addChild(layer);
    // The same disc of radius 50 at (100, 100): drawn by the mask itself, by a moved and scaled shape inside
    // it, and with a second drawing beside it (which masks as a picture rather than as an outline).
    enum Kind { Own, Nested, Picture };
    for (Kind kind : {Own, Nested, Picture}) {
        auto mask = std::make_shared<Container>();
        if (kind == Nested) {
            auto disc = mask->add(std::make_shared<Shape>());
            disc->graphics().beginFill(0);
            disc->graphics().drawCircle(0, 0, 25);
            disc->setPosition(100, 100);
            disc->setScale(2);
        } else {
            mask->graphics().beginFill(0x000000);
            mask->graphics().drawCircle(100, 100, 50);
        }
        if (kind == Picture) mask->addChild(rect(0, 0, 10, 10, 0));
        stage.addChild(mask);
        layer->setMask(mask);
        Renderer r(stage);
        r.render();
        EXPECT_EQ(r.pixel(100, 100), 0xFFFF0000u) << kind;
        EXPECT_EQ(r.pixel(145, 100), 0xFFFF0000u) << kind;
        EXPECT_EQ(r.pixel(100, 20), 0xFFFFFFFFu) << kind;  // the stage colour shows through
        EXPECT_EQ(r.pixel(5, 5), kind == Picture ? 0xFFFF0000u : 0xFFFFFFFFu) << kind;
        stage.removeChild(mask);
        layer->setMask(nullptr);
    }
}

TEST(RenderPixels, NothingChangedNothingDrawn) {
    Stage stage(100, 100);
    auto box = stage.add(std::make_shared<Container>());
    auto clip = box->add(std::make_shared<Clip>(3));
    auto shape = rect(0, 0, 10, 10, 0x123456);
    clip->addTimelineChild(shape, 1, 3);
    Renderer r(stage);
    EXPECT_TRUE(r.render());
    EXPECT_FALSE(r.render());
    for (int i = 0; i < 4; ++i) stage.advanceTimelines();  // frames that all look alike
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_FALSE(r.render());
    shape->setX(shape->x());  // same value
    EXPECT_FALSE(r.render());
    shape->setX(5);
    EXPECT_TRUE(r.render());
    shape->graphics().lineTo(3, 3);
    EXPECT_TRUE(r.render());
    auto away = std::make_shared<Shape>();  // not on the stage
    away->setAlpha(0.2);
    EXPECT_FALSE(r.render());
    stage.resize(120, 100);
    EXPECT_TRUE(r.render());
    EXPECT_EQ(r.width(), 120);
    clip->addTimelineChild(rect(20, 0, 10, 10, 0x654321), 2, 2);
    clip->gotoAndStop(1);
    EXPECT_FALSE(r.render());
    clip->gotoAndStop(2);  // a frame that shows something else
    EXPECT_TRUE(r.render());
    EXPECT_EQ(r.framesDrawn(), 5);
}

TEST(RenderPixels, ErasingStrokesClearPixels) {
    auto fog = std::make_shared<BitmapData>(100, 100, true, 0x00000000);
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0xDDDDDD);
    disc->graphics().drawCircle(50, 50, 50);
    fog->draw(*disc);
    EXPECT_EQ(fog->getPixel32(50, 50), 0xFFDDDDDDu);
    EXPECT_EQ(fog->getPixel32(1, 1), 0x00000000u);

    fog->eraseLine(10, 50, 90, 50, 20);
    EXPECT_EQ(fog->getPixel32(50, 50), 0u);
    EXPECT_EQ(fog->getPixel32(50, 45), 0u);
    EXPECT_EQ(fog->getPixel32(50, 30), 0xFFDDDDDDu);

    auto stroke = std::make_shared<Shape>();
    stroke->graphics().lineStyle(10, 0xFFFFFF);
    stroke->graphics().moveTo(50, 0);
    stroke->graphics().lineTo(50, 100);
    fog->draw(*stroke, Matrix{}, BlendMode::Erase);
    EXPECT_EQ(fog->getPixel32(50, 20), 0u);
    EXPECT_EQ(fog->getPixel32(30, 20), 0xFFDDDDDDu);

    // A stroke that starts and ends on one point wipes a round dot.
    fog->eraseLine(30, 80, 30, 80, 10);
    EXPECT_EQ(fog->getPixel32(30, 80), 0u);
    EXPECT_EQ(fog->getPixel32(32, 82), 0u);
    EXPECT_EQ(fog->getPixel32(30, 88), 0xFFDDDDDDu);
    auto dot = std::make_shared<Shape>();
    dot->graphics().lineStyle(10, 0xFFFFFF);
    dot->graphics().moveTo(70, 80);
    dot->graphics().lineTo(70, 80);
    EXPECT_EQ(dot->getBounds(nullptr), (Rect{65, 75, 10, 10}));
    fog->draw(*dot, Matrix{}, BlendMode::Erase);
    EXPECT_EQ(fog->getPixel32(70, 80), 0u);
    EXPECT_EQ(fog->getPixel32(70, 88), 0xFFDDDDDDu);

    // The stage shows the bitmap and follows its changes.
    Stage stage(100, 100);
    stage.setColor(0x000000);
    stage.add(std::make_shared<Bitmap>(fog));
    Renderer r(stage);
    r.render();
    EXPECT_EQ(r.pixel(30, 20), 0xFFDDDDDDu);
    EXPECT_FALSE(r.render());
    fog->eraseCircle(30, 20, 5);
    EXPECT_TRUE(r.render());
    EXPECT_EQ(r.pixel(30, 20), 0xFF000000u);
}

TEST(RenderPixels, CachedBitmapFollowsChangesInside) {
    Stage stage(100, 100);
    auto layer = stage.add(std::make_shared<Container>());
    auto inner = layer->add(rect(0, 0, 20, 20, 0xFF0000));
    layer->setCacheAsBitmap(true);
    layer->setAlpha(0.5);
    Renderer r(stage);
    r.render();
    EXPECT_NEAR(int((r.pixel(10, 10) >> 8) & 0xFF), 128, 1);  // red over white at half: G = 128
    layer->setPosition(50, 50);  // moves the cached picture
    r.render();
    EXPECT_EQ(r.pixel(10, 10), 0xFFFFFFFFu);
    EXPECT_NEAR(int((r.pixel(60, 60) >> 8) & 0xFF), 128, 1);
    inner->setColorTransform(ColorTransform::tint(0x0000FF));  // a change inside redraws the cache
    r.render();
    EXPECT_NEAR(int((r.pixel(60, 60) >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(r.pixel(60, 60) & 0xFF, 0xFFu);
    layer->setAlpha(1);
    layer->setColorTransform(ColorTransform::tint(0x00FF00));  // a tint on the cached object itself
    r.render();
    EXPECT_EQ(r.pixel(60, 60), 0xFF00FF00u);
}

TEST(RenderPixels, BrokenNumbersSpoilOnlyTheirOwnDrawing) {
    Stage stage(100, 100);
    auto lost = stage.add(rect(0, 0, 10, 10, 0x00FF00));
    lost->setX(std::nan(""));
    auto squashed = stage.add(std::make_shared<Shape>());
    squashed->graphics().beginGradientFill(GradientType::Linear, {0x0000FF, 0x00FF00}, {1, 1}, {0, 255},
                                           Matrix::gradientBox(0, 50));
    squashed->graphics().drawRect(0, 50, 50, 50);
    auto holey = stage.add(std::make_shared<Shape>());
    holey->graphics().beginFill(0x0000FF, std::nan(""));
    holey->graphics().moveTo(0, 0);
    holey->graphics().lineTo(std::nan(""), 5);
    holey->graphics().lineTo(5, 5);
    auto faded = stage.add(rect(0, 0, 10, 10, 0x00FF00));
    faded->setAlpha(std::nan(""));
    stage.addChild(rect(50, 0, 50, 50, 0xFF0000));
    Renderer r(stage);
    r.render();
    EXPECT_EQ(r.pixel(75, 25), 0xFFFF0000u);
    EXPECT_EQ(r.pixel(25, 75), 0xFF00FF00u);  // a gradient squeezed flat shows its last colour
    EXPECT_EQ(r.pixel(5, 5), 0xFFFFFFFFu);
}

TEST(RenderPixels, SharpMitredCornersAreDrawnWhole) {
    Stage stage(200, 100);
    auto v = stage.add(std::make_shared<Shape>());
    v->graphics().lineStyle(10, 0x0000FF, 1, LineCap::None, LineJoin::Miter, 10);
    v->graphics().moveTo(0, 0);
    v->graphics().lineTo(50, 10);
    v->graphics().lineTo(0, 20);
    v->setPosition(20, 40);
    Renderer r(stage);
    for (int frame = 0; frame < 2; ++frame) {  // drawn, then reused
        stage.markDirty();
        r.render();
        EXPECT_EQ(r.pixel(20 + 65, 40 + 10), 0xFF0000FFu) << frame;  // the spike reaches past x 55
    }
}

TEST(RenderPixels, PicturesKeptBetweenFramesStayWithinTheirMemory) {
    Stage stage(500, 500);
    Renderer r(stage);
    // Two screens of large drawings, shown one after the other, as screens built once and kept hidden.
    std::vector<std::shared_ptr<Container>> screens;
    for (uint32_t color : {0xFF0000u, 0x0000FFu}) {
        auto screen = stage.add(std::make_shared<Container>());
        for (int i = 0; i < 40; ++i) screen->addChild(rect(10 + i, 10, 400, 400, color, 0.5));
        screens.push_back(screen);
    }
    for (int round = 0; round < 2; ++round)
        for (size_t shown = 0; shown < screens.size(); ++shown) {
            for (size_t i = 0; i < screens.size(); ++i) screens[i]->setVisible(i == shown);
            r.render();
            EXPECT_LE(Graphics::tileMemory(), 48L << 20);
            uint32_t p = r.pixel(200, 200);
            EXPECT_EQ(shown == 0 ? (p >> 16) & 0xFF : p & 0xFF, 0xFFu) << shown;
        }
}

namespace {
// A screen of five red squares and another screen of one blue square, drawn whole each frame.
struct TwoScreens {
    Stage stage{300, 300};
    Renderer r{stage};
    std::shared_ptr<Container> screen = stage.add(std::make_shared<Container>());
    std::shared_ptr<Container> other = stage.add(std::make_shared<Container>());
    TwoScreens() {
        for (int i = 0; i < 5; ++i) screen->addChild(rect(20 + i * 50, 100, 40, 40, 0xFF0000));
        other->addChild(rect(100, 200, 60, 60, 0x0000FF));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            stage.markDirty();
            r.render();
        }
    }
};
}  // namespace

TEST(RenderPixels, PicturesOfAScreenNoLongerDrawnAreLetGoAndComeBackWhole) {
    TwoScreens t;
    auto& r = t.r;
    auto& screen = t.screen;
    auto frames = [&](int n) { t.frames(n); };
    frames(3);
    const long both = Graphics::tileMemory();
    ASSERT_GT(both, 0);
    screen->setVisible(false);
    frames(30);  // a short look away keeps them
    EXPECT_EQ(Graphics::tileMemory(), both);
    frames(40);  // over two seconds away: only the screen still drawn keeps its picture
    EXPECT_GT(Graphics::tileMemory(), 0);
    EXPECT_LT(Graphics::tileMemory(), both);
    screen->setVisible(true);
    for (int frame = 0; frame < 3; ++frame) {
        frames(1);
        EXPECT_EQ(r.pixel(40, 120), 0xFFFF0000u) << frame;
        EXPECT_EQ(r.pixel(240, 120), 0xFFFF0000u) << frame;
        EXPECT_EQ(r.pixel(130, 230), 0xFF0000FFu) << frame;
    }
    EXPECT_EQ(Graphics::tileMemory(), both);
}

TEST(RenderPixels, AHiddenScreenLetsGoOfItsPicturesAtOnceAndComesBackTheSame) {
    TwoScreens t;
    auto strip = t.screen->add(std::make_shared<Container>());
    strip->addChild(rect(0, 0, 300, 40, 0x00FF00));
    strip->setCacheAsBitmap(true);
    auto& r = t.r;
    auto& screen = t.screen;
    auto frames = [&](int n) { t.frames(n); };
    auto picture = [&] { return std::vector<uint8_t>(r.pixels(), r.pixels() + r.stride() * r.height()); };
    frames(3);
    const auto before = picture();
    const long tiles = Graphics::tileMemory();
    ASSERT_GT(DisplayObject::BitmapCache::memory(), 0);
    screen->setVisible(false);
    screen->releasePictures();
    EXPECT_EQ(DisplayObject::BitmapCache::memory(), 0);
    EXPECT_GT(Graphics::tileMemory(), 0);  // the screen still shown keeps its picture
    EXPECT_LT(Graphics::tileMemory(), tiles);
    frames(2);
    screen->setVisible(true);
    frames(3);
    EXPECT_EQ(picture(), before);
    EXPECT_GE(Graphics::tileMemory(), tiles);
    EXPECT_GT(DisplayObject::BitmapCache::memory(), 0);
}

TEST(RenderPixels, ACachedPictureNoLongerDrawnIsLetGoAndDrawnAgainWhenShown) {
    Stage stage(200, 100);
    Renderer r(stage);
    auto strip = stage.add(std::make_shared<Container>());
    strip->addChild(rect(0, 0, 100, 100, 0xFF0000));
    strip->addChild(rect(100, 0, 100, 100, 0x0000FF));
    strip->setCacheAsBitmap(true);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            stage.markDirty();
            r.render();
        }
    };
    frames(1);
    const long held = DisplayObject::BitmapCache::memory();
    ASSERT_GT(held, 0);
    strip->setVisible(false);
    frames(30);
    EXPECT_EQ(DisplayObject::BitmapCache::memory(), held);
    frames(40);
    EXPECT_EQ(DisplayObject::BitmapCache::memory(), 0);
    strip->setVisible(true);
    frames(1);
    EXPECT_EQ(r.pixel(50, 50), 0xFFFF0000u);
    EXPECT_EQ(r.pixel(150, 50), 0xFF0000FFu);
    EXPECT_EQ(DisplayObject::BitmapCache::memory(), held);
}

TEST(RenderPixels, AMaskMovedWithItsContainerShowsWhatItNowUncovers) {
    Stage stage(200, 100);
    auto picture = stage.add(std::make_shared<Container>());
    picture->addChild(rect(0, 0, 100, 100, 0x3A8EE8));
    picture->addChild(rect(100, 0, 100, 100, 0xE8503A));
    auto frame = stage.add(std::make_shared<Container>());
    auto window = frame->add(rect(0, 0, 60, 60, 0x000000));
    picture->setMask(window);
    Renderer kept(stage), whole(stage, Renderer::Kind::Copy);
    kept.render();
    for (double x : {20.0, 90.0, 130.0}) {
        frame->setPosition(x, 20);  // the mask's container moves, not the mask
        kept.render();
        whole.render();
        EXPECT_EQ(differingPixels(kept, whole), 0) << "mask at " << x;
    }
    EXPECT_EQ(kept.pixel(160, 50), 0xFFE8503Au);
}

TEST(RenderPixels, CachedPicturesOutsideThePartsDrawnAreKept) {
    // One picture cached before its group joins the stage, one after; only a small square far away moves.
    Stage stage(300, 100);
    Renderer r(stage);
    auto early = std::make_shared<Container>();
    early->addChild(rect(0, 0, 60, 60, 0xFF0000));
    early->setCacheAsBitmap(true);
    auto group = std::make_shared<Container>();
    group->addChild(early);
    stage.addChild(group);
    auto late = stage.add(std::make_shared<Container>())->add(std::make_shared<Container>());
    late->setX(70);
    late->addChild(rect(0, 0, 60, 60, 0x0000FF));
    late->setCacheAsBitmap(true);
    auto mover = stage.add(rect(0, 0, 10, 10, 0x00FF00));
    r.render();
    const long held = DisplayObject::BitmapCache::memory();
    ASSERT_GT(held, 0);
    for (int i = 0; i < 90; ++i) {
        mover->setPosition(250 + i % 30, 70);
        r.render();
    }
    EXPECT_EQ(DisplayObject::BitmapCache::memory(), held);
}

TEST(RenderPixels, DrawingsKeptAsTilesFollowMovesAcrossTheEdge) {
    Stage stage(100, 100);
    auto s = stage.add(std::make_shared<Shape>());
    s->graphics().lineStyle(2, 0x000000);
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawCircle(0, 0, 15);
    Renderer r(stage);
    struct Step { double x, y; int px, py; };
    // Held still (so kept as a tile), moved by whole and by half pixels, half off the stage and back.
    for (Step step : {Step{50, 50, 50, 50}, Step{50, 50, 50, 50}, Step{60, 40, 60, 40}, Step{60.5, 40, 60, 40},
                      Step{-5, 50, 5, 50}, Step{-5, 50, 5, 50}, Step{30, 30, 30, 30}, Step{30, 30, 30, 30}}) {
        s->setPosition(step.x, step.y);
        stage.markDirty();
        r.render();
        EXPECT_EQ(r.pixel(step.px, step.py), 0xFF00FF00u) << step.x << "," << step.y;
        EXPECT_EQ(r.pixel(step.px + 25, step.py), 0xFFFFFFFFu) << step.x << "," << step.y;
    }
}

TEST(RenderPixels, LargeCachedPictureKeepsOnlyWhatCanShow) {
    Stage stage(100, 100);
    auto strip = stage.add(std::make_shared<Container>());
    for (int i = 0; i < 40; ++i)  // 4000 px wide: red and blue stripes of 100 px
        strip->addChild(rect(i * 100, 0, 100, 100, i % 2 ? 0x0000FF : 0xFF0000));
    strip->setCacheAsBitmap(true);
    Renderer r(stage);
    for (double x : {0.0, -100.0, -1000.0, -2900.0, -150.0}) {
        strip->setX(x);
        r.render();
        int stripe = int(-x + 50) / 100;
        EXPECT_EQ(r.pixel(50, 50), stripe % 2 ? 0xFF0000FFu : 0xFFFF0000u) << x;
    }
}

TEST(RenderPixels, GradientsSpanTheirBoxes) {
    Stage stage(300, 100);
    auto linear = stage.add(std::make_shared<Shape>());
    linear->graphics().beginGradientFill(GradientType::Linear, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255},
                                         Matrix::gradientBox(100, 100));
    linear->graphics().drawRect(0, 0, 100, 100);
    auto radial = stage.add(std::make_shared<Shape>());
    radial->graphics().beginGradientFill(GradientType::Radial, {0xFFFFFF, 0x000000}, {1, 1}, {0, 255},
                                         Matrix::radialGradient(150, 50, 50, 50));
    radial->graphics().drawRect(100, 0, 100, 100);
    auto along = stage.add(std::make_shared<Shape>());  // from (250, 0) down to (250, 100)
    along->graphics().beginGradientFill(GradientType::Linear, {0x00FF00, 0xFF0000}, {1, 0}, {0, 255},
                                        Matrix::linearGradient(250, 0, 250, 100));
    along->graphics().drawRect(200, 0, 100, 100);
    stage.setColor(0xFFFFFF);
    Renderer r(stage);
    r.render();
    auto channel = [&](int x, int y, int shift) { return int((r.pixel(x, y) >> shift) & 0xFF); };
    EXPECT_GT(channel(2, 50, 16), 245);   // red on the left
    EXPECT_GT(channel(97, 50, 0), 245);   // blue on the right
    EXPECT_NEAR(channel(50, 50, 16), 128, 4);
    EXPECT_GT(channel(150, 50, 8), 245);  // white in the middle of the radial
    EXPECT_LT(channel(102, 2, 8), 10);    // black beyond its radius
    EXPECT_NEAR(channel(175, 50, 8), 128, 6);
    EXPECT_GT(channel(250, 1, 8), 245);  // opaque green at the top
    EXPECT_LT(channel(250, 1, 16), 12);
    EXPECT_GT(channel(250, 98, 0), 245);  // fading out to the white stage at the bottom
    EXPECT_NEAR(channel(250, 50, 0), 128, 6);
}

TEST(RenderPixels, TransparentClickAreasKeepNoPicture) {
    Stage stage(300, 300);
    auto area = stage.add(std::make_shared<Container>());
    area->graphics().beginFill(0x000000, 0);
    area->graphics().drawCircle(150, 150, 100);
    Renderer r(stage);
    for (int frame = 0; frame < 3; ++frame) {
        stage.markDirty();
        r.render();
    }
    EXPECT_EQ(Graphics::tileMemory(), 0);
    EXPECT_EQ(r.pixel(150, 150), 0xFFFFFFFFu);
    EXPECT_EQ(stage.hitTarget(150, 150), area.get());
}

TEST(RenderPixels, MaskSetWhileTheOwnerIsBeingBuiltStillMasks) {
    // A view that masks itself in its constructor, before anything shares it.
    struct Window : Container {
        Window() {
            addChild(rect(0, 0, 200, 100, 0x00FF00));
            auto m = add(rect(0, 0, 50, 50, 0x000000));
            setMask(m);
        }
    };
    Stage stage(200, 100);
    stage.setColor(0xFFFFFF);
    auto w = stage.add(std::make_shared<Window>());
    Renderer r(stage);
    ASSERT_TRUE(r.render());
    EXPECT_EQ(r.pixel(25, 25), 0xFF00FF00u);   // inside the mask: the window, not the mask's black
    EXPECT_EQ(r.pixel(150, 75), 0xFFFFFFFFu);  // outside it: nothing
    w.reset();
}

TEST(RenderPixels, ABackgroundLargerThanTheStageIsKeptWhileSomethingMovesInFrontOfIt) {
    Stage stage(400, 300);
    auto hill = stage.add(std::make_shared<Shape>());
    hill->graphics().lineStyle(6, 0x2E5E1E);
    hill->graphics().beginFill(0x7CC24E);
    hill->graphics().drawCircle(200, 600, 500);  // its top shows, from y 100 down
    auto ball = stage.add(rect(0, 0, 30, 30, 0xE8503A));
    Renderer kept(stage), whole(stage, Renderer::Kind::Copy);
    const long shownHill = 4L * 400 * 200;
    auto frame = [&](int i) {
        kept.render();
        whole.render();
        ASSERT_EQ(differingPixels(kept, whole), 0) << "frame " << i;
    };
    for (int i = 0; i < 8; ++i) {
        ball->setPosition(20 + 7 * i, 120 + 3 * i);
        frame(i);
    }
    EXPECT_GT(Graphics::tileMemory(), shownHill);
    EXPECT_LT(kept.lastDamage().area(), 400L * 300 / 2);
    // Moving, it shows another part each frame: drawn straight, not kept.
    for (int i = 8; i < 14; ++i) {
        hill->setY(i - 7);
        frame(i);
    }
    EXPECT_LT(Graphics::tileMemory(), shownHill);
    for (int i = 14; i < 18; ++i) {
        ball->setX(20 + 7 * i);
        frame(i);
    }
    EXPECT_GT(Graphics::tileMemory(), shownHill);
}

TEST(RenderPixels, ChangesDeepInsideStillTreesDrawAsTheWholeStage) {
    // Two screens of nested groups (one hidden); the stage's renderer draws what changed, a copy the whole stage.
    Stage stage(200, 120);
    auto shown = stage.add(std::make_shared<Container>());
    auto hidden = stage.add(std::make_shared<Container>());
    hidden->setVisible(false);
    std::vector<std::shared_ptr<Container>> groups;
    std::vector<std::shared_ptr<Shape>> shapes;
    for (int i = 0; i < 8; ++i) {
        auto g = (i < 6 ? shown : hidden)->add(std::make_shared<Container>());
        g->setPosition((i % 6) * 32, 10);
        auto inner = g->add(std::make_shared<Container>());
        inner->setY(20);
        for (int k = 0; k < 3; ++k) shapes.push_back(inner->add(rect(0, k * 22, 20, 18, 0x204060 + uint32_t(i * 0x1F0B))));
        groups.push_back(g);
    }
    Renderer kept(stage), whole(stage, Renderer::Kind::Copy);
    const std::vector<std::function<void()>> steps = {
        [&] { shapes[4]->graphics().clear(), shapes[4]->graphics().beginFill(0xE8503A), shapes[4]->graphics().drawRect(2, 2, 30, 12); },
        [&] { groups[2]->setX(groups[2]->x() + 7.5); },
        [&] { shapes[7]->setAlpha(0.4); },  // inside the group moved in the frame before
        [&] { groups[1]->addChild(shapes[10]->parentShared()); },  // a part moves to another group that was still
        [&] { shapes[10]->setX(4); },
        [&] { groups[4]->setVisible(false); },
        [&] { shapes[13]->setY(30); },  // inside a hidden group
        [&] { groups[4]->setVisible(true); },
        [&] { hidden->removeChild(groups[7]); },
        [&] { hidden->setVisible(true); },
        [&] { groups[6]->getChildAt(0)->setRotation(10); },
        [&] { groups[7]->setX(170), shown->addChild(groups[7]); },
        [&] { shown->setY(-6); },
        [&] { shapes[2]->setScaleX(1.5); },
    };
    kept.render();
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        kept.render();
        whole.render();
        EXPECT_EQ(differingPixels(kept, whole), 0) << "after step " << i;
    }
}

// While it turns a drawing may be painted from a picture of an earlier frame; once it stops, it is drawn sharp.
TEST(RenderPixels, ADrawingThatTurnedAndStoppedEndsAsOneThatNeverTurned) {
    auto scene = [](Stage& stage) {
        auto glass = stage.add(std::make_shared<Shape>());
        glass->graphics().lineStyle(4, 0x333333);
        for (int i = 0; i < 8; ++i) {  // outlines enough to be worth keeping as a picture while it turns
            glass->graphics().beginFill(0x3A7BD5 + 0x101000 * i);
            glass->graphics().drawRoundRect(-40, -60 + 15 * i, 80, 15, 10);
        }
        glass->setPosition(100, 100);
        return glass;
    };
    Stage turning(200, 200), still(200, 200);
    auto a = scene(turning), b = scene(still);
    Renderer ra(turning), rb(still);
    for (int i = 0; i <= 12; ++i) {
        a->setRotation(i * 2.5);
        ra.render();
    }
    for (int i = 0; i < 3; ++i) ra.render();
    b->setRotation(30);
    for (int i = 0; i < 3; ++i) {
        still.markDirty();
        rb.render();
    }
    ASSERT_EQ(differingPixels(ra, rb), 0);
}

// A button of two outlined discs and a mark, pulsing as a tween on real time scales it (never twice the same): few
// outlines, but layered over its whole area, so it is painted from a picture while it pulses and sharp once it rests.
namespace {
// Two outlined discs, one over the other: few outlines, layered over their whole area.
std::shared_ptr<Shape> layeredDiscs(Stage& stage) {
    auto discs = stage.add(std::make_shared<Shape>());
    auto& g = discs->graphics();
    g.lineStyle(4, 0x2B2140);
    g.beginFill(0xF5A623);
    g.drawCircle(0, 0, 62);
    g.beginFill(0xFFD23F);
    g.drawCircle(0, -3, 56);
    return discs;
}
}  // namespace

TEST(RenderPixels, APulsingButtonOfFewOutlinesIsPaintedFromItsPictureAndEndsSharp) {
    auto scene = [](Stage& stage) {
        auto button = layeredDiscs(stage);
        auto& g = button->graphics();
        g.beginFill(0xE8503A);
        g.moveTo(-18, -28), g.lineTo(30, 0), g.lineTo(-18, 28), g.lineTo(-18, -28);
        button->setPosition(100, 100);
        return button;
    };
    Stage pulsing(200, 200), still(200, 200);
    auto a = scene(pulsing), b = scene(still);
    Renderer ra(pulsing), whole(pulsing, Renderer::Kind::Copy), rb(still);
    ra.render();
    const long before = Graphics::tileMemory(), made = Graphics::picturesMade();
    for (int i = 1; i <= 30; ++i) {  // up by a fifth and back, overshooting a little
        a->setScale(1 + 0.2 * std::sin(M_PI * i / 26.0) + 0.0007 * i);
        ra.render();
        whole.render();
        ASSERT_EQ(differingPixels(ra, whole), 0) << "frame " << i;
        if (i >= 3) EXPECT_GE(Graphics::tileMemory() - before, 4L * 120 * 120) << "frame " << i;
    }
    // Growing, it gets a picture with room to grow into, not one every frame or two.
    EXPECT_LE(Graphics::picturesMade() - made, 3);
    a->setScale(1);
    for (int i = 0; i < 3; ++i) ra.render();
    for (int i = 0; i < 3; ++i) {
        still.markDirty();
        rb.render();
    }
    ASSERT_EQ(differingPixels(ra, rb), 0);
}

// A character that lights up as it hops: moving and changing colour in every frame, it is drawn straight, not
// into a new picture every frame that no later frame could use.
TEST(RenderPixels, ADrawingMovingWhileItsColoursChangeMakesNoPictureEveryFrame) {
    Stage stage(200, 300);
    stage.addChild(rect(0, 0, 200, 300, 0x65BDDA));
    auto hopper = layeredDiscs(stage);
    hopper->setPosition(100, 220);
    Renderer kept(stage), whole(stage, Renderer::Kind::Copy);
    kept.render();
    const long made = Graphics::picturesMade();
    for (int i = 1; i <= 12; ++i) {
        hopper->setY(220 - 9.3 * i);
        ColorTransform glow;
        glow.redOffset = glow.greenOffset = glow.blueOffset = 5.0 * i;
        hopper->setColorTransform(glow);
        kept.render();
        whole.render();
        ASSERT_EQ(differingPixels(kept, whole), 0) << "frame " << i;
    }
    EXPECT_LE(Graphics::picturesMade() - made, 1);  // the sky's, once it has held still
}

namespace {
// Frames of their own drawings shown one after the other every few seconds, over a stage where something small
// changes in every frame. play() shows each frame for a frame or more, compares the stage with a whole drawing,
// waits five seconds and tells how many pictures were made meanwhile.
struct RecurringFrames {
    explicit RecurringFrames(Stage& stage, int framesShown = 1)
        : blink(stage.add(rect(0, 0, 6, 6, 0xFFFFFF))), kept(stage), whole(stage, Renderer::Kind::Copy), shown(framesShown) {}
    void next() {
        blink->setX(4 + ++frame % 2);
        kept.render();
    }
    long play() {
        const long made = Graphics::picturesMade();
        for (auto& f : frames) {
            f->setVisible(true);
            for (int i = 0; i < shown; ++i) next();
            f->setVisible(false);
        }
        next();
        whole.render();
        EXPECT_EQ(differingPixels(kept, whole), 0);
        for (int i = 0; i < 150; ++i) next();
        return Graphics::picturesMade() - made;
    }
    std::shared_ptr<Shape> blink;
    std::vector<std::shared_ptr<Shape>> frames;
    Renderer kept, whole;
    int shown;
    int frame = 0;
};
}  // namespace

// A hint's hand: frames of their own drawings, each shown for a frame, played again every few seconds. Their
// pictures go after two seconds unused; once they are wanted again they are kept until the next play, and go
// when another screen comes.
TEST(RenderPixels, FramesPlayedAgainEveryFewSecondsKeepTheirPicturesBetweenPlays) {
    Stage stage(240, 160);
    stage.addChild(rect(0, 0, 240, 160, 0x65BDDA));
    RecurringFrames hint(stage);
    for (int f = 0; f < 6; ++f) {
        auto hand = stage.add(std::make_shared<Shape>());
        hand->graphics().lineStyle(4, 0x2B2140);
        hand->graphics().beginFill(0xFFE0C8);
        hand->graphics().drawRoundRect(-30, -40 + 3 * f, 60, 80, 24);
        hand->setPosition(60 + 20 * f, 80);
        hand->setVisible(false);
        hint.frames.push_back(hand);
    }
    hint.kept.render();
    for (int i = 0; i < 5; ++i) hint.next();  // the background and the blink keep their pictures from here on
    hint.play();                    // drawn straight, then noted
    EXPECT_GE(hint.play(), 6);      // kept as pictures, which go unused after two seconds
    EXPECT_GE(hint.play(), 6);      // wanted again: kept from now on
    EXPECT_EQ(hint.play(), 0);
    const long held = Graphics::tileMemory();
    stage.setColor(0x202020);  // another screen: the whole stage is drawn anew
    hint.kept.render();
    EXPECT_LE(Graphics::tileMemory(), held - 6 * 4L * 60 * 80);
}

// A hill as large as the stage behind a character who hops every few seconds: the hill's picture is kept
// between hops as the hop's frames are, instead of being drawn whole again for every hop.
TEST(RenderPixels, AStageSizedHillBehindFramesPlayedEveryFewSecondsKeepsItsPictureBetweenPlays) {
    Stage stage(1400, 800);
    auto hill = stage.add(std::make_shared<Shape>());
    hill->graphics().beginFill(0x7CC24E);
    hill->graphics().drawCircle(700, 1700, 1700);  // reaches past the stage on three sides
    RecurringFrames hop(stage, 2);
    for (int f = 0; f < 4; ++f) {
        auto ball = stage.add(std::make_shared<Shape>());
        ball->graphics().beginFill(0xE8553F);
        ball->graphics().drawCircle(0, 0, 30);
        ball->setPosition(700, 400 - 20 * f);
        ball->setVisible(false);
        hop.frames.push_back(ball);
    }
    hop.kept.render();
    for (int i = 0; i < 5; ++i) hop.next();
    for (int i = 0; i < 3; ++i) hop.play();  // drawn, kept, let go unused, wanted again
    EXPECT_EQ(hop.play(), 0);
}

TEST(RenderPixels, ALargeDrawingOnAScreenWhereNothingMovesKeepsNoPicture) {
    Stage stage(400, 300);
    auto hill = stage.add(std::make_shared<Shape>());
    hill->graphics().beginFill(0x7CC24E);
    hill->graphics().drawCircle(200, 600, 500);
    Renderer r(stage);
    for (int i = 0; i < 5; ++i) {  // drawn whole each time, as after resizes or a change of background
        stage.markDirty();
        r.render();
    }
    EXPECT_LT(Graphics::tileMemory(), 4L * 400 * 200);
}

namespace {
using testshapes::CountedShape;

std::vector<uint8_t> picture(const Renderer& r) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < r.height(); ++y) rows.insert(rows.end(), r.pixels() + y * r.stride(), r.pixels() + y * r.stride() + 4 * r.width());
    return rows;
}
}  // namespace

// Two characters bobbing frame by frame, as the games' idle loops: each frame of the clip shows pictures of its
// own, cached, that leave and come back every loop unchanged.
TEST(RenderPixels, ALoopingClipOfCachedFramesIsPaintedFromItsPicturesAfterTheFirstLoop) {
    Stage stage(240, 140);
    stage.addChild(rect(0, 0, 240, 140, 0x65BDDA));
    auto loop = stage.add(std::make_shared<Clip>(6));
    std::vector<std::shared_ptr<CountedShape>> bodies;
    for (int f = 1; f <= 6; ++f)
        for (int who = 0; who < 2; ++who) {
            auto character = std::make_shared<Container>();
            auto body = character->add(std::make_shared<CountedShape>());
            body->graphics().lineStyle(4, 0x2B2140);
            body->graphics().beginFill(who ? 0x6CC551 : 0xFF9F43);
            body->graphics().drawEllipse(-30, -40, 60, 80);
            body->graphics().beginFill(0xFFFFFF);
            body->graphics().drawCircle(-10, -15, 8);
            body->graphics().drawCircle(10, -15, 8);
            character->setPosition(60 + 120 * who, 70 + 1.9 * std::sin(f) * (who ? -1 : 1));
            character->setScaleX(0.58 * 1.0279);
            character->setScaleY(0.58 * 1.0279);
            character->setCacheAsBitmap(true);
            loop->addTimelineChild(character, f, f);
            bodies.push_back(body);
        }
    auto draws = [&] {
        int n = 0;
        for (auto& b : bodies) n += b->draws;
        return n;
    };
    Renderer kept(stage), whole(stage, Renderer::Kind::Copy);
    std::vector<std::vector<uint8_t>> firstLoop(7);
    int drawsAfterFirstLoop = 0;
    for (int step = 0; step < 3 * 6 + 1; ++step) {
        stage.advanceTimelines();
        ASSERT_TRUE(kept.render());
        whole.render();
        ASSERT_EQ(picture(kept), picture(whole)) << "step " << step;
        int frame = loop->currentFrame();
        if (step < 6) firstLoop[frame] = picture(kept);
        else EXPECT_EQ(picture(kept), firstLoop[frame]) << "step " << step;
        if (step == 5) drawsAfterFirstLoop = draws();
    }
    EXPECT_EQ(draws(), drawsAfterFirstLoop);
}

// Taken out and put back, restacked or swapped, a cached object keeps its picture; changed while it was out of
// the list, it is drawn again.
TEST(RenderPixels, ACachedObjectPlacedAnewKeepsItsPictureUnlessItChanged) {
    struct Case {
        const char* name;
        std::function<void(Container& parent, Container& cached, Container& other, Shape& body)> placeAnew;
        bool drawnAgain;
    };
    const std::vector<Case> cases = {
        {"put back", [](Container& p, Container& c, Container&, Shape&) { p.addChild(p.removeChild(&c)); }, false},
        {"moved to another parent", [](Container& p, Container& c, Container& o, Shape&) { o.addChild(p.removeChild(&c)); }, false},
        {"restacked", [](Container& p, Container& c, Container&, Shape&) { p.setChildIndex(&c, 0); }, false},
        {"swapped", [](Container& p, Container& c, Container& o, Shape&) { p.swapChildren(&c, &o); }, false},
        {"changed while out",
         [](Container& p, Container& c, Container&, Shape& body) {
             auto keep = p.removeChild(&c);
             body.setColorTransform(ColorTransform::tint(0x3D8BE0));
             p.addChild(keep);
         },
         true},
    };
    for (const Case& k : cases) {
        Stage stage(120, 80);
        auto parent = stage.add(std::make_shared<Container>());
        auto other = parent->add(std::make_shared<Container>());
        other->addChild(rect(70, 10, 40, 40, 0x6CC551));
        auto cached = parent->add(std::make_shared<Container>());
        auto body = cached->add(std::make_shared<CountedShape>());
        body->graphics().beginFill(0xF25C54);
        body->graphics().drawCircle(30, 30, 20);
        cached->setCacheAsBitmap(true);
        Renderer kept(stage), whole(stage, Renderer::Kind::Copy);
        kept.render();
        const int draws = body->draws;
        k.placeAnew(*parent, *cached, *other, *body);
        kept.render();
        whole.render();
        EXPECT_EQ(body->draws > draws, k.drawnAgain) << k.name;
        EXPECT_EQ(picture(kept), picture(whole)) << k.name;
        EXPECT_EQ(kept.pixel(30, 30), k.drawnAgain ? 0xFF3D8BE0u : 0xFFF25C54u) << k.name;
    }
}

TEST(RenderPixels, APictureUnderAMasksOutlineCrossedByAChangedPartLooksAsInAWholeDrawing) {
    // Round windows of a few sizes and tilted ones (a slight tilt makes long, nearly level edges), each with an
    // antialiased edge.
    struct Window {
        double radius, turn;
    };
    for (Window w : {Window{47.3, 0}, {31.8, 0}, {55.55, 0}, {0, 4.5}, {0, 1.2}, {0, -33}}) {
        SCOPED_TRACE(w.radius ? "radius " + std::to_string(w.radius) : "tilted");
        Stage stage(200, 120);
        // A cached card seen through the window; a small square moves across the window's edge.
        auto card = stage.add(std::make_shared<Container>());
        card->addChild(rect(0, 0, 200, 120, 0x3A8EE8));
        card->addChild(rect(60, 30, 80, 60, 0xE8503A));
        card->setCacheAsBitmap(true);
        auto window = stage.add(std::make_shared<Shape>());
        window->graphics().beginFill(0x000000);
        if (w.radius) {
            window->graphics().drawCircle(100, 60, w.radius);
        } else {
            window->graphics().drawRect(0, 0, 150, 60);
            window->setPosition(30, 25);
            window->setRotation(w.turn);
        }
        card->setMask(window);
        auto mover = stage.add(rect(0, 0, 8, 8, 0xF2C12E));
        Renderer kept(stage), whole(stage, Renderer::Kind::Copy);
        for (int i = 0; i < 60; ++i) {
            mover->setPosition(10 + 3.1 * i, 5 + 1.7 * i);
            kept.render();
            whole.render();
            EXPECT_EQ(differingPixels(kept, whole), 0) << "frame " << i;
        }
    }
}

TEST(RenderPixels, ARoundWindowOpeningOverTheStageKeepsNoLargePicturesOfItsOutline) {
    // A game opening: its round window grows every frame over a picture kept of the game. A new outline every
    // frame gains nothing from a kept picture of it, and pictures of large ones cost megabytes each.
    Stage stage(1363, 768);
    auto game = stage.add(std::make_shared<Container>());
    game->addChild(rect(0, 0, 1363, 768, 0x9CD3F0));
    game->setCacheAsBitmap(true);
    auto round = stage.add(std::make_shared<Shape>());
    round->graphics().beginFill(0x000000);
    round->graphics().drawCircle(0, 0, 100);
    round->setPosition(680, 384);
    game->setMask(round);
    Renderer renderer(stage);
    long most = 0;
    for (int i = 1; i <= 40; ++i) {
        round->setScaleX(0.2 * i);
        round->setScaleY(0.2 * i);
        renderer.render();
        most = std::max(most, OutlinePicture::memory());
    }
    EXPECT_LE(most, 2'000'000);
}

TEST(RenderPixels, CachedStripsScrollingThroughATiltedWindowLookAsInAWholeDrawingAndTheWindowIsRasterisedOnce) {
    // A running board: cached copies side by side on a strip that scrolls through a tilted window, all of it
    // inside a round window larger than the stage (a game's), whose outline clips nothing that shows.
    Stage stage(240, 140);
    auto world = stage.add(std::make_shared<Container>());
    auto round = stage.add(std::make_shared<Shape>());
    round->graphics().beginFill(0x000000);
    round->graphics().drawCircle(120, 70, 400);
    world->setMask(round);
    world->addChild(rect(0, 0, 240, 140, 0x9CD3F0));
    auto board = std::make_shared<Container>();
    world->addChild(board);
    board->setPosition(30, 40);
    board->setRotation(-3.5);
    auto window = std::make_shared<Shape>();
    window->graphics().beginFill(0x000000);
    window->graphics().drawRect(0, 0, 170, 50);
    board->addChild(window);
    auto strip = std::make_shared<Container>();
    board->addChild(strip);
    strip->setMask(window);
    for (int i = 0; i < 4; ++i) {
        auto copy = std::make_shared<Container>();
        copy->addChild(rect(8, 10, 40, 30, 0xF2C12E));
        copy->addChild(rect(56, 18, 20, 14, 0xE8503A));
        copy->setX(90.0 * i);
        copy->setCacheAsBitmap(true);
        strip->addChild(copy);
    }
    Renderer kept(stage), whole(stage, Renderer::Kind::Copy);
    const long made = OutlinePicture::picturesMade();
    for (int i = 0; i < 40; ++i) {
        strip->setX(-3.3 * i);
        kept.render();
        whole.render();
        ASSERT_EQ(differingPixels(kept, whole), 0) << "frame " << i;
    }
    EXPECT_EQ(OutlinePicture::picturesMade() - made, 1);
}
