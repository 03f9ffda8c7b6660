#pragma once
// The whole app on the headless runtime, with handles on the view root and its model.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppEntry.h"
#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "runtime/host/HostOptions.h"
#include "runtime/host/Log.h"
#include "runtime/mvc/Facade.h"
#include "SentNotifications.h"
#include "support/HeadlessRun.h"
#include "runtime/display/Stage.h"
#include "view/MainMediator.h"
#include "view/WelcomeMediator.h"

namespace zztest {

struct ViewRootApp {
    explicit ViewRootApp(rt::HostOptions options = {}, const std::function<void(testsupport::HeadlessRun&)>& before = {})
        : run(withServer(options)) {
        if (before) before(run);
        run.startApp();
    }

    // Without an asset server of its own a run asks one that is not there, and hears so at once.
    static rt::HostOptions withServer(rt::HostOptions options) {
        if (options.assetsUrl.empty()) options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
        return options;
    }

    rt::Facade& facade() { return *run.app()->facade(); }
    zz::MainMediator& root() { return *facade().retrieveMediator<zz::MainMediator>(zz::MainMediator::NAME); }
    zz::ConfigurationProxy& config() {
        return *facade().retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    }
    void send(const std::string& name, rt::Body body = {}) { facade().sendNotification(name, std::move(body)); }

    // Past the title screen into the world, as a child comes: Play, then the world's entrance.
    void enterWorldThroughPlay() {
        run.advance(1100);
        config().videoStreamingInfoDone = true;
        send(zz::ApplicationFacade::SHOW_WELCOME_SCREEN_CMD);
        run.advance(100);
        auto& welcome = *facade().retrieveMediator<zz::WelcomeMediator>(zz::WelcomeMediator::NAME);
        auto b = welcome.btnPlay().getBounds(&run.stage());
        run.tap(b.x + b.width / 2, b.y + b.height / 2);
        run.advance(4000);
    }

    // Notifications sent from now on, by name (body cut off).
    void mark() { marked = run.log().lines().size(); }
    std::vector<std::string> sentSinceMark(bool withBody = false) const {
        return notificationsSince(const_cast<testsupport::HeadlessRun&>(run).log().lines(), marked, withBody);
    }

    testsupport::HeadlessRun run;
    std::size_t marked = 0;
};

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace zztest
