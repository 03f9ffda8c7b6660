/*
 * Pointer input is fed to a Stage and the resulting events are compared with exact lists, order
 * included. A shared scene puts two filled items in one panel and listens on every object, so each
 * list shows both the target of an event and the path it bubbles along. Other tests cover listener
 * removal during delivery, resize and arrival events, the hand cursor, and roll events.
 */
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rt;

namespace {
// The button covers 100 to 150 on both axes through its position, while the other item is drawn at
// x 200 to 250, y 0 to 50, without being moved. Hence (110, 110) hits the button, (210, 10) the
// other item, and (390, 290) neither. The listeners capture this, so a Scene must stay where it
// was built.
struct Scene {
    Stage stage{400, 300};
    std::shared_ptr<Container> panel = std::make_shared<Container>();
    std::shared_ptr<Container> button = std::make_shared<Container>();
    std::shared_ptr<Container> other = std::make_shared<Container>();
    std::vector<std::string> heard;

    Scene() {
        panel->setName("panel");
        button->setName("button");
        other->setName("other");
        button->graphics().beginFill(0xFF0000);
        button->graphics().drawRect(0, 0, 50, 50);
        button->setPosition(100, 100);
        other->graphics().beginFill(0x00FF00);
        other->graphics().drawRect(200, 0, 50, 50);
        panel->addChild(button);
        panel->addChild(other);
        stage.addChild(panel);
        // The list type is spelled out because the pointers are of different classes and the
        // element type could not be deduced.
        for (auto* o : std::initializer_list<DisplayObject*>{&stage, panel.get(), button.get(), other.get()})
            for (auto type : {PointerEvent::MOUSE_DOWN, PointerEvent::MOUSE_UP, PointerEvent::CLICK,
                              PointerEvent::RELEASE_OUTSIDE, PointerEvent::MOUSE_OVER, PointerEvent::MOUSE_OUT,
                              Event::MOUSE_LEAVE})
                o->addEventListener(type, [this, o](Event& e) {
                    // An entry names the type, then the target, then the object that is listening:
                    // "click button@panel" is a click on the button heard by the panel.
                    heard.push_back(e.type() + " " + e.targetObject()->name() + "@" + o->name());
                });
    }
    // Reading also empties the record, so each expected list covers only what happened since the
    // previous call.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};
}  // namespace

TEST(DisplayEvents, PressBubblesFromTargetToStageWithLocalCoordinates) {
    Scene s;
    double localX = -1, localY = -1;
    DisplayObject* current = nullptr;
    s.panel->addEventListener(PointerEvent::MOUSE_DOWN, [&](Event& e) {
        auto* p = e.as<PointerEvent>();
        localX = p->localX;
        localY = p->localY;
        current = e.currentTargetObject();
    });
    // With the button at (100, 100), the press is at (10, 20) inside it. No move came before, so
    // the press first brings the mouseOver events.
    s.stage.pointerDown(110, 120);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"mouseOver button@button", "mouseOver button@panel",
                                                  "mouseOver button@stage", "mouseDown button@button",
                                                  "mouseDown button@panel", "mouseDown button@stage"}));
    EXPECT_EQ(localX, 10);  // relative to the target, not to the listener
    EXPECT_EQ(localY, 20);
    EXPECT_EQ(current, s.panel.get());
}

TEST(DisplayEvents, StopPropagationKeepsTheRestOfTheChainDeaf) {
    Scene s;
    s.panel->addEventListener(PointerEvent::MOUSE_DOWN, [](Event& e) { e.stopPropagation(); });
    s.stage.pointerDown(110, 120);
    auto heard = s.take();
    // The panel's recording listener still hears the event, since stopping it only cuts off
    // objects further up the chain.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "mouseDown button@panel"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "mouseDown button@stage"), 0);
}

TEST(DisplayEvents, ReleaseOutsideAndClick) {
    Scene s;
    s.stage.pointerDown(110, 110);
    s.take();
    s.stage.pointerUp(120, 120);  // same button: a click
    EXPECT_EQ(s.take(), (std::vector<std::string>{"mouseUp button@button", "mouseUp button@panel",
                                                  "mouseUp button@stage", "click button@button",
                                                  "click button@panel", "click button@stage"}));

    s.stage.pointerDown(110, 110);
    s.take();
    // Press and release hit different items, so the click goes to the panel, their nearest common
    // parent. The order is fixed as well: the hover changes, then mouseUp on the new item,
    // releaseOutside on the pressed one, and the click last.
    s.stage.pointerUp(210, 10);  // on the other item of the same panel
    EXPECT_EQ(s.take(), (std::vector<std::string>{
                            "mouseOut button@button", "mouseOut button@panel", "mouseOut button@stage",
                            "mouseOver other@other", "mouseOver other@panel", "mouseOver other@stage",
                            "mouseUp other@other", "mouseUp other@panel", "mouseUp other@stage",
                            "releaseOutside button@button", "releaseOutside button@panel",
                            "releaseOutside button@stage", "click panel@panel", "click panel@stage"}));

    s.stage.pointerDown(110, 110);
    s.take();
    s.stage.pointerUp(390, 290);  // on nothing: no click at all
    auto heard = s.take();
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](auto& h) { return h.starts_with("click"); }), 0);
    EXPECT_EQ(heard.back(), "releaseOutside button@stage");
}

TEST(DisplayEvents, LeavingTheStage) {
    Scene s;
    s.stage.pointerMove(110, 110);
    s.take();
    // The hovered chain gets its mouseOut events first, and mouseLeave then goes to the stage
    // alone.
    s.stage.pointerLeave();
    EXPECT_EQ(s.take(), (std::vector<std::string>{"mouseOut button@button", "mouseOut button@panel",
                                                  "mouseOut button@stage", "mouseLeave stage@stage"}));
}

TEST(DisplayEvents, ListenersRemovedDuringDeliveryAreNotCalled) {
    Container c;
    std::vector<int> calls;
    // The id is declared up front because the first listener captures it by reference, and it is
    // filled in only once the second listener exists.
    ListenerId second = 0;
    c.addEventListener("ping", [&](Event&) {
        calls.push_back(1);
        c.removeEventListener(second);
    });
    second = c.addEventListener("ping", [&](Event&) { calls.push_back(2); });
    c.dispatchEvent(Event("ping"));
    // On this second round the first listener removes an id that is already gone, which must do no
    // harm.
    c.dispatchEvent(Event("ping"));
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    EXPECT_TRUE(c.hasEventListener("ping"));
    EXPECT_FALSE(c.hasEventListener("pong"));
}

TEST(DisplayEvents, StageTellsResizeAndArrivals) {
    Stage stage(100, 100);
    int resizes = 0, arrivals = 0;
    stage.addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    stage.resize(200, 100);
    // Setting the size it already has must not send another event.
    stage.resize(200, 100);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage.stageWidth(), 200);

    auto parent = std::make_shared<Container>();
    auto child = parent->add(std::make_shared<Container>());
    child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++arrivals; });
    // The listener sits on a child of the object being added, so this shows that arrival is told
    // to the whole subtree and not just to its top.
    stage.addChild(parent);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(child->stage(), &stage);
}

TEST(DisplayEvents, HandCursorOverButtons) {
    Scene s;
    s.panel->setButtonMode(true);
    s.stage.pointerMove(110, 110);
    EXPECT_TRUE(s.stage.handCursor());  // over a child of the button
    // The cursor answer follows the setting at once, without another pointer move.
    s.panel->setUseHandCursor(false);
    EXPECT_FALSE(s.stage.handCursor());
    s.panel->setUseHandCursor(true);
    s.stage.pointerMove(390, 290);
    EXPECT_FALSE(s.stage.handCursor());
    // Going back onto the button first makes sure that it is the leaving which clears the cursor.
    s.stage.pointerMove(110, 110);
    s.stage.pointerLeave();
    EXPECT_FALSE(s.stage.handCursor());
}

TEST(DisplayEvents, RollOverAndOutOnlyWhenEnteringOrLeavingTheWholeObject) {
    Scene s;
    std::vector<std::string> rolls;
    for (auto* o : {s.panel.get(), s.button.get(), s.other.get()})
        for (auto type : {PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT})
            o->addEventListener(type, [&rolls, o](Event& e) { rolls.push_back(e.type() + " " + o->name()); });
    s.stage.pointerMove(110, 110);  // onto the button, into the panel
    s.stage.pointerMove(210, 10);   // to the other item: still in the panel
    s.stage.pointerLeave();
    // Entering goes from the outer object to the inner one and leaving goes the other way. The
    // panel hears nothing while the pointer passes between its two items.
    EXPECT_EQ(rolls, (std::vector<std::string>{"rollOver panel", "rollOver button", "rollOut button",
                                               "rollOver other", "rollOut other", "rollOut panel"}));
}
