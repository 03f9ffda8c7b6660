// The view root's share of the budgets: start to the title screen with speech on the device (the
// 1000 ms set-up plus the rest), the cost of the set-up frame itself, and drawing the screens it
// owns (the alert box over the background, the game circle half open) at 1363 x 768.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AppEntry.h"
#include "ApplicationFacade.h"
#include "model/modelComponents/AlertBoxContentObject.h"
#include "runtime/host/HostOptions.h"
#include "runtime/host/Log.h"
#include "runtime/io/Files.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "support/LocalAssetPack.h"
#include "support/TempFolder.h"

namespace {

using F = zz::ApplicationFacade;

// A device folder that already holds this language's speech at the server's asset version.
std::unique_ptr<testsupport::HeadlessRun> preparedRun(const testsupport::TempFolder& dir) {
    const auto& pack = testsupport::localAssetPack();
    auto info = rt::io::readFile(pack.assets / "downloadinfo_v3.xml").value_or("");
    auto from = info.find("<version>") + 9;
    std::string version = info.substr(from, info.find("</version>") - from);
    auto device = dir.path() / "device";
    rt::io::writeFileAtomically(device / "data.xml", "<data><assetsversion>" + version + "</assetsversion></data>");
    rt::io::writeFileAtomically(device / "assets/assets_en/speech/welcome.mp3", "x");
    rt::HostOptions options;
    options.deviceFolder = device.string();
    options.assetsUrl = pack.baseUrl;
    return std::make_unique<testsupport::HeadlessRun>(options);
}

bool titleShown(testsupport::HeadlessRun& run) {
    for (const auto& line : run.log().linesOf("notify"))
        if (line == F::SHOW_WELCOME_SCREEN_CMD) return true;
    return false;
}

void BM_StartToTitleScreen(benchmark::State& state) {
    double appMs = 0, realMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::TempFolder dir;
        auto run = preparedRun(dir);
        state.ResumeTiming();
        auto begin = std::chrono::steady_clock::now();
        run->startApp();
        while (!titleShown(*run) && run->nowMs() < 5000) run->advanceFrames(1);
        realMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        appMs += run->nowMs();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    // App time at which the title screen is asked for, and the machine time spent getting there.
    state.counters["title_app_ms"] = appMs / state.iterations();
    state.counters["title_cpu_ms"] = realMs / state.iterations();
}
BENCHMARK(BM_StartToTitleScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DeferredSetupFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::TempFolder dir;
        auto run = preparedRun(dir);
        run->startApp();
        run->advance(990);
        state.ResumeTiming();
        run->advance(10);  // the frame at 1000 ms: layer tree, settings file, 24 screens, layout
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeferredSetupFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void drawFrames(benchmark::State& state, const std::function<void(testsupport::HeadlessRun&)>& scene) {
    testsupport::TempFolder dir;
    auto run = preparedRun(dir);
    run->startApp();
    run->advance(1100);
    scene(*run);
    for (auto _ : state) run->renderer().renderAlways();
}

void BM_DrawAlertBoxScreen(benchmark::State& state) {
    drawFrames(state, [](testsupport::HeadlessRun& run) {
        auto c = std::make_shared<zz::AlertBoxContentObject>();
        c->headText = "Videos from the Internet";
        c->bodyText = "The videos are played from the Internet. You can download them in the settings.";
        c->acceptText = "OK";
        c->declineText = "Settings";
        run.app()->facade()->sendNotification(F::SHOW_ALERTBOX_CMD, c);
    });
}
BENCHMARK(BM_DrawAlertBoxScreen)->Unit(benchmark::kMillisecond);

void BM_DrawGameCircleHalfOpen(benchmark::State& state) {
    drawFrames(state, [](testsupport::HeadlessRun& run) {
        run.app()->facade()->sendNotification(F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF);
        run.advance(500);
    });
}
BENCHMARK(BM_DrawGameCircleHalfOpen)->Unit(benchmark::kMillisecond);

}  // namespace
