/*
 * Checks the geometry of display objects: rotation as it is read back, points taken through nested
 * transforms, bounds, and sizes set by way of scale. The expected numbers are worked out by hand,
 * and objects are nested only where a parent's space matters.
 */
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"

#include <gtest/gtest.h>

using namespace rt;

TEST(DisplayTransform, RotationIsKeptAsSetWithinHalfTurns) {
    struct Case { double set, read; };
    // Whole turns are taken off until the value lies within -180 to 180: 378 - 360 = 18 and -190 +
    // 360 = 170. Both 180 and -180 stay as set. The comparison is exact, so 0.1 must come back
    // without rounding.
    for (auto c : {Case{57.5, 57.5}, Case{378, 18}, Case{180, 180}, Case{-180, 180}, Case{-52, -52},
                   Case{307.5, -52.5}, Case{1080, 0}, Case{-190, 170}, Case{0.1, 0.1}}) {
        Shape s;
        s.setRotation(c.set);
        EXPECT_EQ(s.rotation(), c.read) << c.set;
        EXPECT_EQ(s.tweenProperty("rotation"), c.read) << c.set;
    }
}

TEST(DisplayTransform, LocalAndGlobalThroughNestedRotationAndScale) {
    auto outer = std::make_shared<Container>();
    outer->setPosition(100, 50);
    outer->setRotation(90);
    outer->setScale(2);
    auto inner = std::make_shared<Container>();
    inner->setPosition(10, 0);
    inner->setScaleY(-1);
    outer->addChild(inner);

    // (1, 2) in inner -> (11, -2) in outer -> scaled (22, -4) -> turned 90 deg clockwise (4, 22) -> moved.
    Point g = inner->localToGlobal(1, 2);
    EXPECT_NEAR(g.x, 104, 1e-9);
    EXPECT_NEAR(g.y, 72, 1e-9);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 2, 1e-9);
}

TEST(DisplayTransform, BoundsIncludeHalfTheLineOnEachSide) {
    auto box = std::make_shared<Container>();
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(10, 0x000000);
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, 100, 50);
    s->setPosition(20, 30);
    box->addChild(s);
    EXPECT_EQ(s->getBounds(nullptr), (Rect{-5, -5, 110, 60}));
    // In the parent's space the position (20, 30) is added to the corner at (-5, -5); the size
    // stays.
    EXPECT_EQ(s->getBounds(box.get()), (Rect{15, 25, 110, 60}));
    EXPECT_DOUBLE_EQ(s->width(), 110);

    // A circle drawn as curves has the circle's own extent.
    auto c = std::make_shared<Shape>();
    c->graphics().beginFill(0x00FF00);
    c->graphics().drawCircle(0, 0, 40);
    Rect r = c->getBounds(nullptr);
    EXPECT_NEAR(r.x, -40, 1e-9);
    EXPECT_NEAR(r.width, 80, 1e-9);

    // A turned child's box grows to hold its corners.
    c->setRotation(45);
    box->addChild(c);
    Rect b = c->getBounds(box.get());
    // The box around the circle is turned, not the circle itself, whose extent would remain 80.
    EXPECT_NEAR(b.width, 80 * std::sqrt(2.0), 1e-6);
}

TEST(DisplayTransform, SettingWidthScales) {
    Shape s;
    s.graphics().beginFill(0);
    s.graphics().drawRect(0, 0, 50, 20);
    s.setWidth(200);
    EXPECT_DOUBLE_EQ(s.scaleX(), 4);
    s.setTweenProperty("height", 10);
    EXPECT_DOUBLE_EQ(s.scaleY(), 0.5);
}
