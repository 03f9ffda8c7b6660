#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/Renderer.h"
#include "runtime/host/Services.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/TextField.h"
#include "support/SharedFonts.h"
#include "support/ZipFixtures.h"

using namespace rt;

namespace {

ClipPtr childClip(const Container& parent, const char* name) {
    return std::dynamic_pointer_cast<Clip>(parent.getChildByName(name));
}

// A library folder of its own, for files a test writes.
class ScratchLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(ZZ_BUILD_DIR) / "scratch-library" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / (name + ".svg")) << text;
    }
    std::string errorOf(ClipLibrary& library, const std::string& name) {
        try {
            library.create(name);
        } catch (const LibraryError& e) {
            return e.what();
        }
        return "no error";
    }
    std::filesystem::path folder_;
};

}  // namespace

TEST(ClipLibrarySample, NamedChildrenAndNestedSymbols) {
    ClipLibrary library(&testsupport::sharedFonts());
    ASSERT_TRUE(library.has("AssetTestSample"));
    ClipPtr sample = library.create("AssetTestSample");
    EXPECT_EQ(sample->totalFrames(), 10);

    ClipPtr hand = childClip(*sample, "hand");
    ASSERT_TRUE(hand);
    EXPECT_DOUBLE_EQ(hand->x(), 0);
    EXPECT_DOUBLE_EQ(hand->y(), 10);
    EXPECT_NEAR(hand->rotation(), 90, 1e-9);
    // The hand was drawn pointing up from its own origin, its pivot.
    Rect handBox = hand->getBounds(hand.get());
    EXPECT_NEAR(handBox.y, -62, 1e-6);
    EXPECT_NEAR(handBox.bottom(), 8, 1e-6);

    ClipPtr ball = childClip(*sample, "ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->totalFrames(), 3);
    EXPECT_EQ(ball->frameOfLabel("bounce"), 2);

    // The symbol group holds a fresh text button, with the group's transform and its own children.
    ClipPtr badge = childClip(*sample, "badge");
    ASSERT_TRUE(badge);
    EXPECT_DOUBLE_EQ(badge->y(), -75);
    EXPECT_DOUBLE_EQ(badge->scaleX(), 0.4);
    EXPECT_EQ(badge->totalFrames(), 2);
    EXPECT_EQ(badge->frameOfLabel("pressed"), 2);
    EXPECT_TRUE(badge->getChildByName("tf"));
    EXPECT_TRUE(badge->getChildByName("tf_sans"));
    EXPECT_TRUE(sample->getChildByName("tf"));

    // Each create builds new objects.
    ClipPtr other = library.create("AssetTestSample");
    EXPECT_NE(childClip(*other, "hand"), hand);
    hand->setRotation(10);
    EXPECT_NEAR(childClip(*other, "hand")->rotation(), 90, 1e-9);
}

TEST(ClipLibrarySample, FrameRangesLabelsAndPersistentChildren) {
    ClipLibrary library(&testsupport::sharedFonts());
    ClipPtr sample = library.create("AssetTestSample");
    EXPECT_EQ(sample->frameOfLabel("start"), 1);
    EXPECT_EQ(sample->frameOfLabel("loop"), 6);
    EXPECT_EQ(sample->frameOfLabel("end"), 10);
    EXPECT_EQ(sample->frameOfLabel("nowhere"), -1);

    EXPECT_FALSE(sample->getChildByName("marker"));
    sample->gotoAndStop(2);
    DisplayObjectPtr marker = sample->getChildByName("marker");
    ASSERT_TRUE(marker);
    EXPECT_FALSE(sample->getChildByName("star"));
    marker->setRotation(45);
    marker->setX(3);
    // Frames 2-5 and 6-8 hold the same instance: what code did to it survives the timeline.
    sample->gotoAndStop(7);
    EXPECT_EQ(sample->getChildByName("marker"), marker);
    EXPECT_NEAR(marker->rotation(), 45, 1e-9);
    EXPECT_DOUBLE_EQ(marker->x(), 3);
    EXPECT_TRUE(sample->getChildByName("star"));
    sample->gotoAndStop(9);
    EXPECT_FALSE(sample->getChildByName("marker"));
    EXPECT_FALSE(sample->getChildByName("star"));
    sample->gotoAndStop(5);
    EXPECT_EQ(sample->getChildByName("marker"), marker);
    // Children on every frame stay under the later frames' children in drawing order.
    sample->gotoAndStop(7);
    EXPECT_LT(sample->getChildIndex(sample->getChildByName("hand")), sample->getChildIndex(marker));
    EXPECT_LT(sample->getChildIndex(marker), sample->getChildIndex(sample->getChildByName("badge")));
}

TEST(ClipLibrarySample, FrameActionsRunAsTheClipPlays) {
    ClipLibrary library(&testsupport::sharedFonts());
    Stage stage(220, 220);
    ClipPtr sample = library.create("AssetTestSample");
    stage.addChild(sample);
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        stage.advanceTimelines();
        frames.push_back(sample->currentFrame());
    }
    // Plays from frame 1 and stops on frame 8 by its action.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));
    EXPECT_FALSE(sample->isPlaying());
    // The ball's own first frame stops it.
    ClipPtr ball = childClip(*sample, "ball");
    EXPECT_EQ(ball->currentFrame(), 1);
    EXPECT_FALSE(ball->isPlaying());

    // Frame 10 jumps back to "loop" and plays on to the stop on 8.
    sample->gotoAndPlay("end");
    EXPECT_EQ(sample->currentFrame(), 6);
    frames.clear();
    for (int i = 0; i < 3; ++i) {
        stage.advanceTimelines();
        frames.push_back(sample->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{7, 8, 8}));
}

TEST(ClipLibrarySample, DrawsItsGradientsAndOutlines) {
    ClipLibrary library(&testsupport::sharedFonts());
    Stage stage(220, 220);
    stage.setColor(0x000000);
    ClipPtr sample = library.create("AssetTestSample");
    sample->setPosition(110, 110);
    stage.addChild(sample);
    Renderer renderer(stage);
    renderer.render();
    auto rgb = [&](int x, int y) { return renderer.pixel(x, y) & 0xFFFFFF; };
    // The background runs from sky blue at the top to white at the bottom.
    uint32_t top = rgb(150, 14), bottom = rgb(150, 206);
    EXPECT_NEAR(int(top >> 16), 0x65, 8);
    EXPECT_NEAR(int(top & 0xFF), 0xDA, 8);
    EXPECT_GT(int(bottom >> 16), 0xF0);
    // The outline is ink, 4 px wide, centred on the edge at x = 10.
    EXPECT_EQ(rgb(10, 110), 0x2B2140u);
    EXPECT_EQ(rgb(6, 110), 0x000000u);
    // The radial sun: light near its focus, tangerine towards its rim (frame 1 has no marker: go to 2).
    sample->gotoAndStop(2);
    renderer.render();
    uint32_t centre = rgb(170 - 3, 75 - 3), rim = rgb(170 + 8, 75);
    EXPECT_GT(int(centre & 0xFF), 0xC0);
    EXPECT_LT(int(rim & 0xFF), 0x80);
}

TEST_F(ScratchLibrary, MissingAndMalformedFilesNameTheFileAndLine) {
    ClipLibrary library(nullptr, folder_.string());
    EXPECT_FALSE(library.has("AssetNothing"));
    std::string missing = errorOf(library, "AssetNothing");
    EXPECT_NE(missing.find((folder_ / "AssetNothing.svg").string()), std::string::npos) << missing;
    EXPECT_NE(missing.find("missing"), std::string::npos) << missing;

    write("AssetBroken", "<svg>\n  <rect width='4' height='4'>\n</svg>\n");
    EXPECT_TRUE(library.has("AssetBroken"));
    std::string broken = errorOf(library, "AssetBroken");
    EXPECT_NE(broken.find("AssetBroken.svg:3:"), std::string::npos) << broken;

    write("AssetOuter", "<svg>\n\n  <g data-symbol='AssetNothing'/>\n</svg>\n");
    std::string outer = errorOf(library, "AssetOuter");
    EXPECT_NE(outer.find("AssetOuter.svg:3: data-symbol \"AssetNothing\""), std::string::npos) << outer;
    EXPECT_NE(outer.find("AssetNothing.svg: missing"), std::string::npos) << outer;

    write("AssetLoop", "<svg><g data-symbol='AssetLoop'/></svg>");
    EXPECT_NE(errorOf(library, "AssetLoop").find("contains itself"), std::string::npos);

    // Names become file names: nothing outside the folder is reached.
    EXPECT_FALSE(library.has("../AssetBroken"));
    EXPECT_NE(errorOf(library, "../x").find("not a library name"), std::string::npos);
}

TEST_F(ScratchLibrary, ParsesEachFileOnce) {
    ClipLibrary library(nullptr, folder_.string());
    write("AssetDot", "<svg><g id='dot'><circle r='5'/></g></svg>");
    ASSERT_TRUE(library.create("AssetDot")->getChildByName("dot"));
    write("AssetDot", "<svg><broken");
    ClipPtr again = library.create("AssetDot");
    EXPECT_TRUE(again->getChildByName("dot"));
}

TEST(ClipLibraryText, TextElementsBecomeFieldsOnTheirBaseline) {
    testsupport::TempFolder dir;
    HostOptions options;
    options.headless = true;
    options.deviceFolder = (dir / "device").string();
    std::string error;
    auto services = Services::create(options, error);
    ASSERT_TRUE(services) << error;
    ClipLibrary& library = *services->runtime().library;

    ClipPtr button = library.create("AssetTextButton");
    auto tf = std::dynamic_pointer_cast<TextField>(button->getChildByName("tf"));
    auto sans = std::dynamic_pointer_cast<TextField>(button->getChildByName("tf_sans"));
    ASSERT_TRUE(tf && sans);
    EXPECT_FALSE(tf->isUnicode());
    EXPECT_TRUE(sans->isUnicode());
    EXPECT_EQ(tf->text(), "Button");
    EXPECT_EQ(sans->text(), "");
    EXPECT_EQ(tf->format().font, "Signika_Regular");
    EXPECT_EQ(sans->format().font, "ArialUnicodeMS");
    EXPECT_EQ(tf->format().size, 30);
    EXPECT_TRUE(tf->format().bold);
    EXPECT_EQ(tf->format().color, 0x2B2140u);
    EXPECT_EQ(tf->format().align, TextAlign::Center);
    // data-width 212 centred on x = 0; the line's baseline at y = 10, so the box starts above it.
    EXPECT_DOUBLE_EQ(tf->width(), 212);
    EXPECT_DOUBLE_EQ(tf->x(), -106);
    EXPECT_LT(tf->y(), 10 - 30 * 0.6);
    EXPECT_GT(tf->y() + tf->height(), 10);
    // Text written later stays centred in the box.
    tf->setText("Play!");
    EXPECT_DOUBLE_EQ(tf->x(), -106);

    // Without a box width the field follows its text and keeps its anchor: the numeral 12 stays centred
    // over 12 o'clock whatever its width, and labels leave presses to the dial.
    ClipPtr dial = library.create("AssetWatch");
    std::shared_ptr<TextField> twelve;
    for (const DisplayObjectPtr& c : dial->children()) {
        auto f = std::dynamic_pointer_cast<TextField>(c);
        if (f && f->text() == "12") twelve = f;
    }
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->format().font, "Mathlete Bulky");
    EXPECT_NEAR(twelve->x() + twelve->width() / 2, 0, 1e-9);
    EXPECT_FALSE(twelve->mouseEnabled());
    // Its baseline lies 0.36 of the size below the numeral's centre, 63 above the dial's.
    Rect box = twelve->getBounds(dial.get());
    EXPECT_LT(box.y, -63 - 26 * 0.35);
    EXPECT_GT(box.bottom(), -63 + 26 * 0.36);
}
