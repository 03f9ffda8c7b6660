#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

using namespace rt;

TEST(DisplayClip, LabelsAndFrames) {
    Clip clip(12);
    clip.addLabel("idle", 1);
    clip.addLabel("wave", 5);
    EXPECT_EQ(clip.frameOfLabel("wave"), 5);
    EXPECT_EQ(clip.frameOfLabel("jump"), -1);
    clip.gotoAndStop("wave");
    EXPECT_EQ(clip.currentFrame(), 5);
    EXPECT_EQ(clip.currentFrameLabel(), "wave");
    clip.gotoAndStop(7);
    EXPECT_EQ(clip.currentLabel(), "wave");
    EXPECT_EQ(clip.currentFrameLabel(), "");
    clip.gotoAndStop("jump");  // unknown: stays
    EXPECT_EQ(clip.currentFrame(), 7);
    clip.gotoAndStop(99);
    EXPECT_EQ(clip.currentFrame(), 12);
    EXPECT_FALSE(clip.isPlaying());
}

TEST(DisplayClip, PlaysOneFramePerStepAndRunsActionsOfFramesEntered) {
    Stage stage;
    auto clip = stage.add(std::make_shared<Clip>(4));
    clip->addLabel("loop", 2);
    std::vector<int> ran;
    clip->addFrameScript(1, [&] { ran.push_back(1); });
    clip->addFrameScript(3, [&] { ran.push_back(3); });
    clip->addFrameScript(4, [&] {
        ran.push_back(4);
        clip->gotoAndPlay("loop");
    });
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        stage.advanceTimelines();
        frames.push_back(clip->currentFrame());
    }
    // Frame 1 is entered on the first step; the action of 4 jumps back to the label.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 2, 3, 2, 3}));
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 3, 4, 3}));
}

TEST(DisplayClip, StopActionAndGotoRunsTheLandingFrame) {
    Stage stage;
    auto clip = stage.add(std::make_shared<Clip>(3));
    clip->addFrameScript(1, [&] { clip->stop(); });
    int thirdRuns = 0;
    clip->addFrameScript(3, [&] { ++thirdRuns; });
    stage.advanceTimelines();
    stage.advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndStop(3);
    EXPECT_EQ(thirdRuns, 1);
    clip->gotoAndStop(3);  // already there
    EXPECT_EQ(thirdRuns, 1);
}

TEST(DisplayClip, TimelineChildrenPersistAcrossTheirFrames) {
    Stage stage;
    auto clip = stage.add(std::make_shared<Clip>(5));
    auto back = std::make_shared<Container>();
    back->setName("back");
    auto hand = std::make_shared<Clip>(3);
    hand->setName("hand");
    auto front = std::make_shared<Container>();
    front->setName("front");
    clip->addTimelineChild(back, 1, 5);
    clip->addTimelineChild(hand, 2, 3);
    clip->addTimelineChild(front, 1, 5);
    auto codeChild = clip->add(std::make_shared<Container>());

    EXPECT_EQ(clip->getChildByName("hand"), nullptr);
    clip->gotoAndStop(2);
    ASSERT_EQ(clip->getChildByName("hand"), hand);
    EXPECT_EQ(clip->getChildIndex(hand), 1);  // between back and front
    hand->setRotation(90);
    hand->gotoAndStop(3);
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("hand"), nullptr);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("hand"), hand);  // the same object, as code left it
    EXPECT_EQ(hand->rotation(), 90);
    EXPECT_EQ(hand->currentFrame(), 3);
    EXPECT_EQ(clip->getChildIndex(codeChild), clip->numChildren() - 1);
}

TEST(DisplayClip, ATimelineChildTakenByCodeStaysWhereCodePutIt) {
    Clip clip(3);
    auto star = std::make_shared<Container>();
    clip.addTimelineChild(star, 1, 1);
    Container elsewhere;
    elsewhere.addChild(star);
    clip.gotoAndStop(2);
    clip.gotoAndStop(1);
    EXPECT_EQ(star->parent(), &elsewhere);
    EXPECT_EQ(clip.numChildren(), 0);
}
