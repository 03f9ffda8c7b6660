#include "view/viewComponents/FlvPlayback.h"

#include <map>

namespace zz {

namespace {

class SilentFlvPlayback : public FlvPlayback {
public:
    SilentFlvPlayback() : view_(std::make_shared<rt::Container>()) { view_->setName("flvPlayback"); }

    rt::ContainerPtr view() override { return view_; }
    void setSize(double, double) override {}
    void setVolume(double) override {}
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

}  // namespace

std::unique_ptr<FlvPlayback> makeSilentFlvPlayback() { return std::make_unique<SilentFlvPlayback>(); }

}  // namespace zz
