#pragma once
// What the game frame fixtures share: the model the frame reads on the headless runtime, without the view root
// (the facade, the main view and the wording, configuration and tracking proxies), a layer for the frame on the
// stage, the road into a play and the pointer on a shown object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/ConfigurationProxy.h"
#include "model/TrackingProxy.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "support/HeadlessRun.h"

namespace zztest {

class GameFrameTest : public ::testing::Test {
protected:
    void buildModel() {
        auto& runtime = run.runtime();
        facade = std::make_unique<zz::ApplicationFacade>(runtime);
        root = std::make_shared<zz::ZiboZabo>(*facade, runtime);
        facade->makeProxy<zz::WordingProxy>();
        facade->makeProxy<zz::ConfigurationProxy>(*root);
        facade->makeProxy<zz::TrackingProxy>();
    }
    // The frame's own layer on the stage, and a new layer on it above the ones made before.
    void buildGameLayer() {
        gameLayer = std::make_shared<rt::Container>();
        run.stage().addChild(gameLayer);
    }
    rt::ContainerPtr layer() { return gameLayer->add(std::make_shared<rt::Container>()); }

    void TearDown() override {
        facade.reset();
        root.reset();
    }

    zz::ConfigurationProxy& config() {
        return *facade->retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    }
    void send(const std::string& name, rt::Body body = {}) { facade->sendNotification(name, std::move(body)); }

    // The road into a play up to its first step, as the level layer, the view root and the video player
    // lead into it.
    void startPlay(zz::GameSettings& settings) {
        send(zz::ApplicationFacade::HIDE_GAMES_CMD);
        send(zz::ApplicationFacade::START_GAME_CMD, &settings);
        send(zz::ApplicationFacade::SHOW_GAME_INTRO_CMD, &settings);
        send(zz::ApplicationFacade::HIDE_GAME_HELP_CMD, &settings);
    }

    // Notifications are read from the mark on.
    void mark() { marked = run.log().lines().size(); }

    // Stage point at the middle of a shown object.
    rt::Point middleOf(const rt::DisplayObject& o) {
        auto b = o.getBounds(&run.stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const rt::DisplayObject& o) {
        auto p = middleOf(o);
        run.tap(p.x, p.y);
    }

    testsupport::HeadlessRun run;
    std::unique_ptr<zz::ApplicationFacade> facade;
    std::shared_ptr<zz::ZiboZabo> root;
    rt::ContainerPtr gameLayer;
    std::size_t marked = 0;
};

}  // namespace zztest
