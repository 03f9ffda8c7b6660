#include "view/viewComponents/RunningZiboZabo.h"

#include <algorithm>
#include <stdexcept>

#include "Rounding.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/library/ClipLibrary.h"

namespace zz {

RunningZiboZabo::RunningZiboZabo(rt::Runtime& runtime) : _runtime(runtime) {
    if (!runtime.library) throw std::logic_error("RunningZiboZabo needs the clip library");
    _asset = runtime.library->create("AssetZiboZabo");
    _asset->setName("AssetZiboZabo");
    addChild(_asset);
    _asset->setPosition(-roundHalfUp(_asset->width() / 2), -roundHalfUp(_asset->height()) + 40);
}

RunningZiboZabo::~RunningZiboZabo() { removeReactionWatcher(); }

const RunningZiboZabo::Direction& RunningZiboZabo::directionOf(const std::string& move) {
    static const Direction right{MOVE_RIGHT,       LABEL_START_WALK_RIGHT, LABEL_START_WALK_RIGHT_FINISHED,
                                 LABEL_WALK_RIGHT, LABEL_STOP_WALK_RIGHT,  LABEL_STOP_WALK_RIGHT_FINISHED};
    static const Direction left{MOVE_LEFT,       LABEL_START_WALK_LEFT, LABEL_START_WALK_LEFT_FINISHED,
                                LABEL_WALK_LEFT, LABEL_STOP_WALK_LEFT,  LABEL_STOP_WALK_LEFT_FINISHED};
    return move == MOVE_LEFT ? left : right;
}

bool RunningZiboZabo::strictlyInside(int first, int last) const {
    const int frame = _asset->currentFrame();
    return frame > first && frame < last;
}

void RunningZiboZabo::frameTween(int targetFrame, int frames, Handler onComplete) {
    _runtime.tweens->frameTween(*_asset, targetFrame, frames, {.onComplete = std::move(onComplete)});
}

void RunningZiboZabo::moveRight(Handler ready) { move(directionOf(MOVE_RIGHT), std::move(ready)); }
void RunningZiboZabo::moveLeft(Handler ready) { move(directionOf(MOVE_LEFT), std::move(ready)); }

void RunningZiboZabo::move(const Direction& d, Handler ready) {
    if (_movementDirection == d.move) {
        if (ready) ready();
        return;
    }
    if (_movementDirection != MOVE_NONE) {
        // Turning round: the old walk stops first, then this one starts.
        removeReactionWatcher();
        const std::string& move = d.move;
        standStill([this, &move, ready = std::move(ready)] { this->move(directionOf(move), ready); });
        return;
    }
    const int start = frameOf(d.start), finished = frameOf(d.startFinished);
    // A start that way is already under way; it calls its own handler.
    if (strictlyInside(start, finished)) return;
    removeReactionWatcher();
    _asset->gotoAndStop(start);
    const std::string& move = d.move;
    frameTween(finished, START_MOVING_SPEED, [this, &move, ready = std::move(ready)] {
        _movementDirection = move;
        _walking = true;
        walkCycle();
        if (ready) ready();
    });
}

void RunningZiboZabo::walkCycle() {
    if (!_walking) return;
    removeReactionWatcher();
    const Direction& d = directionOf(_movementDirection);
    const int first = frameOf(d.walk), last = frameOf(d.stop) - 1;
    if (strictlyInside(first, last)) return;
    _asset->gotoAndStop(first);
    // One clip frame per app frame; a loop of one frame still takes a frame, so the loop never spins.
    frameTween(last, std::max(1, last - first), [this] { walkCycle(); });
}

void RunningZiboZabo::standStill(Handler done) {
    _walking = false;
    removeReactionWatcher();
    if (_movementDirection != MOVE_NONE) {
        const Direction& d = directionOf(_movementDirection);
        _movementDirection = MOVE_NONE;
        const int stop = frameOf(d.stop), finished = frameOf(d.stopFinished);
        if (strictlyInside(stop, finished)) return;
        _asset->gotoAndStop(stop);
        frameTween(finished, STOP_MOVING_SPEED, [this, done = std::move(done)] {
            _asset->gotoAndPlay(LABEL_STAND);
            if (done) done();
        });
        return;
    }
    // Standing already: a start or stop still under way is given up, so nothing walks on afterwards.
    endFrameWork();
    _asset->gotoAndPlay(LABEL_STAND);
    if (done) done();
}

void RunningZiboZabo::playJumpAni() { playReaction(LABEL_JUMP, LABEL_JUMP_FINISHED); }
void RunningZiboZabo::playVictoryAni() { playReaction(LABEL_VICTORY, LABEL_VICTORY_FINISHED); }
void RunningZiboZabo::playLooseAni() { playReaction(LABEL_LOOSE, LABEL_LOOSE_FINISHED); }

// A start, walk or stop under way is ended with its completion, which would otherwise set the walk
// again afterwards or step the clip over the timeline the caller asked for.
void RunningZiboZabo::endFrameWork() {
    _runtime.tweens->killTweensOf(*_asset);
    _walking = false;
    _movementDirection = MOVE_NONE;
}

void RunningZiboZabo::holdStill() {
    endFrameWork();
    removeReactionWatcher();
    _asset->stop();
}

void RunningZiboZabo::playReaction(const std::string& label, const std::string& finishedLabel) {
    endFrameWork();
    _asset->gotoAndPlay(label);
    removeReactionWatcher();
    _reactionWatcher = _runtime.clock->addFrameCallback([this, &finishedLabel] {
        if (_asset->currentFrameLabel() == finishedLabel) standStill();
    });
}

void RunningZiboZabo::removeReactionWatcher() {
    if (_reactionWatcher == 0) return;
    if (_runtime.clock) _runtime.clock->removeFrameCallback(_reactionWatcher);
    _reactionWatcher = 0;
}

}  // namespace zz
