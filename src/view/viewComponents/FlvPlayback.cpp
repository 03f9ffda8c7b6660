/*
 * Gives the app one playback interface with two implementations behind it: one forwards to the
 * runtime's player, the other only remembers which path each channel was given. makeFlvPlayback
 * chooses between them, so callers need not know which they hold.
 */
#include "view/viewComponents/FlvPlayback.h"

#include <map>

#include "runtime/Runtime.h"
#include "runtime/video/FlvPlayback.h"

namespace zz {

namespace {

class SilentFlvPlayback : public FlvPlayback {
public:
    SilentFlvPlayback() : view_(std::make_shared<rt::Container>()) { view_->setName("flvPlayback"); }

    rt::ContainerPtr view() override { return view_; }
    void setSize(double, double) override {}
    void setVolume(double) override {}
    // Later load and hasVideo calls work on this channel, so it has to be chosen before them.
    void setActiveChannel(int index) override { active_ = index; }
    void setVisibleChannel(int) override {}
    void load(const std::string& path) override { sources_[active_] = path; }
    bool hasVideo() const override {
        auto found = sources_.find(active_);
        return found != sources_.end() && !found->second.empty();
    }
    void play() override {}
    void stop() override {}
    void seek(double) override {}
    // Closing the active channel makes 0 active again; closing another leaves the active one
    // alone.
    void closeChannel(int index) override {
        sources_.erase(index);
        if (index == active_) active_ = 0;
    }
    void setCompleteListener(std::function<void()>) override {}

private:
    rt::ContainerPtr view_;
    int active_ = 0;
    std::map<int, std::string> sources_;
};

// The runtime's component, seen through the calls the app makes of it.
class RuntimeFlvPlayback : public FlvPlayback {
public:
    RuntimeFlvPlayback(rt::VideoService& video, rt::FrameClock& clock, double width, double height)
        : player_(std::make_shared<rt::FlvPlayback>(video, clock, width, height)) {
        player_->setName("flvPlayback");
        player_->setAutoPlay(false);
    }
    // The listener captures this, and the player is shared with whoever took view(), so it may
    // outlive this object; the listener must be removed first.
    ~RuntimeFlvPlayback() override { setCompleteListener({}); }

    rt::ContainerPtr view() override { return player_; }
    void setSize(double, double) override {}  // the component keeps the size it was made with
    void setVolume(double volume) override { player_->setVolume(volume); }
    void setActiveChannel(int index) override { player_->setActiveVideoPlayerIndex(index); }
    void setVisibleChannel(int index) override { player_->setVisibleVideoPlayerIndex(index); }
    // A newly loaded video has not ended, so the next play does not seek back first.
    void load(const std::string& path) override {
        ended_ = false;
        player_->setSource(path);
    }
    bool hasVideo() const override { return !player_->source().empty(); }
    // After its end a video plays again from its beginning.
    void play() override {
        if (ended_) player_->seek(0);
        ended_ = false;
        player_->play();
    }
    void stop() override { player_->stop(); }
    void seek(double seconds) override { player_->seek(seconds); }
    void closeChannel(int index) override { player_->closeVideoPlayer(index); }
    // Replaces the earlier listener, so one at most is registered. The rewind in play depends on a
    // listener being set, because ended_ becomes true only in this handler.
    void setCompleteListener(std::function<void()> listener) override {
        if (completeListener_) player_->removeEventListener(completeListener_);
        completeListener_ = 0;
        if (!listener) return;
        completeListener_ = player_->addEventListener(rt::FlvPlayback::COMPLETE, [this, listener = std::move(listener)](rt::Event&) {
            // Set before the listener runs, so a listener that calls play at once starts the video
            // again from its beginning.
            ended_ = true;
            listener();
        });
    }

private:
    std::shared_ptr<rt::FlvPlayback> player_;
    rt::ListenerId completeListener_ = 0;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<FlvPlayback> makeSilentFlvPlayback() { return std::make_unique<SilentFlvPlayback>(); }

// The real player needs both the video service and the frame clock; if either is absent, the
// silent one is returned.
std::unique_ptr<FlvPlayback> makeFlvPlayback(rt::Runtime& runtime, double width, double height) {
    if (runtime.video && runtime.clock)
        return std::make_unique<RuntimeFlvPlayback>(*runtime.video, *runtime.clock, width, height);
    return makeSilentFlvPlayback();
}

}  // namespace zz
