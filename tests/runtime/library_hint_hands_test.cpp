// Every hint clip drawn frame by frame into one contact sheet each, build/screens/hints/<clip>.png, so the
// hint hand can be looked at in every pose it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/Renderer.h"
#include "support/SharedFonts.h"

using namespace rt;

namespace {

const char* const kHintClips[] = {
    "AssetHandAnimationOnWorld",          "AssetIdleAnimationSchool",           "AssetIdleRewardAnimationSchool",
    "AssetIdleAnimationToothbrush",       "AssetIdleRewardAnimationToothbrush", "AssetIdleAnimationBusstation",
    "AssetIdleRewardAnimationBusstation", "AssetIdleAnimationHomework",         "AssetIdleRewardAnimationHomework",
    "AssetIdleAnimationSwing",            "AssetIdleRewardAnimationSwing",      "AssetIdleAnimationBedtime",
    "AssetIdleRewardAnimationBedtime",
};

// A box with neither width nor height counts as not started yet, so the empty Rect the caller
// begins with doesn't drag the union to the origin. Uniting {0, 0, 10, 10} with {-5, 2, 5, 20}
// gives {-5, 0, 15, 22}.
Rect unite(const Rect& a, const Rect& b) {
    if (a.width <= 0 && a.height <= 0) return b;
    double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

}  // namespace

TEST(HintClips, EveryFrameOfEveryHintIsDrawnIntoAContactSheet) {
    ClipLibrary library(&testsupport::sharedFonts());
    auto out = std::filesystem::path(ZZ_BUILD_DIR) / "screens" / "hints";
    std::filesystem::create_directories(out);
    constexpr int kCell = 180, kColumns = 10;
    for (const char* name : kHintClips) {
        SCOPED_TRACE(name);
        ClipPtr probe = library.create(name);
        // ASSERT, because the pointer is used on the next line; a failure here ends the test
        // before the remaining hints are drawn.
        ASSERT_TRUE(probe);
        int frames = probe->totalFrames();
        EXPECT_GE(frames, 2);
        // One scale for the whole sheet: the space every frame's drawing takes together.
        Rect all{};
        for (int f = 1; f <= frames; ++f) {
            probe->gotoAndStop(f);
            all = unite(all, probe->getBounds(probe.get()));
        }
        // Guards the division in the scale below, which needs a longest side above zero.
        ASSERT_GT(all.width, 0);
        // The 12 pixels leave a margin of 6 on both sides of a cell. A hint 336 wide is drawn at
        // 168 / 336 = 0.5, and one that fits in 168 keeps its size, as the scale never exceeds 1.
        double scale = std::min(1.0, (kCell - 12) / std::max(all.width, all.height));
        // Rounds up, so 23 frames take (23 + 9) / 10 = 3 rows.
        int rows = (frames + kColumns - 1) / kColumns;
        Stage stage(kCell * std::min(frames, kColumns), kCell * rows);
        stage.setColor(0x65BDDA);
        int drawnFrames = 0;
        for (int f = 1; f <= frames; ++f) {
            // A fresh clip for every frame: all of them stay on the stage until the single render
            // below, and one instance can stand at just one frame.
            ClipPtr clip = library.create(name);
            clip->gotoAndStop(f);
            clip->setScaleX(scale);
            clip->setScaleY(scale);
            int col = (f - 1) % kColumns, row = (f - 1) / kColumns;
            // Puts the corner of the shared box, not of this frame's own drawing, 6 pixels into
            // the cell, so movement from frame to frame stays visible. Frame 12 falls in column 1,
            // row 1, with that corner at (186, 186).
            clip->setPosition(col * kCell + 6 - all.x * scale, row * kCell + 6 - all.y * scale);
            if (clip->getBounds(clip.get()).width > 0) ++drawnFrames;
            stage.addChild(clip);
        }
        EXPECT_EQ(drawnFrames, frames) << "a frame of the hint shows nothing";
        Renderer renderer(stage);
        renderer.render();
        EXPECT_TRUE(renderer.savePng((out / (std::string(name) + ".png")).string()));
    }
}
