// Drawing the settings screen and the certificate at 1363 x 768 on one core: the main page, the
// language page while it is dragged (every frame drawn anew), the Arabic imprint, and the gold
// certificate; and what saving the certificate as a picture costs the click.
#include <benchmark/benchmark.h>

#include <functional>

#include "AppEntry.h"
#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HostOptions.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "view/CertificateMediator.h"
#include "view/MainMediator.h"
#include "view/SettingsMediator.h"

namespace {

using F = zz::ApplicationFacade;
using Page = zz::SettingsMediator::Page;

struct App {
    App() : run(options()) {
        run.startApp();
        run.advance(1100);
        facade().sendNotification(F::SHOW_WELCOME_SCREEN_CMD);
    }
    static rt::HostOptions options() {
        rt::HostOptions o;
        o.assetsUrl = "file:///nonexistent-zibozabo-assets/";
        return o;
    }
    rt::Facade& facade() { return *run.app()->facade(); }
    zz::SettingsMediator& settings() { return *facade().retrieveMediator<zz::SettingsMediator>(zz::SettingsMediator::NAME); }
    zz::ConfigurationProxy& config() { return *facade().retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME); }
    void tapOn(const rt::DisplayObject& o) {
        auto r = o.getBounds(&run.stage());
        run.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    testsupport::HeadlessRun run;
};

void BM_DrawSettingsMainPage(benchmark::State& state) {
    App app;
    app.facade().sendNotification(F::SHOW_SETTINGS_MENU_CMD);
    app.run.advanceFrames(1);
    for (auto _ : state) app.run.renderer().renderAlways();
}
BENCHMARK(BM_DrawSettingsMainPage)->Unit(benchmark::kMillisecond);

// The pane moves a little every frame, as under a dragging finger.
void BM_DrawLanguagePageWhileDragged(benchmark::State& state) {
    App app;
    app.facade().sendNotification(F::SHOW_SETTINGS_MENU_CMD);
    app.tapOn(app.settings().mainButton(Page::Language));
    auto& pane = app.settings().pane(Page::Language);
    int n = 0;
    for (auto _ : state) {
        pane.setVerticalScrollPosition((++n * 7) % int(pane.maxVerticalScrollPosition()));
        app.run.renderer().renderAlways();
    }
}
BENCHMARK(BM_DrawLanguagePageWhileDragged)->Unit(benchmark::kMillisecond);

void BM_DrawArabicImprint(benchmark::State& state) {
    App app;
    app.config().changeLanguage(*app.config().getLanguageSettingsById("ar"));
    app.facade().sendNotification(F::SHOW_SETTINGS_MENU_CMD);
    app.tapOn(app.settings().mainButton(Page::Imprint));
    for (auto _ : state) app.run.renderer().renderAlways();
}
BENCHMARK(BM_DrawArabicImprint)->Unit(benchmark::kMillisecond);

zz::CertificateMediator& goldCertificate(App& app) {
    for (auto* game : app.config().arrayGameSettings()) {
        if (!game->gameEnabled) continue;
        game->blocked = false;
        for (int& step : game->stepsColorArray) step = zz::GameSettings::LIGHT_GREEN;
    }
    // The child comes from the world: the title screen above the certificate has gone.
    app.facade().retrieveMediator<zz::MainMediator>(zz::MainMediator::NAME)->layerContainer("_welcomeContainer")->setVisible(false);
    return *app.facade().retrieveMediator<zz::CertificateMediator>(zz::CertificateMediator::NAME);
}

void BM_DrawGoldCertificate(benchmark::State& state) {
    App app;
    auto& cert = goldCertificate(app);
    app.facade().sendNotification(F::SHOW_CERTIFICATE_CMD);
    (void)cert;
    for (auto _ : state) app.run.renderer().renderAlways();
}
BENCHMARK(BM_DrawGoldCertificate)->Unit(benchmark::kMillisecond);

// The picture the save hands to the photo library: 1363 x 1020, drawn once per click.
void BM_DrawCertificatePicture(benchmark::State& state) {
    App app;
    auto& cert = goldCertificate(app);
    app.facade().sendNotification(F::SHOW_CERTIFICATE_CMD);
    for (auto _ : state) {
        rt::BitmapData picture(1363, 1020, true, 0xFFFFFFFF);
        picture.draw(cert.certificate(), rt::Matrix::translation(0, 126));
        benchmark::DoNotOptimize(picture.getPixel32(1, 1));
    }
}
BENCHMARK(BM_DrawCertificatePicture)->Unit(benchmark::kMillisecond);

}  // namespace
