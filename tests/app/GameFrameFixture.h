#pragma once
// The game frame on the headless runtime: the model, the step bar, the backdrop, a small game built on the
// shared life cycle, and the in-game buttons, registered in the view root's order on a layer of the stage.
#include <gtest/gtest.h>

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
#include "view/games/GameMediator.h"
#include "view/IngameButtonsMediator.h"

namespace zztest {

// A game of `steps` steps on the shared life cycle: each step is solved by the test.
class LessonGame : public zz::GameMediator {
public:
    LessonGame(rt::Facade& facade, std::string name, rt::ContainerPtr container, zz::GameSettings& settings)
        : zz::GameMediator(facade, std::move(name), std::move(container), settings, "lesson") {
        addIdleAnimation("AssetTestSample", 600, 600);
        addRewardIdleAnimation("AssetTestSample", 300, 300);
    }

    // The child solves the step, at the first try or not.
    void solve() {
        sendNotification(zz::ApplicationFacade::HIDE_GAME_CHEAT_BUTTON_CMD);
        gradeStep(_try == 1 ? zz::GameSettings::LIGHT_GREEN : zz::GameSettings::LIGHT_YELLOW);
        if (_step < _gameSettings.steps()) {
            praise(_try == 1);
        } else {
            sendNotification(zz::ApplicationFacade::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD);
            showRewardHelpAnimation();
        }
    }
    void wrong() {
        ++_try;
        sendNotification(zz::ApplicationFacade::SHOW_GAME_CHEAT_BUTTON_CMD);
    }
    void rewardGesture() {
        clearRewardHelpIdleTimer();
        sendNotification(zz::ApplicationFacade::HIDE_INGAME_BUTTONS_CMD);
        finishGame();
    }

    std::vector<int> stepsStarted;
    int hintsShown = 0, hintsHidden = 0, cleaned = 0;
    int ticks = 0;  // a game timer of each step

protected:
    void startGame() override {
        _gameStarted = true;
        startStepSounds();
        _try = 1;
        stepsStarted.push_back(_step);
        highlightStep();
        container().setVisible(true);
        after(3000, [this] { ++ticks; });
        if (_step == 1) armIdleHints(2000);
    }
    void showGameCheat() override { ++hintsShown; }
    void hideGameCheat() override { ++hintsHidden; }
    void cleanGame() override { ++cleaned; }
};

// Answers every speech request at once, as the speech player does while a help video runs.
class InstantSpeech : public rt::Mediator {
public:
    explicit InstantSpeech(rt::Facade& facade) : rt::Mediator(facade, "InstantSpeech") {}
    std::vector<std::string> listNotificationInterests() const override {
        return {zz::ApplicationFacade::PLAY_SPEECH_CMD};
    }
    void handleNotification(const rt::Notification& n) override {
        sendNotification(zz::ApplicationFacade::SPEECH_PLAYING_COMPLETED_INF, n.body().text());
    }
};

class GameFrame : public GameFrameTest {
protected:
    void SetUp() override { build(); }

    void build(bool directStart = false) {
        buildModel();
        config().LEVEL_TESTING_VERSION = directStart;
        lessonSettings.id = "lesson";
        lessonSettings.helpVideoName = "Level9.mp4";
        longSettings.id = "longlesson";
        twinSettings.id = "lesson";
        buildGameLayer();
        auto backdropLayer = layer();
        auto lessonLayer = layer(), longLayer = layer();
        auto barLayer = layer(), buttonsLayer = layer();
        bar = &facade->makeMediator<zz::FeedbackBarMediator>(barLayer);
        backdrop = &facade->makeMediator<zz::GameBackgroundMediator>(backdropLayer);
        game = &facade->makeMediator<LessonGame>("LessonGame", lessonLayer, lessonSettings);
        longGame = &facade->makeMediator<LessonGame>("LongLessonGame", longLayer, longSettings);
        buttons = &facade->makeMediator<zz::IngameButtonsMediator>(buttonsLayer);
        run.advance(0);
    }

    // Notifications sent from the mark on: "NAME" or "NAME body=..." with bodies.
    std::vector<std::string> sent(bool withBody = false) {
        return notificationsSince(run.log().lines(), marked, withBody, /*withTracking=*/true);
    }
    int count(const std::string& name) {
        int n = 0;
        for (auto& s : sent()) n += s == name;
        return n;
    }

    zz::GameSettings lessonSettings{3};
    zz::GameSettings longSettings{5};
    zz::GameSettings twinSettings{3};
    zz::FeedbackBarMediator* bar = nullptr;
    zz::GameBackgroundMediator* backdrop = nullptr;
    LessonGame* game = nullptr;
    LessonGame* longGame = nullptr;
    zz::IngameButtonsMediator* buttons = nullptr;
};

}  // namespace zztest
