#pragma once
#include "runtime/display/Clip.h"

namespace rt {
class Stage;
}

namespace zz {

// Makes a clip follow the pointer across the stage from where it was grabbed, as a dragged numeral does,
// until stop(). One clip at a time.
class PointerFollower {
public:
    explicit PointerFollower(rt::Stage& stage) : stage_(stage) {}
    ~PointerFollower() { stop(); }
    PointerFollower(const PointerFollower&) = delete;
    PointerFollower& operator=(const PointerFollower&) = delete;

    // The grab point is the pointer's stage position now.
    void start(const rt::ClipPtr& clip, double stageX, double stageY);
    void stop();
    bool following() const { return moveListener_ != 0; }

private:
    void follow(double stageX, double stageY);

    rt::Stage& stage_;
    rt::ClipPtr clip_;
    rt::ListenerId moveListener_ = 0;
    double grabX_ = 0, grabY_ = 0;
};

}  // namespace zz
