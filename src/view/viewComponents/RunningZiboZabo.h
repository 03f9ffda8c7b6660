#pragma once
#include <functional>
#include <string>

#include "runtime/animation/FrameClock.h"
#include "runtime/display/Clip.h"

namespace rt {
struct Runtime;
}

namespace zz {

// Zibo and Zabo standing on the world: one AssetZiboZabo clip whose labelled segments start, loop and
// stop their walk to either side and play their three reactions. The start, walk and stop segments are
// stepped by frame tweens; the standing loop and the reactions play on the clip's own timeline. The
// figure's origin lies at the middle of the clip, 40 units above its lower edge: on the ground.
class RunningZiboZabo : public rt::Clip {
public:
    static inline const std::string MOVE_RIGHT = "move_right";
    static inline const std::string MOVE_LEFT = "move_left";
    static inline const std::string MOVE_NONE = "move_none";
    // App frames of a start and of a stop segment.
    static constexpr int START_MOVING_SPEED = 6;
    static constexpr int STOP_MOVING_SPEED = 12;

    static inline const std::string LABEL_STAND = "stand";
    static inline const std::string LABEL_START_WALK_LEFT = "start_walk_left";
    static inline const std::string LABEL_START_WALK_LEFT_FINISHED = "start_walk_left_finished";
    static inline const std::string LABEL_WALK_LEFT = "walk_left";
    static inline const std::string LABEL_STOP_WALK_LEFT = "stop_walk_left";
    static inline const std::string LABEL_STOP_WALK_LEFT_FINISHED = "stop_walk_left_finished";
    static inline const std::string LABEL_START_WALK_RIGHT = "start_walk_right";
    static inline const std::string LABEL_START_WALK_RIGHT_FINISHED = "start_walk_right_finished";
    static inline const std::string LABEL_WALK_RIGHT = "walk_right";
    static inline const std::string LABEL_STOP_WALK_RIGHT = "stop_walk_right";
    static inline const std::string LABEL_STOP_WALK_RIGHT_FINISHED = "stop_walk_right_finished";
    static inline const std::string LABEL_VICTORY = "victory";
    static inline const std::string LABEL_VICTORY_FINISHED = "victory_finished";
    static inline const std::string LABEL_LOOSE = "loose";
    static inline const std::string LABEL_LOOSE_FINISHED = "loose_finished";
    static inline const std::string LABEL_JUMP = "jump";
    static inline const std::string LABEL_JUMP_FINISHED = "jump_finished";

    using Handler = std::function<void()>;

    explicit RunningZiboZabo(rt::Runtime& runtime);
    ~RunningZiboZabo() override;

    // Walk that way; `ready` runs once the figure walks (at once when it already walks that way).
    void moveRight(Handler ready = {});
    void moveLeft(Handler ready = {});
    // Stop walking and stand; `done` runs once the figure stands.
    void standStill(Handler done = {});
    // The reactions to a level's result; each ends standing.
    void playJumpAni();
    void playVictoryAni();
    void playLooseAni();
    // The clip stops on its frame (while a video plays) until the next standStill.
    void holdStill();

    const std::string& movementDirection() const { return _movementDirection; }
    const rt::ClipPtr& asset() const { return _asset; }
    bool walking() const { return _walking; }

private:
    struct Direction {
        const std::string& move;
        const std::string& start;
        const std::string& startFinished;
        const std::string& walk;
        const std::string& stop;
        const std::string& stopFinished;
    };
    static const Direction& directionOf(const std::string& move);

    void move(const Direction& d, Handler ready);
    void walkCycle();
    void playReaction(const std::string& label, const std::string& finishedLabel);
    void removeReactionWatcher();
    void endFrameWork();
    int frameOf(const std::string& label) const { return _asset->frameOfLabel(label); }
    bool strictlyInside(int first, int last) const;
    void frameTween(int targetFrame, int frames, Handler onComplete);

    rt::Runtime& _runtime;
    rt::ClipPtr _asset;
    bool _walking = false;
    std::string _movementDirection = MOVE_NONE;
    rt::FrameClock::Id _reactionWatcher = 0;
};

}  // namespace zz
