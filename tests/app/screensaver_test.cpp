// The trade-fair screensaver: shown after a minute without a touch over every screen, its video on
// channel 1, repeated while shown, unloaded when hidden; never shown in the shipped build.
#include "ViewRootFixture.h"
#include "runtime/display/Stage.h"
#include "view/ScreensaverMediator.h"

namespace {

using zztest::ViewRootApp;
using F = zz::ApplicationFacade;

// Records what the screensaver asks of the FLV component and ends the video on request.
class RecordingFlvPlayback : public zz::FlvPlayback {
public:
    explicit RecordingFlvPlayback(std::vector<std::string>& calls) : calls_(calls) {}
    rt::ContainerPtr view() override { return view_; }
    void setSize(double w, double h) override { calls_.push_back("size " + std::to_string(int(w)) + "x" + std::to_string(int(h))); }
    void setVolume(double v) override { calls_.push_back("volume " + std::to_string(int(v))); }
    void setActiveChannel(int i) override { active_ = i; calls_.push_back("active " + std::to_string(i)); }
    void setVisibleChannel(int i) override { calls_.push_back("visible " + std::to_string(i)); }
    void load(const std::string& path) override { sources_[active_] = path; calls_.push_back("load " + path); }
    bool hasVideo() const override { return sources_.count(active_) != 0; }
    void play() override { calls_.push_back("play"); }
    void stop() override { calls_.push_back("stop"); }
    void seek(double s) override { calls_.push_back("seek " + std::to_string(int(s))); }
    void closeChannel(int i) override {
        sources_.erase(i);
        if (i == active_) active_ = 0;
        calls_.push_back("close " + std::to_string(i));
    }
    void setCompleteListener(std::function<void()> l) override { listener_ = std::move(l); }
    // The video reaches its end: its one hearer, if any, hears it.
    void finish() {
        if (auto l = listener_) l();
    }
    bool listening() const { return static_cast<bool>(listener_); }

private:
    std::vector<std::string>& calls_;
    rt::ContainerPtr view_ = std::make_shared<rt::Container>();
    int active_ = 0;
    std::map<int, std::string> sources_;
    std::function<void()> listener_;
};

TEST(Screensaver, ShowsPlaysRepeatsAndUnloadsItsVideo) {
    ViewRootApp app;
    app.run.advance(1100);
    std::vector<std::string> calls;
    auto player = std::make_unique<RecordingFlvPlayback>(calls);
    auto* fake = player.get();
    auto layer = std::make_shared<rt::Container>();
    zz::ScreensaverMediator saver(app.facade(), layer, std::move(player));
    EXPECT_EQ(calls, (std::vector<std::string>{"size 1363x768", "volume 0"}));
    // The black backdrop covers the whole art area with room to spare.
    auto r = saver.backdrop().getBounds(layer.get());
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, -131);
    EXPECT_EQ(r.width, 1363);
    EXPECT_EQ(r.height, 1030);

    // A hide with nothing shown changes nothing.
    calls.clear();
    saver.handleNotification(rt::Notification(F::HIDE_SCREENSAVER));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(layer->visible());

    saver.handleNotification(rt::Notification(F::SHOW_SCREENSAVER));
    EXPECT_TRUE(layer->visible());
    EXPECT_EQ(calls, (std::vector<std::string>{"active 1", "visible 1", "load files/screensaver/screensaver.flv", "play"}));
    // At its end it plays again, still loaded; a second show keeps one hearer.
    calls.clear();
    fake->finish();
    saver.handleNotification(rt::Notification(F::SHOW_SCREENSAVER));
    fake->finish();
    EXPECT_EQ(calls, (std::vector<std::string>{"play", "play", "play"}));

    calls.clear();
    saver.handleNotification(rt::Notification(F::HIDE_SCREENSAVER));
    EXPECT_FALSE(layer->visible());
    EXPECT_FALSE(fake->listening());
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "seek 0", "close 1"}));
    EXPECT_FALSE(fake->hasVideo());
    // The next showing loads the video anew.
    calls.clear();
    saver.handleNotification(rt::Notification(F::SHOW_SCREENSAVER));
    EXPECT_EQ(calls, (std::vector<std::string>{"active 1", "visible 1", "load files/screensaver/screensaver.flv", "play"}));
}

TEST(Screensaver, TheTradeFairBuildShowsItAfterAMinuteAndAPressWakesTheApp) {
    for (bool tradeFair : {true, false}) {
        SCOPED_TRACE(tradeFair);
        ViewRootApp app;
        app.config().IS_TRADE_FAIR_VERSION = tradeFair;
        app.run.advance(1100);
        auto& saver = *app.facade().retrieveMediator<zz::ScreensaverMediator>(zz::ScreensaverMediator::NAME);
        app.run.tap(300, 300);
        app.run.advance(59000);
        EXPECT_FALSE(saver.container().visible());
        app.run.advance(1100);
        EXPECT_EQ(saver.container().visible(), tradeFair);
        EXPECT_EQ(saver.player().hasVideo(), tradeFair);
        // It covers the stage: the waking press lands on it.
        if (tradeFair) EXPECT_TRUE(saver.container().contains(app.run.stage().hitTarget(682, 384)));
        if (tradeFair) {
            // For looking at: build/screens/screensaver.png, three seconds into the video.
            app.run.advance(3000);
            const auto file = std::filesystem::path(ZZ_BUILD_DIR) / "screens" / "screensaver.png";
            std::filesystem::create_directories(file.parent_path());
            EXPECT_TRUE(app.run.screenshot(file));
            // The 8 s video plays on from its beginning at each end.
            app.run.advance(14000);
            auto video = app.run.log().linesOf("video");
            EXPECT_EQ(std::count_if(video.begin(), video.end(),
                                    [](const std::string& l) { return l.find("ended at") != std::string::npos; }),
                      2);
        }
        app.run.tap(682, 384);
        EXPECT_FALSE(saver.container().visible());
        EXPECT_FALSE(saver.player().hasVideo());
    }
}

}  // namespace
