// A renderer given pixels of its owner's to draw into (the window's own) draws there exactly what it draws into
// a picture of its own, frame after frame, when the pixels are replaced and when the stage changes size; and it
// lets go of them without touching them again.
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "TestShapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace rt;

namespace {

using testshapes::rect;

// A still hill under a ball that rolls across, a blinking lamp and a flag that sways; now and then a stone
// shows and the sky changes colour.
struct Scene {
    Stage stage{240, 160};
    std::shared_ptr<Shape> hill = stage.add(std::make_shared<Shape>());
    std::shared_ptr<Container> stones = stage.add(std::make_shared<Container>());
    std::shared_ptr<Shape> ball = stage.add(std::make_shared<Shape>());
    std::shared_ptr<Shape> lamp = stage.add(rect(0, 0, 12, 12, 0xFFD23F));
    std::shared_ptr<Shape> flag = stage.add(rect(0, -30, 24, 30, 0xE8503A));

    Scene() {
        stage.setColor(0x9AD0EE);
        hill->graphics().lineStyle(3, 0x2E5E1E);
        hill->graphics().beginFill(0x7CC24E);
        hill->graphics().drawCircle(120, 260, 150);
        ball->graphics().beginFill(0x3D8BE0);
        ball->graphics().drawCircle(0, 0, 14);
        lamp->setPosition(20, 20);
        flag->setPosition(190, 90);
    }
    void step(int frame) {
        ball->setPosition(20 + frame * 3.5, 100 - (frame % 10) * 2);
        lamp->setAlpha(frame % 4 < 2 ? 1 : 0.5);
        flag->setRotation((frame % 8 - 4) * 2.5);
        if (frame % 25 == 5) stones->add(rect(60 + frame % 40, 70, 10, 10, 0x777777));
        if (frame % 25 == 15) stones->removeChildren();
        if (frame == 40) stage.setColor(0xF6E7C1);
    }
};

// Pixels of the window's kind, first full of a colour the stage never shows.
std::vector<uint32_t> lentPixels(int width, int height) { return std::vector<uint32_t>(size_t(width) * height, 0xCDCDCDCD); }
uint8_t* bytes(std::vector<uint32_t>& p) { return reinterpret_cast<uint8_t*>(p.data()); }

}  // namespace

TEST(RenderTarget, PixelsLentToTheRendererHoldEveryFrameItsOwnPictureWouldAcrossReplacementsAndResizes) {
    Scene lentScene, ownScene;
    std::vector<uint32_t> pixels = lentPixels(240, 160);  // outlives the renderer that draws into it
    Renderer lent(lentScene.stage), own(ownScene.stage);
    ASSERT_TRUE(lent.drawInto(bytes(pixels), 240, 160, 240 * 4));
    int width = 240, height = 160, partFrames = 0;
    std::vector<uint32_t> letGo, letGoThen;  // pixels let go of, and a copy of them as they were then
    for (int frame = 0; frame < 90 && !HasFatalFailure(); ++frame) {
        const std::string at = "frame " + std::to_string(frame);
        // The window's surface made anew at the same size, lent before any drawing of this frame.
        if (frame == 30) {
            lent.releaseTarget();
            letGo = std::move(pixels);
            letGoThen = letGo;
            pixels = lentPixels(width, height);
            ASSERT_TRUE(lent.drawInto(bytes(pixels), width, height, width * 4)) << at;
        }
        // The stage follows a resize of the window: the renderer lets go of the old pixels and draws into its own
        // picture; the window's new surface is lent after that frame (the last frame goes along into it) ...
        if (frame == 50 || frame == 70) {
            width = frame == 50 ? 200 : 260;
            height = frame == 50 ? 120 : 150;
            lentScene.stage.resize(width, height);
            ownScene.stage.resize(width, height);
        }
        lentScene.step(frame);
        ownScene.step(frame);
        // ... or, the second time, before it.
        if (frame == 70) {
            std::vector<uint32_t> next = lentPixels(width, height);
            ASSERT_TRUE(lent.drawInto(bytes(next), width, height, width * 4)) << at;
            pixels.swap(next);
        }
        ASSERT_EQ(lent.render(), own.render()) << at;
        ASSERT_EQ(lent.width(), width);
        if (frame == 50) {
            // Drawn into the renderer's own picture, the pixels lent being of the old size.
            EXPECT_FALSE(lent.drawsInto(bytes(pixels)));
            EXPECT_EQ(std::memcmp(lent.pixels(), own.pixels(), size_t(own.stride()) * height), 0) << at;
            pixels = lentPixels(width, height);
            ASSERT_TRUE(lent.drawInto(bytes(pixels), width, height, width * 4)) << at;
        }
        ASSERT_TRUE(lent.drawsInto(bytes(pixels))) << at;
        if (lent.lastDamage().area() < long(width) * height) ++partFrames;
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(std::memcmp(bytes(pixels) + size_t(y) * width * 4, own.pixels() + y * own.stride(), size_t(width) * 4), 0)
                << at << ": row " << y << " differs";
        if (!letGo.empty()) {
            ASSERT_EQ(letGo, letGoThen) << at << ": pixels let go of were drawn into";
        }
    }
    EXPECT_GT(partFrames, 45);
}

TEST(RenderTarget, PixelsOfAnotherSizeOrAStrideTooShortAreRefused) {
    Scene scene;
    std::vector<uint32_t> pixels = lentPixels(241, 160);
    Renderer r(scene.stage);
    ASSERT_TRUE(r.render());
    EXPECT_FALSE(r.drawInto(bytes(pixels), 241, 160, 241 * 4));
    EXPECT_FALSE(r.drawInto(bytes(pixels), 240, 161, 240 * 4));
    EXPECT_FALSE(r.drawInto(bytes(pixels), 240, 160, 239 * 4));
    EXPECT_FALSE(r.drawsInto(bytes(pixels)));
    // The renderer's own picture is still there, with its last frame.
    EXPECT_EQ(r.pixel(120, 5), 0xFF9AD0EEu);
    // A wider stride is a window's row padding.
    ASSERT_TRUE(r.drawInto(bytes(pixels), 240, 160, 241 * 4));
    EXPECT_EQ(pixels[5 * 241 + 120], 0xFF9AD0EEu);
    EXPECT_EQ(pixels[5 * 241 + 240], 0xCDCDCDCDu);
}
