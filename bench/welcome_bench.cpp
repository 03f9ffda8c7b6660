// Drawing the title screen and the download screen at 1363 x 768 on one core: the title screen at rest
// and while its title spins in, the download screen's language choice and its bar half full.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "AppEntry.h"
#include "ApplicationFacade.h"
#include "runtime/host/HostOptions.h"
#include "runtime/io/Files.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "support/LocalAssetPack.h"
#include "support/TempFolder.h"

namespace {

using F = zz::ApplicationFacade;

// withSpeech: the device already holds English speech of the server's version, so the title comes;
// otherwise the first start's language choice.
void drawFrames(benchmark::State& state, bool withSpeech, double untilMs,
                const std::function<void(testsupport::HeadlessRun&)>& scene = {}) {
    testsupport::TempFolder dir;
    const auto& pack = testsupport::localAssetPack();
    auto device = dir.path() / "device";
    if (withSpeech) {
        auto info = rt::io::readFile(pack.assets / "downloadinfo_v3.xml").value_or("");
        auto from = info.find("<version>") + 9;
        std::string version = info.substr(from, info.find("</version>") - from);
        rt::io::writeFileAtomically(device / "data.xml", "<data><assetsversion>" + version + "</assetsversion></data>");
        rt::io::writeFileAtomically(device / "assets/assets_en/speech/welcome.mp3", "x");
    }
    rt::HostOptions options;
    options.deviceFolder = device.string();
    options.assetsUrl = pack.baseUrl;
    testsupport::HeadlessRun run(options);
    run.startApp();
    run.advance(untilMs);
    if (scene) scene(run);
    for (auto _ : state) run.renderer().renderAlways();
}

void BM_DrawTitleScreen(benchmark::State& state) { drawFrames(state, true, 8000); }
BENCHMARK(BM_DrawTitleScreen)->Unit(benchmark::kMillisecond);

// Half way through the title's spin: every frame of it is drawn anew.
void BM_DrawTitleScreenWhileTheTitleSpins(benchmark::State& state) { drawFrames(state, true, 1067 + 2500); }
BENCHMARK(BM_DrawTitleScreenWhileTheTitleSpins)->Unit(benchmark::kMillisecond);

void BM_DrawDownloadLanguageChoice(benchmark::State& state) { drawFrames(state, false, 1500); }
BENCHMARK(BM_DrawDownloadLanguageChoice)->Unit(benchmark::kMillisecond);

void BM_DrawDownloadProgress(benchmark::State& state) {
    drawFrames(state, false, 1500, [](testsupport::HeadlessRun& run) {
        run.app()->facade()->sendNotification(F::SHOW_ASSET_DOWNLOAD_SCREEN_INF, true);
        run.app()->facade()->sendNotification(F::ASSET_DOWNLOAD_PROGRESS_INF, 50.0);
        run.advanceFrames(1);
    });
}
BENCHMARK(BM_DrawDownloadProgress)->Unit(benchmark::kMillisecond);

}  // namespace
