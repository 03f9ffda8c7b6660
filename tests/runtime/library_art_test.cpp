#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/Fonts.h"
#include "support/SharedFonts.h"

using namespace rt;

namespace {

struct Dial {
    const char* name;
    bool minuteLines;
    bool dragged;  // the games drag its hands
};

const Dial kDials[] = {
    {"AssetWatch", false, false},
    {"AssetWatchHomework", false, false},
    {"AssetWatchSwing", false, true},
    {"AssetWatchBedtime", true, true},
};

ClipPtr hand(const Clip& dial, const char* name) { return std::dynamic_pointer_cast<Clip>(dial.getChildByName(name)); }

}  // namespace

// The shape every clock user relies on: hands that turn about the dial's centre, drawn pointing to 12, with
// a resting frame 1 and a short animation that ends at rest; sizes that leave room for the drag circles.
TEST(ClipLibraryArt, ClockDialsHaveTurningHandsThatFitTheirDragCircles) {
    ClipLibrary library(&testsupport::sharedFonts());
    for (const Dial& d : kDials) {
        SCOPED_TRACE(d.name);
        ClipPtr dial = library.create(d.name);
        ClipPtr hours = hand(*dial, "handHours"), minutes = hand(*dial, "handMinutes");
        ASSERT_TRUE(hours && minutes);
        EXPECT_EQ(dial->getChildByName("minutelines") != nullptr, d.minuteLines);

        Rect face = dial->getBounds(dial.get());
        EXPECT_NEAR(face.x + face.width / 2, 0, 0.5);  // centred on the registration point
        EXPECT_NEAR(face.y + face.height / 2, 0, 0.5);
        double faceRadius = face.width / 2;

        for (const ClipPtr& h : {hours, minutes}) {
            EXPECT_EQ(h->x(), 0);
            EXPECT_EQ(h->y(), 0);
            EXPECT_EQ(h->rotation(), 0);
            Rect box = h->getBounds(h.get());
            EXPECT_LT(box.y, -box.height * 0.6);  // points up, a short tail below the pivot
            EXPECT_GT(box.bottom(), 0);
            EXPECT_NEAR(box.x + box.width / 2, 0, 1e-6);
            EXPECT_GE(h->totalFrames(), 8);
        }
        Rect hb = hours->getBounds(dial.get()), mb = minutes->getBounds(dial.get());
        // The hour hand is clearly shorter and thicker than the minute hand.
        EXPECT_LT(-hb.y, -mb.y * 0.75);
        EXPECT_GT(hb.width, mb.width * 1.3);
        // Drag circles: the hour handle rides the hour hand (height less 40), the minute handle the minute
        // tip (height); both stay on the dial, and on the dragged dials neither handle's centre lies under
        // the other handle, so either hand can be grabbed where they cross.
        double hourCircle = hb.height - 40, minuteCircle = mb.height;
        double hourHandle = 1.4 * hb.width, minuteHandle = 2 * mb.width;
        EXPECT_GT(hourCircle, 0);
        EXPECT_LT(hourCircle, -hb.y);
        EXPECT_LE(minuteCircle, faceRadius);
        if (d.dragged) {
            EXPECT_GT(minuteCircle - hourCircle, std::max(hourHandle, minuteHandle));
        }

        // playHandsAnimation: from frame 2 the hand plays to a resting last frame and stops there.
        Stage stage;
        stage.addChild(dial);
        stage.advanceTimelines();
        EXPECT_EQ(hours->currentFrame(), 1);
        EXPECT_FALSE(hours->isPlaying());
        hours->gotoAndPlay(2);
        Rect grown = hb;
        for (int i = 0; i < hours->totalFrames() + 3; ++i) {
            stage.advanceTimelines();
            Rect now = hours->getBounds(dial.get());
            if (now.height > grown.height) grown = now;
        }
        EXPECT_FALSE(hours->isPlaying());
        EXPECT_EQ(hours->currentFrame(), hours->totalFrames());
        EXPECT_GT(grown.height, hb.height * 1.1);
        Rect rest = hours->getBounds(dial.get());
        EXPECT_NEAR(rest.height, hb.height, 1e-6);
    }
}

// Every library file loads, and is drawn by the runtime's renderer into build/art/ for a look (clocks at
// 10:10, everything on its frame 1).
TEST(ClipLibraryArt, RendersEveryLibraryClip) {
    ClipLibrary library(&testsupport::sharedFonts());
    std::filesystem::path out = std::filesystem::path(ZZ_BUILD_DIR) / "art";
    std::filesystem::create_directories(out);
    int clocks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(library.folder())) {
        if (entry.path().extension() != ".svg") continue;
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ClipPtr clip;
        ASSERT_NO_THROW(clip = library.create(name));
        Rect box = clip->getBounds(clip.get());
        int w = int(std::ceil(box.width)) + 20, h = int(std::ceil(box.height)) + 20;
        Stage stage(w, h);
        stage.setColor(0x65BDDA);
        clip->setPosition(10 - box.x, 10 - box.y);
        bool clock = hand(*clip, "handHours") && hand(*clip, "handMinutes");
        if (clock) {
            hand(*clip, "handHours")->setRotation(305);
            hand(*clip, "handMinutes")->setRotation(60);
            ++clocks;
        }
        stage.addChild(clip);
        Renderer renderer(stage);
        renderer.render();
        if (clock) {
            // A round dial: its rim is outlined in ink at the bottom.
            EXPECT_EQ(renderer.pixel(w / 2, h - 11) & 0xFFFFFF, 0x2B2140u);
        }
        EXPECT_TRUE(renderer.savePng((out / (name + ".png")).string()));
    }
    EXPECT_GE(clocks, 4);
}
