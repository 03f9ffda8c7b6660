#include "runtime/display/Clip.h"

#include <algorithm>

namespace rt {

Clip::Clip(int totalFrames) : totalFrames_(std::max(1, totalFrames)) { recount(); }

void Clip::setTotalFrames(int n) {
    totalFrames_ = std::max(1, n);
    recount();
    if (currentFrame_ > totalFrames_) enterFrame(totalFrames_, false);
}

void Clip::addLabel(const std::string& label, int frame) { labels_[label] = std::clamp(frame, 1, totalFrames_); }

int Clip::frameOfLabel(const std::string& label) const {
    auto it = labels_.find(label);
    return it == labels_.end() ? -1 : it->second;
}

std::string Clip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    for (auto& [name, frame] : labels_)
        if (frame <= currentFrame_ && frame > bestFrame) {
            best = name;
            bestFrame = frame;
        }
    return best;
}

std::string Clip::currentFrameLabel() const {
    for (auto& [name, frame] : labels_)
        if (frame == currentFrame_) return name;
    return {};
}

void Clip::addFrameScript(int frame, FrameAction action) {
    if (action) actions_[frame] = std::move(action);
    else actions_.erase(frame);
}

void Clip::addTimelineChild(DisplayObjectPtr child, int firstFrame, int lastFrame) {
    if (!child) return;
    timeline_.push_back({child.get(), std::max(1, firstFrame), std::max(firstFrame, lastFrame), nextDepth_++});
    timelineOwned_.push_back(child);
    syncTimelineChildren();
}

void Clip::syncTimelineChildren() {
    for (size_t i = 0; i < timeline_.size(); ++i) {
        auto& e = timeline_[i];
        DisplayObject* obj = e.object;
        bool wanted = currentFrame_ >= e.first && currentFrame_ <= e.last;
        bool present = obj->parent() == this;
        if (obj->parent() && !present) continue;  // code moved it elsewhere: it is no longer the timeline's
        if (wanted && !present) {
            // Stack it below the first present timeline child that comes later on the timeline.
            int index = -1;
            for (auto& other : timeline_) {
                if (other.depth <= e.depth) continue;
                if (other.object->parent() == this) {
                    int oi = getChildIndex(other.object);
                    if (index < 0 || oi < index) index = oi;
                }
            }
            if (index < 0) {
                // Above the timeline children below it, under anything code added.
                index = 0;
                for (auto& other : timeline_) {
                    if (other.depth >= e.depth) continue;
                    if (other.object->parent() == this)
                        index = std::max(index, getChildIndex(other.object) + 1);
                }
            }
            addChildAt(timelineOwned_[i], index);
        } else if (!wanted && present) {
            removeChild(obj);
        }
    }
}

void Clip::runAction(int frame) {
    auto it = actions_.find(frame);
    if (it == actions_.end()) return;
    FrameAction fn = it->second;  // the action may replace itself
    fn();
}

void Clip::enterFrame(int frame, bool runIt) {
    currentFrame_ = frame;
    // Only what the frame shows matters for drawing: children coming and going redraw by themselves, so a
    // clip playing through frames that look alike costs no drawing.
    syncTimelineChildren();
    if (runIt) {
        firstActionRun_ = true;
        recount();
        pendingAction_ = 0;
        runAction(frame);
    }
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    recount();
    frame = std::clamp(frame, 1, totalFrames_);
    if (frame != currentFrame_ || !firstActionRun_) enterFrame(frame, true);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    recount();
    frame = std::clamp(frame, 1, totalFrames_);
    if (frame != currentFrame_ || !firstActionRun_) enterFrame(frame, true);
}

void Clip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    if (f > 0) gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    if (f > 0) gotoAndPlay(f);
}

void Clip::nextFrame() { gotoAndStop(std::min(currentFrame_ + 1, totalFrames_)); }
void Clip::prevFrame() { gotoAndStop(std::max(currentFrame_ - 1, 1)); }

bool Clip::advanceFrame() {
    if (!firstActionRun_) {
        // A fresh clip enters its first frame now: its action runs, it does not move on yet.
        pendingAction_ = currentFrame_;
        firstActionRun_ = true;
        recount();
        return true;
    }
    if (!playing_ || totalFrames_ <= 1) return false;
    int next = currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1;
    enterFrame(next, false);
    pendingAction_ = next;
    return true;
}

void Clip::runEnteredFrameAction() {
    int f = pendingAction_;
    pendingAction_ = 0;
    // A goto in between has run its own frame's action already.
    if (f != 0 && f == currentFrame_) runAction(f);
}

}  // namespace rt
