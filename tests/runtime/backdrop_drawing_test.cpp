// An animation over a still scene is drawn over a kept picture of what lies below it, and every frame is still
// exactly the picture a drawing of the whole stage gives, whatever changes below, around or inside it.
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "TestShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace rt;

namespace {

using testshapes::CountedShape;

template <class T = Shape>
std::shared_ptr<T> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<T>();
    s->graphics().lineStyle(2, 0x223344);
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// A still scene (sky, a hill cut by the stage's edge, a masked row of posts) below a character whose frames
// come and go like a frame-by-frame clip's, a swaying flag and a blinking lamp.
struct Scene {
    Stage stage{320, 200};
    std::shared_ptr<CountedShape> sky = stage.add(rect<CountedShape>(-2, -2, 324, 204, 0x9AD0EE));
    std::shared_ptr<Shape> hill = stage.add(std::make_shared<Shape>());
    std::shared_ptr<Container> posts = stage.add(std::make_shared<Container>());
    std::shared_ptr<Container> stones = stage.add(std::make_shared<Container>());
    std::shared_ptr<Container> world = stage.add(std::make_shared<Container>());
    std::shared_ptr<Container> character = world->add(std::make_shared<Container>());
    std::shared_ptr<Shape> flag = world->add(rect(0, -30, 24, 30, 0xE8503A));
    std::shared_ptr<Shape> lamp = world->add(rect(0, 0, 10, 10, 0xFFD23F));
    int frame = 0;

    Scene() {
        hill->graphics().lineStyle(3, 0x2E5E1E);
        hill->graphics().beginFill(0x7CC24E);
        hill->graphics().drawCircle(120, 300, 220);
        for (int i = 0; i < 6; ++i) posts->add(rect(10 + 40 * i, 90, 8, 40, 0x8B5A2B));
        auto window = rect(0, 80, 200, 60, 0);
        stage.add(window);
        posts->setMask(window);
        stones->add(rect(34, 96, 8, 8, 0x777777));  // half behind the character
        stones->add(rect(150, 20, 10, 10, 0x777777));
        character->setPosition(40, 70);
        flag->setPosition(170, 70);
        lamp->setPosition(20, 20);
        showFrame();
    }
    void showFrame() {
        character->removeChildren();
        character->add(rect(0, 0, 30 + frame % 3 * 4, 40, 0xF28C28));
        character->add(rect(8, 8, 6, 6 + frame % 2 * 3, 0xFFFFFF));
    }
    // One frame of the idle animations.
    void animate() {
        ++frame;
        showFrame();
        flag->setRotation((frame % 8 - 4) * 2.5);
        lamp->setAlpha(frame % 4 < 2 ? 1 : 0.5);
    }
};

// The stage's renderer against a copy drawing the whole stage, frame by frame.
struct Drawing {
    Scene& scene;
    Renderer kept{scene.stage};
    Renderer whole{scene.stage, Renderer::Kind::Copy};

    void frame(const std::string& what) {
        kept.render();
        whole.render();
        same(what);
    }
    void same(const std::string& what) {
        for (int y = 0; y < kept.height(); ++y)
            ASSERT_EQ(std::memcmp(kept.pixels() + y * kept.stride(), whole.pixels() + y * whole.stride(),
                                  4 * size_t(kept.width())),
                      0)
                << what << ": row " << y << " differs";
    }
    void idle(int frames, const std::string& what) {
        for (int i = 0; i < frames && !::testing::Test::HasFatalFailure(); ++i) {
            scene.animate();
            frame(what);
        }
    }
};

}  // namespace

TEST(BackdropDrawing, LayersBelowAnIdleAnimationAreNotDrawnAgainWhileItPlays) {
    Scene scene;
    Drawing d{scene};
    d.frame("first");
    d.idle(12, "settling");
    ASSERT_GT(d.kept.backdropBytes(), 0);
    EXPECT_LT(d.kept.backdropBytes(), 4L * 320 * 200 / 2);
    int skyDrawnByTheStage = 0;
    for (int i = 0; i < 20; ++i) {
        scene.animate();
        const int before = scene.sky->draws;
        d.kept.render();
        skyDrawnByTheStage += scene.sky->draws - before;
        d.whole.render();
    }
    // The sky lies below everything that moves: the stage's own drawing left it as it was on the backdrop.
    EXPECT_EQ(skyDrawnByTheStage, 0);
    d.frame("after");
}

TEST(BackdropDrawing, APartThatWandersAcrossTheStageLeavesTheBackdropBelowAnIdleAnimationStanding) {
    // A hint's hand crosses the stage above everything, faster than any piece of the backdrop leaves room to
    // grow into: only its own boxes are drawn through every layer.
    Scene scene;
    auto stone = scene.stones->add(rect<CountedShape>(36, 100, 6, 6, 0x555555));  // behind the character only
    auto hand = scene.stage.add(rect(0, 0, 16, 22, 0xFFE0C0));
    hand->setPosition(0, 160);
    Drawing d{scene};
    d.frame("first");
    d.idle(12, "settling");
    int stoneDrawn = 0;
    for (int i = 0; i < 40 && !HasFatalFailure(); ++i) {
        hand->setX(std::fmod(hand->x() + 37, 330));
        scene.animate();
        const int before = stone->draws;
        d.kept.render();
        stoneDrawn += stone->draws - before;
        d.whole.render();
        d.same("the hand at " + std::to_string(int(hand->x())));
        EXPECT_GT(d.kept.backdropBytes(), 0) << "frame " << i;
    }
    EXPECT_EQ(stoneDrawn, 0);
}

TEST(BackdropDrawing, APartThatGrowsBitByBitIsDrawnOverTheBackdropOnceItHoldsItsSize) {
    // A board scrolling in from the side: its changing part grows a few pixels a frame, past the room each new
    // piece of the backdrop leaves, and then keeps its size while its content goes on changing.
    Scene scene;
    scene.flag->setVisible(false);  // room within the backdrop's bounds on this small stage
    auto stone = scene.stones->add(rect<CountedShape>(244, 152, 6, 6, 0x555555));  // under the board's end
    auto board = scene.stage.add(std::make_shared<Shape>());
    Drawing d{scene};
    d.frame("first");
    d.idle(12, "settling");
    int stoneDrawnOnceGrown = 0;
    for (int i = 0; i < 80 && !HasFatalFailure(); ++i) {
        const double width = std::min(60, 4 + 3 * i);
        board->graphics().clear();
        board->graphics().beginFill(i % 2 ? 0x3366CC : 0x3355BB);
        board->graphics().drawRect(300 - width, 150, width, 10);
        scene.animate();
        const int before = stone->draws;
        d.kept.render();
        if (i >= 60) stoneDrawnOnceGrown += stone->draws - before;
        d.whole.render();
        d.same("the board " + std::to_string(int(width)) + " wide");
    }
    EXPECT_EQ(stoneDrawnOnceGrown, 0);
}

TEST(BackdropDrawing, APartThatChangesBeneathAnOpaquePictureGetsNoPieceOfTheBackdrop) {
    // A light blinks behind a still sign kept as an opaque picture: nothing below the sign shows there.
    Scene scene;
    auto light = scene.world->add(rect(250, 150, 10, 10, 0xFFFF00));
    auto sign = scene.stage.add(std::make_shared<Container>());
    sign->add(rect(200, 100, 130, 110, 0x2255AA));
    sign->setCacheAsBitmap(true);
    Drawing d{scene};
    d.frame("first");
    d.idle(12, "settling");
    const long bytes = d.kept.backdropBytes();
    ASSERT_GT(bytes, 0);
    for (int i = 0; i < 30 && !HasFatalFailure(); ++i) {
        light->setAlpha(i % 2 ? 1 : 0.4);
        scene.animate();
        d.frame("blink " + std::to_string(i));
    }
    EXPECT_EQ(d.kept.backdropBytes(), bytes);
}

TEST(BackdropDrawing, WhatLiesBelowTheSplitIsNotSearchedForACoverWhileTheBackdropServes) {
    // Its picture holds all of it, so no cover can come from there.
    struct AskedShape : Shape {
        bool paintsOpaque(const RenderContext& ctx, const Rect& box) const override {
            ++asked;
            return Shape::paintsOpaque(ctx, box);
        }
        mutable int asked = 0;
    };
    Scene scene;
    auto stone = scene.stones->add(rect<AskedShape>(36, 100, 6, 6, 0x555555));  // behind the character
    Drawing d{scene};
    d.frame("first");
    d.idle(12, "settling");
    ASSERT_GT(d.kept.backdropBytes(), 0);
    stone->asked = 0;
    d.idle(20, "idle");
    EXPECT_EQ(stone->asked, 0);
}

TEST(BackdropDrawing, AMaskedRowWithNothingOpaqueInItIsNotAskedForItsOutlineToFindACover) {
    // A tilted board of half-clear panels above the character: no cover can come from it, whatever its mask.
    struct CountedMask : Shape {
        bool appendClipPath(RenderContext& ctx) const override {
            ++outlines;
            return Shape::appendClipPath(ctx);
        }
        mutable int outlines = 0;
    };
    Scene scene;
    auto board = scene.stage.add(std::make_shared<Container>());
    board->add(rect(20, 60, 80, 30, 0x3366CC, 0.5));
    auto mask = scene.stage.add(rect<CountedMask>(0, 0, 120, 40, 0));
    mask->setPosition(10, 55);
    mask->setRotation(4);
    board->setMask(mask);
    Drawing d{scene};
    d.frame("first");
    d.idle(12, "settling");
    int outlines = 0;
    for (int i = 0; i < 20 && !HasFatalFailure(); ++i) {
        scene.animate();
        const int before = mask->outlines;
        d.kept.render();
        outlines += mask->outlines - before;
        d.whole.render();
        d.same("idle " + std::to_string(i));
    }
    // The drawing clips to it once in each frame's part that meets the board, and once more in the frame where
    // that part was first tried straight onto the kept picture (the character is drawn as a shape there).
    EXPECT_LE(outlines, 21);
}

TEST(BackdropDrawing, WhateverChangesAroundAnIdleAnimationEveryFrameIsTheWholeStage) {
    Scene scene;
    Drawing d{scene};
    d.frame("first");
    d.idle(12, "settling");
    // Each change is followed by idle frames, so that a new backdrop is made and then served.
    auto stone = scene.stones->getChildAt(0);  // behind the character
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the stone behind the character moves", [&] { stone->setY(3); }},
        {"the stone behind the character is tinted", [&] { stone->setColorTransform(ColorTransform::tint(0x3355FF)); }},
        {"the stone behind the character is taken away", [&] { scene.stones->removeChild(stone); }},
        {"a shape is put behind the character", [&] { scene.stones->addChild(rect(34, 66, 12, 12, 0x5566AA)); }},
        {"a stone shows for a frame and is gone",
         [&] {
             auto pebble = scene.stones->add(rect(36, 100, 4, 4, 0x444444));
             d.frame("a stone comes");
             scene.stones->removeChild(pebble);  // and is freed with the last hold on it
         }},
        {"the stones are hidden", [&] { scene.stones->setVisible(false); }},
        {"the masked row's mask moves", [&] { scene.stage.getChildAt(5)->setX(4); }},
        {"the character walks far off", [&] { scene.character->setPosition(250, 140); }},
        {"the flag goes behind the hill", [&] { scene.stage.addChildAt(scene.flag, 1); }},
        {"the character is taken away", [&] { scene.world->removeChild(scene.character); }},
        {"the hill moves by half a pixel", [&] { scene.hill->setX(0.5); }},
        {"the stage turns another colour", [&] { scene.stage.setColor(0x101010); }},
    };
    for (auto& [what, change] : changes) {
        change();
        d.frame(what);
        d.idle(40, "idle after " + what);
        if (HasFatalFailure()) return;
    }
}

TEST(BackdropDrawing, AHalfSeenAnimationInsideAMaskedRowIsDrawnAsTheWholeStage) {
    // The split falls inside a container masked by a plain outline (a clip) and, in a second run, by a
    // drawing of two shapes (drawn as a picture and then masked, so the split must stay above it).
    for (bool plainOutline : {true, false}) {
        SCOPED_TRACE(plainOutline ? "clipped by an outline" : "masked by a picture");
        Scene scene;
        if (!plainOutline) {
            // Two round windows: soft edges, which blend with what was drawn below.
            auto picture = std::make_shared<Container>();
            for (double cx : {60.0, 150.0}) {
                auto round = picture->add(std::make_shared<Shape>());
                round->graphics().beginFill(0);
                round->graphics().drawCircle(cx, 110, 45);
            }
            scene.stage.add(picture);
            scene.posts->setMask(picture);
        }
        Drawing d{scene};
        d.frame("first");
        // A rail across the posts, above them in the row, moves: it and the posts meet at the mask's edges.
        auto rail = scene.posts->add(rect(0, 100, 220, 6, 0xC0C0C0, 0.8));
        for (int i = 0; i < 20 && !HasFatalFailure(); ++i) {
            rail->setY(i % 5);
            scene.animate();
            d.frame("frame " + std::to_string(i));
        }
    }
}
