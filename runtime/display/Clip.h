#pragma once
#include "runtime/animation/Tweenable.h"
#include "runtime/display/Container.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rt {

// A container with a timeline: frames count from 1; labels name frames; a frame may carry one action, run
// when the clip enters that frame. Timeline children are one persistent object each, present in the child
// list only on their frame range, so whatever code does to them survives the frames.
class Clip : public Container, public FramePlayable {
public:
    using FrameAction = std::function<void()>;

    explicit Clip(int totalFrames = 1);

    int currentFrame() const override { return currentFrame_; }
    int totalFrames() const override { return totalFrames_; }
    void setTotalFrames(int n);
    bool isPlaying() const { return playing_; }
    // Whether the next advanceFrame() does anything: a first frame still to enter, or a playing timeline.
    bool advances() const { return !firstActionRun_ || (playing_ && totalFrames_ > 1); }
    Clip* asClip() override { return this; }

    void addLabel(const std::string& label, int frame);
    // -1 when there is no such label.
    int frameOfLabel(const std::string& label) const;
    // The label of the current frame or of the nearest labelled frame before it; empty when none.
    std::string currentLabel() const;
    // The label placed exactly on the current frame, or empty.
    std::string currentFrameLabel() const;
    const std::map<std::string, int>& labels() const { return labels_; }

    // Sets (or with an empty function removes) the action of a frame.
    void addFrameScript(int frame, FrameAction action);

    // Present on frames first..last (inclusive), stacked in the order such children were added.
    void addTimelineChild(DisplayObjectPtr child, int firstFrame, int lastFrame);

    void play() {
        playing_ = true;
        recount();
    }
    void stop() {
        playing_ = false;
        recount();
    }
    void gotoAndStop(int frame) override;
    void gotoAndPlay(int frame);
    // Unknown labels leave the clip where it is.
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // One app frame: a playing clip moves on one frame (after the last: back to 1). Returns whether a new
    // frame was entered; its action is run by runEnteredFrameAction().
    bool advanceFrame();
    void runEnteredFrameAction();

private:
    struct TimelineChild {
        DisplayObject* object;  // held by timelineOwned_ at the same index
        int first, last, depth;
    };
    void enterFrame(int frame, bool runAction);
    void syncTimelineChildren();
    void runAction(int frame);
    // Brings the subtree counts of advancing clips up to date after advances() may have changed.
    void recount() {
        if (advances() != counted_) {
            counted_ = !counted_;
            addSubtreeCounts(counted_ ? 1 : -1, 0);
        }
    }

    int totalFrames_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool firstActionRun_ = false;
    bool counted_ = false;  // whether advancingClips() counts this clip
    int pendingAction_ = 0;
    std::map<std::string, int> labels_;
    std::map<int, FrameAction> actions_;
    std::vector<TimelineChild> timeline_;
    std::vector<std::shared_ptr<DisplayObject>> timelineOwned_;
    int nextDepth_ = 0;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace rt
