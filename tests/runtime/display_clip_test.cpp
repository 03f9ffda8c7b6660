/*
 * These tests check how a Clip moves through its frames, runs frame actions, and shows or hides
 * its timeline children. Most use a small clip with a fixed script and step it with
 * Stage::advanceTimelines or jump with the goto calls. The last test is a comparison: two worlds
 * built from one seed go through the same random changes, one stepped by the stage and the other
 * by a plain walk over the tree, and their logs must match entry for entry.
 */
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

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
    // Frame 7 has no label of its own, so currentFrameLabel is empty, while currentLabel still
    // gives the last label at or before it, "wave" from frame 5.
    clip.gotoAndStop(7);
    EXPECT_EQ(clip.currentLabel(), "wave");
    EXPECT_EQ(clip.currentFrameLabel(), "");
    clip.gotoAndStop("jump");  // unknown: stays
    EXPECT_EQ(clip.currentFrame(), 7);
    // A frame number past the end is clamped to the last frame, unlike an unknown label, which is
    // ignored.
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
    // Step 4 enters frame 4, whose action lands on frame 2 before the step returns. So 4 is
    // recorded here but is never seen in frames, and step 6 does the same again.
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 3, 4, 3}));
}

TEST(DisplayClip, StopActionAndGotoRunsTheLandingFrame) {
    Stage stage;
    auto clip = stage.add(std::make_shared<Clip>(3));
    clip->addFrameScript(1, [&] { clip->stop(); });
    int thirdRuns = 0;
    clip->addFrameScript(3, [&] { ++thirdRuns; });
    stage.advanceTimelines();
    // The action of frame 1 stopped the clip during the first step, so this second step must leave
    // it there.
    stage.advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    // A jump runs the action of the frame it lands on at once, with no timeline step needed.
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
    // The two numbers are the first and last frame on which the child is present, both included.
    // Stacking follows the order of these calls, not the order in which the children appear.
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
    // A child added by code stays above the timeline children, even after one of them has left and
    // come back.
    EXPECT_EQ(clip->getChildIndex(codeChild), clip->numChildren() - 1);
}

TEST(DisplayClip, ATimelineChildTakenByCodeStaysWhereCodePutIt) {
    Clip clip(3);
    auto star = std::make_shared<Container>();
    clip.addTimelineChild(star, 1, 1);
    Container elsewhere;
    // Adding the star here takes it away from the clip. Returning to frame 1 must not pull it
    // back, although its timeline range covers that frame.
    elsewhere.addChild(star);
    clip.gotoAndStop(2);
    clip.gotoAndStop(1);
    EXPECT_EQ(star->parent(), &elsewhere);
    EXPECT_EQ(clip.numChildren(), 0);
}

namespace {
// A tree of clips and plain containers, changed by a seeded script from outside and from the clips' own frame
// actions: clips start, stop, jump, change length, move between parents, leave and join, come and go as
// timeline children. Two worlds built from one seed stay alike as long as both step the same way.
struct ClipWorld {
    Stage stage;
    std::vector<ContainerPtr> holders;  // plain containers, some hidden
    std::vector<ClipPtr> clips;
    std::vector<std::string> log;
    // Frame actions draw from this same generator. If the two worlds ran their actions in a
    // different order, all later draws would be dealt out differently, so a small slip in order
    // soon shows up in the logs.
    std::mt19937 rng;

    explicit ClipWorld(unsigned seed) : rng(seed) {
        for (int i = 0; i < 4; ++i) {
            auto h = std::make_shared<Container>();
            h->setVisible(i != 2);
            // The parent is picked before the new container joins holders, so it cannot be chosen
            // as its own parent.
            pickParent()->addChild(h);
            holders.push_back(h);
        }
        for (int i = 0; i < 30; ++i) addClip();
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    Container* pickParent() {
        // One draw covers the stage, the holders and the clips in that order. With 4 holders and
        // 30 clips the range is 0 to 34: 0 is the stage, 1 to 4 are holders, and 5 is clips[0].
        int n = 1 + int(holders.size()) + int(clips.size());
        int i = pick(n);
        if (i == 0) return &stage;
        if (i <= int(holders.size())) return holders[i - 1].get();
        return clips[i - 1 - holders.size()].get();
    }
    void addClip() {
        int id = int(clips.size());
        auto clip = std::make_shared<Clip>(1 + pick(4));
        if (pick(3) == 0) clip->stop();
        // Scripts are set for frames 1 to 4 even when the clip is shorter, so that frames gained
        // later through setTotalFrames have actions as well.
        for (int f = 1; f <= 4; ++f)
            clip->addFrameScript(f, [this, id, f] {
                log.push_back("action " + std::to_string(id) + "@" + std::to_string(f));
                // About one action in four changes the world while a step is still under way,
                // which is the hard case for the stage's own stepping.
                if (pick(4) == 0) change();
            });
        clips.push_back(clip);
        // The check on id comes first because pick(0) would ask for a number from an empty range.
        // Picking below id also leaves out the new clip, which is already in the list.
        if (id > 0 && pick(3) == 0) {
            int first = 1 + pick(4);
            clips[pick(id)]->addTimelineChild(clip, first, first + pick(2));
        } else {
            Container* p = pickParent();
            p->addChildAt(clip, pick(p->numChildren() + 1));
        }
    }
    void change() {
        Clip& c = *clips[pick(int(clips.size()))];
        switch (pick(8)) {
        case 0: c.play(); break;
        case 1: c.stop(); break;
        case 2: c.gotoAndPlay(1 + pick(4)); break;
        case 3: c.gotoAndStop(1 + pick(4)); break;
        case 4: c.setTotalFrames(1 + pick(4)); break;
        case 5: {
            Container* p = pickParent();
            p->addChildAt(c.shared(), pick(p->numChildren() + 1));
            break;
        }
        case 6:
            if (c.parent()) c.parent()->removeChild(&c);
            break;
        case 7:
            // The cap keeps worlds from growing without limit, as actions can add clips whose
            // actions add more.
            if (clips.size() < 60) addClip();
            break;
        }
    }
    // Every clip is noted, including those that are off the stage, so one that moved when it
    // should have rested is caught too.
    void noteFrames() {
        std::string s = "frames";
        for (auto& c : clips) s += " " + std::to_string(c->currentFrame()) + (c->isPlaying() ? "p" : "s");
        log.push_back(s);
    }
};

// Every clip on the stage that advances, in depth-first tree order, taken before any moves; then the actions.
void stepWholeTree(Stage& stage) {
    // Owning pointers keep the collected clips alive while actions rearrange the tree, which the
    // raw pointers in entered rely on.
    std::vector<ClipPtr> moving;
    std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
        Container* c = o.asContainer();
        if (!c) return;
        if (Clip* clip = o.asClip(); clip && clip->advances())
            moving.push_back(std::static_pointer_cast<Clip>(clip->shared()));
        // Visibility is not looked at, so clips inside hidden containers are collected as well.
        for (auto& ch : c->children()) walk(*ch);
    };
    for (auto& ch : stage.children()) walk(*ch);
    std::vector<Clip*> entered;
    // All clips advance before the first action runs. An action that stops or removes another clip
    // therefore cannot undo that clip's move in this step.
    for (auto& c : moving)
        if (c->advanceFrame()) entered.push_back(c.get());
    for (Clip* c : entered) c->runEnteredFrameAction();
}
}  // namespace

TEST(DisplayClip, TimelineStepMovesTheClipsOfAWholeTreeWalkInItsOrderWhateverChanges) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        ClipWorld stepped(seed), walked(seed);
        for (int frame = 0; frame < 120; ++frame) {
            stepped.stage.advanceTimelines();
            stepWholeTree(walked.stage);
            stepped.noteFrames();
            walked.noteFrames();
            // Both worlds get their changes from their own generator, which gives equal results as
            // long as the two have made the same draws so far.
            for (int i = 0; i < 2; ++i) {
                stepped.change();
                walked.change();
            }
        }
        // Comparing the sizes first keeps the index below valid for both logs. The loop then stops
        // at the first entry that differs, which is where the worlds parted.
        ASSERT_EQ(stepped.log.size(), walked.log.size()) << "seed " << seed;
        for (size_t i = 0; i < stepped.log.size(); ++i)
            ASSERT_EQ(stepped.log[i], walked.log[i]) << "seed " << seed << ", entry " << i;
    }
}
