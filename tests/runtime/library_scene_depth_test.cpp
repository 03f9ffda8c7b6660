// Scenes whose parts lie in front of one another: what stands nearer is drawn over what lies behind it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/Renderer.h"
#include "support/SharedFonts.h"

using namespace rt;

namespace {

bool near(uint32_t argb, uint32_t rgb) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((argb >> shift) & 255) - int((rgb >> shift) & 255)) > 16) return false;
    return true;
}

uint32_t pixelOf(ClipLibrary& library, const char* name, int x, int y, void (*pose)(Clip&) = nullptr) {
    ClipPtr scene = library.create(name);
    if (pose) pose(*scene);
    Stage stage(1363, 768);
    stage.addChild(scene);
    Renderer renderer(stage);
    renderer.render();
    return renderer.pixel(x, y);
}

}  // namespace

// At the top of its swing the seat passes behind the near side of the A-frame, not through its leg.
TEST(LibraryScenes, TheSwingSeatSwingsBetweenTheFramesSides) {
    ClipLibrary library(&testsupport::sharedFonts());
    // Frame 16: the seat at its furthest right, where it crosses the near right leg at (490, 380).
    const uint32_t p = pixelOf(library, "AssetGameSwing", 490, 380, [](Clip& scene) {
        auto swing = std::dynamic_pointer_cast<Clip>(scene.getChildByName("swing_animation"));
        ASSERT_TRUE(swing);
        swing->gotoAndStop(16);
    });
    EXPECT_TRUE(near(p, 0xFFC93C)) << std::hex << p << ": the seat is drawn over the near leg";
}

// Zibo and Zabo both lie in bed, their heads on the pillows above the blanket.
TEST(LibraryScenes, ZiboShowsInTheBedBesideZabo) {
    ClipLibrary library(&testsupport::sharedFonts());
    EXPECT_TRUE(near(pixelOf(library, "AssetGameBedtime", 1094, 478), 0xFF9F43)) << "Zibo's head";
    EXPECT_TRUE(near(pixelOf(library, "AssetGameBedtime", 1200, 478), 0x6CC551)) << "Zabo's head";
}
