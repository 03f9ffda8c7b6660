/*
 * These tests check which object a stage point belongs to, through Stage::hitTarget, and whether a
 * single object covers a point, through hitTestPoint. They place simple filled or stroked shapes
 * at known coordinates and probe on both sides of an edge. When no object takes the point, the
 * stage itself is the target.
 */
#include "runtime/display/Stage.h"
#include "runtime/display/Shape.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {
// The rectangle is drawn from the object's own origin and then moved by its position. The alpha
// belongs to the fill, not to the object.
std::shared_ptr<Container> box(double x, double y, double w, double h, double alpha = 1) {
    auto c = std::make_shared<Container>();
    c->graphics().beginFill(0x336699, alpha);
    c->graphics().drawRect(0, 0, w, h);
    c->setPosition(x, y);
    return c;
}
}  // namespace

TEST(DisplayHit, FilledShapeDecidesNotTheBox) {
    Stage stage(400, 300);
    auto ring = std::make_shared<Container>();
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0xFF0000);
    disc->graphics().drawCircle(100, 100, 50);
    ring->addChild(disc);
    stage.addChild(ring);
    EXPECT_EQ(stage.hitTarget(100, 100), ring.get());  // the shape's hit goes to its container
    // The point is 45 away from the centre on each axis, about 63.6 in all, which is more than the
    // radius of 50.
    EXPECT_EQ(stage.hitTarget(55, 55), &stage);        // inside the box, outside the disc
}

TEST(DisplayHit, TransparentTakesHiddenDoesNot) {
    Stage stage(400, 300);
    auto below = stage.add(box(0, 0, 200, 200));
    auto invisibleFill = stage.add(box(0, 0, 100, 100, 0.0));
    auto hidden = stage.add(box(50, 50, 100, 100));
    hidden->setVisible(false);
    // All three boxes cover this point. The hidden one on top is passed over, and the see-through
    // fill still wins over the box below it.
    EXPECT_EQ(stage.hitTarget(60, 60), invisibleFill.get());
    EXPECT_EQ(stage.hitTarget(120, 120), below.get());
    invisibleFill->setAlpha(0);  // an object at alpha 0 still takes presses
    EXPECT_EQ(stage.hitTarget(60, 60), invisibleFill.get());
}

TEST(DisplayHit, MaskClipsHits) {
    Stage stage(400, 300);
    auto below = stage.add(box(0, 0, 400, 300));
    auto layer = stage.add(box(0, 0, 400, 300));
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(0, 0, 10);
    mask->setPosition(200, 150);
    mask->setScale(5);  // radius 50 on stage
    // The mask is added above the layer, yet it takes no hits itself: the layer is still the
    // target at the mask's centre. It lets through points within 50 of (200, 150), so x 240 is
    // inside and x 260 outside.
    stage.addChild(mask);
    layer->setMask(mask);
    EXPECT_EQ(stage.hitTarget(200, 150), layer.get());
    EXPECT_EQ(stage.hitTarget(240, 150), layer.get());
    EXPECT_EQ(stage.hitTarget(260, 150), below.get());
    EXPECT_EQ(stage.hitTarget(10, 10), below.get());
    EXPECT_TRUE(layer->hitTestPoint(240, 150, true));
    EXPECT_FALSE(layer->hitTestPoint(10, 10, true));
}

TEST(DisplayHit, MouseEnabledAndMouseChildren) {
    Stage stage(400, 300);
    auto below = stage.add(box(0, 0, 400, 300));
    auto button = stage.add(box(0, 0, 100, 100));
    auto label = button->add(box(10, 10, 50, 20));

    EXPECT_EQ(stage.hitTarget(20, 20), label.get());
    // The press still lands on the label's area but is now credited to the button.
    button->setMouseChildren(false);
    EXPECT_EQ(stage.hitTarget(20, 20), button.get());
    button->setMouseChildren(true);
    label->setMouseEnabled(false);  // the label lets the press through to the button below it
    EXPECT_EQ(stage.hitTarget(20, 20), button.get());
    button->setMouseEnabled(false);
    button->setMouseChildren(false);  // an overlay that takes nothing
    EXPECT_EQ(stage.hitTarget(20, 20), below.get());
}

TEST(DisplayHit, StrokesHitAlongTheirWidth) {
    Stage stage(400, 300);
    auto line = std::make_shared<Container>();
    // A width of 20 reaches 10 to each side of the line at y 100, so 109 is on the stroke and 112
    // is off it.
    line->graphics().lineStyle(20, 0);
    line->graphics().moveTo(0, 100);
    line->graphics().lineTo(300, 100);
    stage.addChild(line);
    EXPECT_EQ(stage.hitTarget(150, 109), line.get());
    EXPECT_EQ(stage.hitTarget(150, 112), &stage);
}

TEST(DisplayHit, MaskOutsideTheTreeSitsInTheContainersSpace) {
    Stage stage(400, 300);
    auto holder = stage.add(std::make_shared<Container>());
    holder->setPosition(100, 0);
    auto layer = holder->add(box(0, 0, 300, 300));
    auto mask = std::make_shared<Shape>();  // never added anywhere
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 50, 50);
    // The mask has no parent, so its 0 to 50 square is measured from the holder at x 100 and
    // covers stage x 100 to 150. That keeps 120 and cuts off 170, though the layer reaches
    // further.
    layer->setMask(mask);
    EXPECT_EQ(stage.hitTarget(120, 20), layer.get());
    EXPECT_EQ(stage.hitTarget(20, 20), &stage);
    EXPECT_EQ(stage.hitTarget(170, 20), &stage);
}

TEST(DisplayHit, PointTestByBoundsOrByShape) {
    Shape s;
    s.graphics().beginFill(0);
    s.graphics().drawCircle(50, 50, 50);
    s.setVisible(false);  // hitTestPoint does not look at the object's own visibility
    // The point (5, 5) is in the 0 to 100 bounding box but outside the circle, which is why the
    // two modes disagree.
    EXPECT_TRUE(s.hitTestPoint(5, 5, false));
    EXPECT_FALSE(s.hitTestPoint(5, 5, true));
    EXPECT_TRUE(s.hitTestPoint(50, 50, true));
    s.setRotation(45);  // the stage box of the turned square reaches beyond its corners
    // The 100-wide square turned about its origin spans x from about -70.7 to 70.7 and y from 0 to
    // 141.4, so the point is in the stage box. Turned back it lies near (-38.9, 53), outside the
    // circle.
    EXPECT_TRUE(s.hitTestPoint(-65, 10, false));
    EXPECT_FALSE(s.hitTestPoint(-65, 10, true));
    // A zero scale flattens the shape and leaves no way to map a stage point back into it, so the
    // shape test has to answer no.
    s.setScaleX(0);
    EXPECT_FALSE(s.hitTestPoint(0, 50, true));
}
