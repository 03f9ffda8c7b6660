// The scroll pane: its range, its scroll events, re-measuring, the clipping of its content, its bar
// and drag scrolling on a stage.
#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "runtime/ui/ScrollPane.h"

namespace {

rt::ContainerPtr contentOfHeight(double h) {
    auto c = std::make_shared<rt::Container>();
    c->graphics().beginFill(0xFF0000);
    c->graphics().drawRect(0, 0, 200, h);
    c->graphics().endFill();
    return c;
}

TEST(ScrollPane, KeepsItsPositionInRangeAndReportsEachChange) {
    auto pane = std::make_shared<rt::ScrollPane>(200, 100);
    int events = 0;
    pane->addEventListener(rt::ScrollPane::SCROLL, [&](rt::Event&) { ++events; });
    auto content = contentOfHeight(350);
    pane->setSource(content);
    EXPECT_EQ(pane->contentHeight(), 350);
    EXPECT_EQ(pane->verticalPageSize(), 100);
    EXPECT_EQ(pane->maxVerticalScrollPosition(), 250);
    struct Case {
        double set, kept;
        int events;
    };
    const Case cases[] = {{40, 40, 1}, {40, 40, 0}, {-5, 0, 1}, {900, 250, 1}};
    for (const auto& c : cases) {
        events = 0;
        pane->setVerticalScrollPosition(c.set);
        EXPECT_EQ(pane->verticalScrollPosition(), c.kept) << c.set;
        EXPECT_EQ(content->y(), -c.kept);
        EXPECT_EQ(events, c.events) << c.set;
    }
    // The content shrinks: a re-measure brings the position back into the new range, with an event.
    content->graphics().clear();
    content->graphics().beginFill(0xFF0000);
    content->graphics().drawRect(0, 0, 200, 150);
    content->graphics().endFill();
    events = 0;
    pane->refreshPane();
    EXPECT_EQ(pane->contentHeight(), 150);
    EXPECT_EQ(pane->verticalScrollPosition(), 50);
    EXPECT_EQ(events, 1);
}

TEST(ScrollPane, ShowsItsBarOnlyForTallContentUnlessHidden) {
    auto pane = std::make_shared<rt::ScrollPane>(200, 100);
    pane->setSource(contentOfHeight(80));
    EXPECT_EQ(pane->verticalBar(), nullptr);
    pane->setSource(contentOfHeight(300));
    ASSERT_NE(pane->verticalBar(), nullptr);
    pane->setScrollBarsHidden(true);
    EXPECT_EQ(pane->verticalBar(), nullptr);
    // The pane is as large as its window, whatever its content.
    EXPECT_EQ(pane->width(), 200);
    EXPECT_EQ(pane->height(), 100);
    pane->setSize(300, 120);
    EXPECT_EQ(pane->verticalPageSize(), 120);
    EXPECT_EQ(pane->maxVerticalScrollPosition(), 180);
}

TEST(ScrollPane, DraggingScrollsAndTakesTheClickFromTheContentTapsStillReachIt) {
    rt::Stage stage(400, 400);
    auto pane = std::make_shared<rt::ScrollPane>(200, 100);
    pane->setScrollDrag(true);
    pane->setPosition(50, 50);
    auto content = contentOfHeight(400);
    int clicks = 0;
    content->addEventListener(rt::PointerEvent::CLICK, [&](rt::Event&) { ++clicks; });
    pane->setSource(content);
    stage.addChild(pane);
    // Content outside the window takes no press.
    EXPECT_NE(stage.hitTarget(100, 200), content.get());

    stage.pointerDown(100, 120);
    stage.pointerMove(100, 115);  // a few pixels are no drag yet
    EXPECT_EQ(pane->verticalScrollPosition(), 0);
    stage.pointerMove(100, 60);
    EXPECT_EQ(pane->verticalScrollPosition(), 60);
    stage.pointerMove(100, 380);  // beyond the top: kept at 0
    EXPECT_EQ(pane->verticalScrollPosition(), 0);
    stage.pointerMove(100, 40);
    stage.pointerUp(100, 40);
    EXPECT_EQ(pane->verticalScrollPosition(), 80);
    EXPECT_EQ(clicks, 0);
    // After the drag the content takes presses again; moves without a press scroll nothing.
    stage.pointerMove(100, 100);
    EXPECT_EQ(pane->verticalScrollPosition(), 80);
    stage.pointerDown(100, 100);
    stage.pointerUp(100, 100);
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollPane, APaneTakenOffTheStageMidDragLetsGo) {
    rt::Stage stage(400, 400);
    auto pane = std::make_shared<rt::ScrollPane>(200, 100);
    pane->setScrollDrag(true);
    pane->setSource(contentOfHeight(400));
    stage.addChild(pane);
    stage.pointerDown(50, 80);
    stage.pointerMove(50, 20);
    EXPECT_EQ(pane->verticalScrollPosition(), 60);
    stage.removeChild(pane);
    pane.reset();              // gone while the pointer is still down
    stage.pointerMove(50, 10);  // nothing hears it any more
    stage.pointerUp(50, 10);
}

}  // namespace
