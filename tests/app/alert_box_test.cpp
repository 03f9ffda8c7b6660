// The in-app alert box: its texts and buttons, its answers on the bus, and its place on any stage.
#include "ViewRootFixture.h"
#include "model/modelComponents/AlertBoxContentObject.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "view/AlertBoxMediator.h"

namespace {

using zztest::ViewRootApp;
using F = zz::ApplicationFacade;

zz::AlertBoxContentObject streamingNotice() {
    zz::AlertBoxContentObject c;
    c.headText = "Videos from the Internet";
    c.bodyText = "The videos are played from the Internet. You can download them in the settings.";
    c.acceptText = "OK";
    c.declineText = "Settings";
    c.acceptNotification = F::STREAMING_INFO_ACCEPT_INF;
    c.declineNotification = F::STREAMING_INFO_DECLINE_INF;
    return c;
}

class AlertBox : public ::testing::Test {
protected:
    // Past the set-up and the start-up decision.
    void SetUp() override { app.run.advance(1100); }
    zz::AlertBoxMediator& alert() {
        return *app.facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME);
    }
    rt::Container& child(const char* name) { return *alert().box().getChildByName(name)->asContainer(); }
    std::string textOf(const char* name, const char* field = "tf") {
        return child(name).childAs<rt::TextField>(field)->text();
    }
    // The centre of a child of the box, in stage pixels.
    rt::Point centreOf(rt::DisplayObject& o) {
        auto r = o.getBounds(&app.run.stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void show(const zz::AlertBoxContentObject& c) {
        auto copy = std::make_shared<zz::AlertBoxContentObject>(c);
        app.send(F::SHOW_ALERTBOX_CMD, copy);
    }
    ViewRootApp app;
};

TEST_F(AlertBox, EachButtonClosesTheBoxAndSendsItsNameTheDimmerSendsNothing) {
    struct Case {
        const char* press;  // "btnAccept", "btnDecline" or "dimmer"
        std::vector<std::string> sent;
    };
    const Case cases[] = {{"btnAccept", {F::STREAMING_INFO_ACCEPT_INF}},
                          {"btnDecline", {F::STREAMING_INFO_DECLINE_INF}},
                          {"dimmer", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        show(streamingNotice());
        ASSERT_TRUE(alert().container().visible());
        EXPECT_EQ(textOf("header"), "Videos from the Internet");
        EXPECT_EQ(textOf("btnAccept"), "OK");
        EXPECT_EQ(textOf("btnDecline"), "Settings");
        rt::Point at = std::string(c.press) == "dimmer" ? rt::Point{5, 5} : centreOf(child(c.press));
        app.mark();
        app.run.tap(at.x, at.y);
        EXPECT_FALSE(alert().container().visible());
        // The box's own send comes first; what the title screen does on hearing it follows.
        auto sent = app.sentSinceMark();
        if (sent.size() > c.sent.size()) sent.resize(c.sent.size());
        EXPECT_EQ(sent, c.sent);
        if (c.sent.empty()) EXPECT_TRUE(app.sentSinceMark().empty());
    }
}

TEST_F(AlertBox, MissingTextsHideButtonsAndEmptyNamesOnlyClose) {
    zz::AlertBoxContentObject c;
    c.headText = "Delete the videos?";
    c.acceptText = "Yes";
    show(c);
    EXPECT_TRUE(child("btnAccept").visible());
    EXPECT_FALSE(child("btnDecline").visible());
    app.mark();
    auto at = centreOf(child("btnAccept"));
    app.run.tap(at.x, at.y);
    EXPECT_FALSE(alert().container().visible());
    EXPECT_TRUE(app.sentSinceMark().empty());
    // No buttons at all: only the dimmer closes it.
    show(zz::AlertBoxContentObject{});
    EXPECT_FALSE(child("btnAccept").visible());
    EXPECT_FALSE(child("btnDecline").visible());
}

TEST_F(AlertBox, ArabicTextsGoToTheUnicodeFieldsRightToLeft) {
    app.config().changeLanguage(*app.config().getLanguageSettingsById("ar"));
    auto c = streamingNotice();
    c.headText = "مرحبا";
    show(c);
    auto head = child("header").childAs<rt::TextField>("tf_sans");
    EXPECT_EQ(head->text(), "مرحبا");
    EXPECT_EQ(head->autoSize(), rt::AutoSize::Right);
    EXPECT_TRUE(head->rightToLeft());
    EXPECT_EQ(textOf("header", "tf"), "");
    EXPECT_EQ(child("body").childAs<rt::TextField>("tf_sans")->autoSize(), rt::AutoSize::Right);
}

// Whatever the stage, the box sits in the middle of it and the dimmer lies over all of it.
TEST_F(AlertBox, IsCentredOnTheVisibleStageAndTheDimmerCoversAllOfIt) {
    const std::pair<int, int> stages[] = {{1363, 768}, {1024, 768}, {2560, 1080}, {1200, 900}};
    for (auto [w, h] : stages) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        app.run.resize(w, h);
        show(streamingNotice());
        auto box = alert().box().getBounds(&app.run.stage());
        const double s = app.config().screenScaleFactor();
        // The art's outline and shadow reach a few units past the box's origin.
        EXPECT_NEAR(box.x + box.width / 2, w / 2.0, 4 * s);
        EXPECT_NEAR(box.y + box.height / 2, h / 2.0, 4 * s);
        auto dim = alert().dimmer().getBounds(&app.run.stage());
        EXPECT_LE(dim.x, 0);
        EXPECT_LE(dim.y, -10 * s + 1);  // from 10 units above the stage's top edge
        EXPECT_GE(dim.x + dim.width, w);
        EXPECT_GE(dim.y + dim.height, h);
        EXPECT_EQ(alert().dimmer().alpha(), 0.5);
        // A press anywhere off the box closes it and reaches nothing below.
        app.mark();
        app.run.tap(w - 2, h - 2);
        EXPECT_FALSE(alert().container().visible());
        EXPECT_TRUE(app.sentSinceMark().empty());
    }
}

TEST_F(AlertBox, ANewContentReplacesTheShownOneAtOnce) {
    show(streamingNotice());
    auto second = streamingNotice();
    second.headText = "Second";
    second.acceptNotification = F::VIDEO_DELETE_ACCEPT_INF;
    show(second);
    EXPECT_EQ(textOf("header"), "Second");
    app.mark();
    auto at = centreOf(child("btnAccept"));
    app.run.tap(at.x, at.y);
    EXPECT_EQ(app.sentSinceMark(), std::vector<std::string>{F::VIDEO_DELETE_ACCEPT_INF});
    ASSERT_NE(alert().content(), nullptr);
    EXPECT_EQ(alert().content()->headText, "Second");
}

}  // namespace

namespace {

// For looking at: build/art/alert_box.png, the streaming notice over the title screen's layers.
TEST(AlertBoxPicture, DrawsTheBoxOverTheDimmedStage) {
    ViewRootApp app;
    app.run.advance(1000);
    auto c = std::make_shared<zz::AlertBoxContentObject>(streamingNotice());
    app.send(F::SHOW_ALERTBOX_CMD, c);
    const auto file = std::filesystem::path(ZZ_BUILD_DIR) / "art" / "alert_box.png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(app.run.screenshot(file));
}

}  // namespace
