// Zibo and Zabo's walk and reactions, counted in app frames on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "support/HeadlessRun.h"
#include "view/viewComponents/RunningZiboZabo.h"

namespace {

using zz::RunningZiboZabo;

class RunningZiboZaboTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.advance(0);
        figure = std::make_shared<RunningZiboZabo>(run.runtime());
        run.stage().addChild(figure);
        figure->standStill();
    }
    int frame() const { return figure->asset()->currentFrame(); }
    int frameOf(const std::string& label) const { return figure->asset()->frameOfLabel(label); }
    // Frames run until `done` holds, at most `limit`; -1 when it never did.
    int framesUntil(const std::function<bool()>& done, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            run.advanceFrames(1);
            if (done()) return i;
        }
        return -1;
    }
    testsupport::HeadlessRun run;
    std::shared_ptr<RunningZiboZabo> figure;
};

TEST_F(RunningZiboZaboTest, ClipCarriesEverySegmentInOrder) {
    const std::vector<std::vector<std::string>> ordered{
        {"start_walk_left", "start_walk_left_finished"}, {"walk_left", "stop_walk_left", "stop_walk_left_finished"},
        {"start_walk_right", "start_walk_right_finished"}, {"walk_right", "stop_walk_right", "stop_walk_right_finished"},
        {"victory", "victory_finished"}, {"loose", "loose_finished"}, {"jump", "jump_finished"}, {"stand"}};
    for (const auto& run : ordered) {
        for (size_t i = 0; i < run.size(); ++i) {
            SCOPED_TRACE(run[i]);
            ASSERT_GT(frameOf(run[i]), 0);
            if (i > 0) EXPECT_LT(frameOf(run[i - 1]), frameOf(run[i]));
        }
    }
    // The origin stands 40 units above the clip's lower edge, in its middle.
    auto box = figure->asset()->getBounds(figure.get());
    EXPECT_NEAR(box.x + box.width / 2, 0, 1);
    EXPECT_NEAR(box.y + box.height, 40, 1);
}

TEST_F(RunningZiboZaboTest, StartWalkAndStopTakeTheirFrames) {
    struct Case {
        const char* name;
        void (RunningZiboZabo::*move)(RunningZiboZabo::Handler);
        const char* direction;
        const char* walkLabel;
        const char* stopLabel;
        const char* stopFinished;
    };
    for (const Case& c : {Case{"right", &RunningZiboZabo::moveRight, "move_right", "walk_right", "stop_walk_right",
                               "stop_walk_right_finished"},
                          Case{"left", &RunningZiboZabo::moveLeft, "move_left", "walk_left", "stop_walk_left",
                               "stop_walk_left_finished"}}) {
        SCOPED_TRACE(c.name);
        int ready = 0;
        (figure.get()->*c.move)([&] { ++ready; });
        EXPECT_EQ(figure->movementDirection(), "move_none");  // starting
        EXPECT_EQ(framesUntil([&] { return ready > 0; }), RunningZiboZabo::START_MOVING_SPEED);
        EXPECT_EQ(figure->movementDirection(), c.direction);
        EXPECT_TRUE(figure->walking());

        // The walk loop steps one clip frame per app frame; reaching its last frame starts it over.
        const int first = frameOf(c.walkLabel), span = frameOf(c.stopLabel) - 1 - first;
        EXPECT_EQ(frame(), first);
        for (int k = 1; k <= 2 * span; ++k) {
            run.advanceFrames(1);
            EXPECT_EQ(frame(), first + k % span);
        }

        // Walking on that way answers at once and restarts nothing.
        const int before = frame();
        (figure.get()->*c.move)([&] { ++ready; });
        EXPECT_EQ(ready, 2);
        EXPECT_EQ(frame(), before);

        int stood = 0;
        figure->standStill([&] { ++stood; });
        EXPECT_EQ(figure->movementDirection(), "move_none");
        int lastStopFrame = 0;
        EXPECT_EQ(framesUntil([&] {
                      if (stood == 0) lastStopFrame = frame();
                      return stood > 0;
                  }),
                  RunningZiboZabo::STOP_MOVING_SPEED);
        EXPECT_EQ(lastStopFrame, frameOf(c.stopFinished) - 1);
        // The standing loop then plays on the clip's own timeline, which moves on in that same frame.
        EXPECT_TRUE(figure->asset()->isPlaying());
        EXPECT_EQ(frame(), frameOf("stand") + 1);
    }
}

TEST_F(RunningZiboZaboTest, TurningRoundStopsThenStarts) {
    figure->moveRight();
    run.advanceFrames(RunningZiboZabo::START_MOVING_SPEED + 3);
    ASSERT_EQ(figure->movementDirection(), "move_right");
    int ready = 0;
    figure->moveLeft([&] { ++ready; });
    EXPECT_EQ(figure->movementDirection(), "move_none");
    EXPECT_EQ(frame(), frameOf("stop_walk_right"));
    EXPECT_EQ(framesUntil([&] { return ready > 0; }),
              RunningZiboZabo::STOP_MOVING_SPEED + RunningZiboZabo::START_MOVING_SPEED);
    EXPECT_EQ(figure->movementDirection(), "move_left");
}

TEST_F(RunningZiboZaboTest, StartsAlreadyUnderWay) {
    int first = 0, second = 0;
    figure->moveRight([&] { ++first; });
    run.advanceFrames(2);
    // Asking again the same way keeps the running start, and only its own handler runs.
    figure->moveRight([&] { ++second; });
    EXPECT_EQ(framesUntil([&] { return first > 0; }), RunningZiboZabo::START_MOVING_SPEED - 2);
    run.advanceFrames(10);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // The other way abandons a running start: its handler never runs.
    figure->standStill();
    run.advanceFrames(RunningZiboZabo::STOP_MOVING_SPEED + 1);
    int right = 0, left = 0;
    figure->moveRight([&] { ++right; });
    run.advanceFrames(2);
    figure->moveLeft([&] { ++left; });
    EXPECT_EQ(frame(), frameOf("start_walk_left"));
    EXPECT_EQ(framesUntil([&] { return left > 0; }), RunningZiboZabo::START_MOVING_SPEED);
    run.advanceFrames(10);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(figure->movementDirection(), "move_left");
}

TEST_F(RunningZiboZaboTest, StandingStillWhileStandingAnswersAtOnce) {
    run.advanceFrames(5);
    int stood = 0;
    figure->standStill([&] { ++stood; });
    EXPECT_EQ(stood, 1);
    EXPECT_EQ(frame(), frameOf("stand"));
    EXPECT_TRUE(figure->asset()->isPlaying());
}

TEST_F(RunningZiboZaboTest, ReactionsEndStandingOnTheirFinishedLabel) {
    struct Case {
        void (RunningZiboZabo::*play)();
        const char* label;
        const char* finished;
    };
    for (const Case& c : {Case{&RunningZiboZabo::playJumpAni, "jump", "jump_finished"},
                          Case{&RunningZiboZabo::playVictoryAni, "victory", "victory_finished"},
                          Case{&RunningZiboZabo::playLooseAni, "loose", "loose_finished"}}) {
        SCOPED_TRACE(c.label);
        (figure.get()->*c.play)();
        EXPECT_EQ(frame(), frameOf(c.label));
        const int length = frameOf(c.finished) - frameOf(c.label);
        int seen = -1;
        for (int i = 1; i <= length + 2; ++i) {
            run.advanceFrames(1);
            if (frame() < frameOf(c.label) || frame() > frameOf(c.finished)) {
                seen = i;
                break;
            }
        }
        // The frame that reaches the finished label hands over to the standing loop.
        EXPECT_EQ(seen, length);
        EXPECT_EQ(frame(), frameOf("stand"));
        EXPECT_EQ(figure->movementDirection(), "move_none");
    }

    // A walk begun during a reaction cancels its return to standing.
    figure->playJumpAni();
    run.advanceFrames(3);
    int ready = 0;
    figure->moveRight([&] { ++ready; });
    run.advanceFrames(RunningZiboZabo::START_MOVING_SPEED + 60);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(figure->movementDirection(), "move_right");
    EXPECT_GE(frame(), frameOf("walk_right"));
    EXPECT_LT(frame(), frameOf("stop_walk_right"));
}

TEST_F(RunningZiboZaboTest, AReactionOrAHoldEndsTheStartOrWalkUnderWay) {
    // A tap on the world during the game's closing circle has begun a start or a walk; the reaction to
    // the grade that follows must play out, and no stale completion may set the walk afterwards.
    struct Case {
        const char* name;
        int framesBefore;  // into the start (6 frames) or on into the walk loop
    };
    for (const Case& c : {Case{"during the start", 2}, Case{"while walking", RunningZiboZabo::START_MOVING_SPEED + 4}}) {
        SCOPED_TRACE(c.name);
        figure->standStill();
        run.advanceFrames(RunningZiboZabo::STOP_MOVING_SPEED + 1);
        int ready = 0;
        figure->moveRight([&] { ++ready; });
        run.advanceFrames(c.framesBefore);
        const int readyBefore = ready;
        figure->playJumpAni();
        EXPECT_EQ(figure->movementDirection(), "move_none");
        EXPECT_FALSE(figure->walking());
        const int length = frameOf("jump_finished") - frameOf("jump");
        for (int i = 1; i < length; ++i) {
            run.advanceFrames(1);
            ASSERT_GE(frame(), frameOf("jump")) << i;
            ASSERT_LE(frame(), frameOf("jump_finished")) << i;
        }
        run.advanceFrames(30);
        EXPECT_EQ(ready, readyBefore);
        EXPECT_EQ(figure->movementDirection(), "move_none");
        EXPECT_FALSE(figure->walking());

        // Held still for a video: the clip stays on its frame, also in the middle of a start.
        figure->moveRight();
        run.advanceFrames(2);
        figure->holdStill();
        const int held = frame();
        run.advanceFrames(20);
        EXPECT_EQ(frame(), held);
        EXPECT_EQ(figure->movementDirection(), "move_none");
    }
}

}  // namespace
