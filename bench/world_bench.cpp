// Drawing one frame of the world menu at 1363 x 768 on one core: settled on the first level, between two
// levels while the characters walk, and at night.
#include <benchmark/benchmark.h>

#include <functional>

#include "AppEntry.h"
#include "ApplicationFacade.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "view/MainMediator.h"
#include "view/WorldMediator.h"

namespace {

using F = zz::ApplicationFacade;

void drawWorld(benchmark::State& state, const std::function<void(testsupport::HeadlessRun&, zz::WorldMediator&)>& scene) {
    rt::HostOptions options;
    options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
    testsupport::HeadlessRun run(options);
    run.startApp();
    run.advance(1100);
    auto& facade = *run.app()->facade();
    auto& root = *facade.retrieveMediator<zz::MainMediator>(zz::MainMediator::NAME);
    auto& world = *facade.retrieveMediator<zz::WorldMediator>(zz::WorldMediator::NAME);
    // The first screen lies above the world; the child has left it.
    for (const char* name : {"_assetDownloadContainer", "_welcomeContainer", "_alertboxContainer"})
        if (auto layer = root.layerContainer(name)) layer->setVisible(false);
    facade.sendNotification(F::SHOW_MAIN_MENU_CMD);
    run.advance(2600);
    if (scene) scene(run, world);
    for (auto _ : state) run.renderer().renderAlways();
}

void BM_DrawWorldOnTheFirstLevel(benchmark::State& state) { drawWorld(state, {}); }
BENCHMARK(BM_DrawWorldOnTheFirstLevel)->Unit(benchmark::kMillisecond);

void BM_DrawWorldWhileWalking(benchmark::State& state) {
    drawWorld(state, [](testsupport::HeadlessRun& run, zz::WorldMediator&) {
        run.press(1000, 300);
        run.advance(700);  // between the toothbrush and the bus stop, the characters mid-stride
    });
}
BENCHMARK(BM_DrawWorldWhileWalking)->Unit(benchmark::kMillisecond);

void BM_DrawWorldAtNight(benchmark::State& state) {
    drawWorld(state, [](testsupport::HeadlessRun& run, zz::WorldMediator& world) {
        world.setWorldRotation(160);  // darkest, between the bath and the bed
        run.advanceFrames(1);
    });
}
BENCHMARK(BM_DrawWorldAtNight)->Unit(benchmark::kMillisecond);

}  // namespace
