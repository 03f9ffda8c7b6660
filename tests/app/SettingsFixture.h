#pragma once
// The whole app past its set-up, with handles on the settings screen and taps on its objects.
#include <filesystem>
#include <string>

#include "ViewRootFixture.h"
#include "model/WordingProxy.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Files.h"
#include "view/SettingsMediator.h"

namespace zztest {

struct SettingsApp : ViewRootApp {
    // Past the set-up; the run has no asset server, so the download screen's Internet notice is up
    // until the title screen is shown, from which the parents come.
    explicit SettingsApp(rt::HostOptions options = {}) : ViewRootApp(options) {
        run.advance(1100);
        send(zz::ApplicationFacade::SHOW_WELCOME_SCREEN_CMD);
    }

    zz::SettingsMediator& settings() {
        return *facade().retrieveMediator<zz::SettingsMediator>(zz::SettingsMediator::NAME);
    }
    zz::WordingProxy& wording() { return *facade().retrieveProxy<zz::WordingProxy>(zz::WordingProxy::NAME); }
    void openSettings() { send(zz::ApplicationFacade::SHOW_SETTINGS_MENU_CMD); }

    // The centre of a display object's visible part, in stage pixels.
    rt::Point centreOf(const rt::DisplayObject& o) {
        auto r = o.getBounds(&run.stage());
        double top = std::max(r.y, 0.0), bottom = std::min(r.y + r.height, double(run.stage().stageHeight()));
        return {r.x + r.width / 2, (top + bottom) / 2};
    }
    void tapOn(const rt::DisplayObject& o) {
        auto at = centreOf(o);
        run.tap(at.x, at.y);
    }
    // Scrolls the open page's pane so that the object shows, then taps the middle of what shows of it.
    void tapInPane(zz::SettingsMediator::Page page, const rt::DisplayObject& o) {
        auto& pane = settings().pane(page);
        auto* content = pane.source().get();
        pane.setVerticalScrollPosition(o.getBounds(content).y);
        auto r = o.getBounds(&run.stage());
        auto p = pane.getBounds(&run.stage());
        double top = std::max(r.y, p.y), bottom = std::min(r.y + r.height, p.y + pane.verticalPageSize() * (p.height / pane.height()));
        run.tap(r.x + r.width / 2, (top + bottom) / 2);
    }
    void openPage(zz::SettingsMediator::Page page) { tapOn(settings().mainButton(page)); }
    void back() { tapOn(settings().backButton()); }

    // A language's asset folder with the given sub-folders, as a finished download leaves it.
    void putAssets(const std::string& language, std::initializer_list<const char*> folders) {
        for (const char* f : folders)
            std::filesystem::create_directories(run.deviceFolder() / "assets" / ("assets_" + language) / f);
    }

    // build/screens/NAME.png
    void picture(const std::string& name) {
        const auto file = std::filesystem::path(ZZ_BUILD_DIR) / "screens" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(run.screenshot(file));
    }
};

}  // namespace zztest
