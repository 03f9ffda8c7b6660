// The window host's mouse: a drag that takes the pointer out of the window ends there.
#include "runtime/host/WindowPointer.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPointer, AHeldPointerLeavingTheWindowIsOneLeave) {
    rt::WindowPointer mouse;
    mouse.press();
    EXPECT_FALSE(mouse.leavesWithMove(10, 10, 100, 50));
    EXPECT_FALSE(mouse.leavesWithMove(99, 49, 100, 50));
    EXPECT_TRUE(mouse.leavesWithMove(100, 20, 100, 50));   // out over the right edge
    EXPECT_FALSE(mouse.leavesWithMove(140, 20, 100, 50));  // still out: told once
    mouse.release();
    EXPECT_FALSE(mouse.leaves());  // the window system's own leave after the release comes too late
    EXPECT_FALSE(mouse.leavesWithMove(150, 20, 100, 50));

    // Back in with the button held, then out over each edge in turn.
    for (auto [x, y] : {std::pair{-1.0, 20.0}, std::pair{20.0, -0.5}, std::pair{20.0, 50.0}}) {
        mouse.press();
        EXPECT_FALSE(mouse.leavesWithMove(20, 20, 100, 50));
        EXPECT_TRUE(mouse.leavesWithMove(x, y, 100, 50)) << x << "," << y;
        mouse.release();
    }
}

TEST(WindowPointer, WithNoButtonHeldTheWindowSystemReportsTheLeave) {
    rt::WindowPointer mouse;
    EXPECT_FALSE(mouse.leavesWithMove(120, 20, 100, 50));  // moves outside without a button are not ours to see
    EXPECT_TRUE(mouse.leaves());
    EXPECT_FALSE(mouse.leaves());
    mouse.enters();
    EXPECT_TRUE(mouse.leaves());
}

}  // namespace
