#pragma once
// The school and toothbrush games in the game frame on the headless runtime: the model, the step bar, the
// backdrop, both games and the in-game buttons, registered in the view root's order on a layer of the stage,
// with a speech player the test answers itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/ConfigurationProxy.h"
#include "model/TrackingProxy.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "runtime/host/Log.h"
#include "GameFrameTest.h"
#include "SentNotifications.h"
#include "support/HeadlessRun.h"
#include "view/FeedbackBarMediator.h"
#include "view/games/GameBackgroundMediator.h"
#include "view/games/GameSchoolMediator.h"
#include "view/games/GameToothbrushMediator.h"
#include "view/IngameButtonsMediator.h"

namespace zztest {

inline bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Keeps every speech request for the test to answer.
class HeldSpeech : public rt::Mediator {
public:
    explicit HeldSpeech(rt::Facade& facade) : rt::Mediator(facade, "HeldSpeech") {}
    std::vector<std::string> listNotificationInterests() const override {
        return {zz::ApplicationFacade::PLAY_SPEECH_CMD};
    }
    void handleNotification(const rt::Notification& n) override { requests.push_back(n.body().text()); }
    std::vector<std::string> requests;
};

class MorningGames : public GameFrameTest {
protected:
    void SetUp() override {
        buildModel();
        // A fixed sequence of random numbers keeps every play the same.
        config().setRandomSource([this] {
            seed_ = (seed_ * 1103515245u + 12345u) & 0x7fffffffu;
            return static_cast<double>(seed_) / 2147483648.0;
        });
        buildGameLayer();
        auto backdropLayer = layer();
        auto schoolLayer = layer(), toothbrushLayer = layer();
        auto barLayer = layer(), buttonsLayer = layer();
        bar = &facade->makeMediator<zz::FeedbackBarMediator>(barLayer);
        facade->makeMediator<zz::GameBackgroundMediator>(backdropLayer);
        school = &facade->makeMediator<zz::GameSchoolMediator>(schoolLayer);
        toothbrush = &facade->makeMediator<zz::GameToothbrushMediator>(toothbrushLayer);
        buttons = &facade->makeMediator<zz::IngameButtonsMediator>(buttonsLayer);
        speech = &facade->makeMediator<HeldSpeech>();
        run.advance(0);
    }

    // The speech player reports the latest request played to its end.
    void speechDone(const std::string& id) {
        ASSERT_FALSE(speech->requests.empty());
        ASSERT_EQ(speech->requests.back(), id);
        send(zz::ApplicationFacade::SPEECH_PLAYING_COMPLETED_INF, id);
    }

    // Notifications sent from now on: "NAME" or "NAME body=..." with bodies.
    void mark() { marked = run.log().lines().size(); }
    std::vector<std::string> sent(bool withBody = false) { return notificationsSince(run.log().lines(), marked, withBody); }
    int count(const std::string& line, bool withBody = true) {
        auto all = sent(withBody);
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }
    static std::string sound(const std::string& id, int alternatives = 0, bool loop = false, bool multiply = false) {
        return "PLAY_SOUND_CMD body=" + id + " loop=" + (loop ? "true" : "false") +
               " random=" + std::to_string(alternatives) + " multiply=" + (multiply ? "true" : "false");
    }
    std::vector<std::string> grades(const zz::GameSettings& s) {
        std::vector<std::string> out;
        for (int g : s.stepsColorArrayTemp) out.push_back(std::to_string(g));
        return out;
    }

    // Stage point of a display object's origin (the middle of its bounds is middleOf).
    rt::Point originOf(const rt::DisplayObject& o) { return o.localToGlobal(0, 0); }
    // The child drags what lies at `from` to `to` in a quarter of a second and lets go, then waits until
    // every flight has landed.
    void dragTo(rt::Point from, rt::Point to) {
        run.drag(from.x, from.y, to.x, to.y, 250);
        run.advance(400);
    }

    // Lets the app run frame by frame until the condition holds (at most `ms`).
    template <class Condition>
    bool advanceUntil(Condition condition, double ms) {
        const double end = run.nowMs() + ms;
        while (!condition()) {
            if (run.nowMs() >= end) return false;
            run.advanceFrames(1);
        }
        return true;
    }

    void shot(const std::string& name) {
        auto dir = std::filesystem::path(ZZ_BUILD_DIR) / "screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(run.screenshot(dir / (name + ".png")));
    }

    zz::FeedbackBarMediator* bar = nullptr;
    zz::GameSchoolMediator* school = nullptr;
    zz::GameToothbrushMediator* toothbrush = nullptr;
    zz::IngameButtonsMediator* buttons = nullptr;
    HeldSpeech* speech = nullptr;

private:
    unsigned seed_ = 20270101u;
};

}  // namespace zztest
