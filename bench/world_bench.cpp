// Drawing one frame of the world menu at 1363 x 768 on one core: settled on the first level, between two
// levels while the characters walk, and at night. And the idle world at the window's 1400 x 800 drawn as the
// window draws it (only what changed), for 30 s in which the characters hop a few times: the median drawn frame
// and the drawing's CPU per second of app time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "BenchClock.h"

#include "AppEntry.h"
#include "ApplicationFacade.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "view/MainMediator.h"
#include "view/WorldMediator.h"

namespace {

using F = zz::ApplicationFacade;

// The world with the first screen left, settled.
void showWorld(testsupport::HeadlessRun& run) {
    run.startApp();
    run.advance(1100);
    auto& facade = *run.app()->facade();
    auto& root = *facade.retrieveMediator<zz::MainMediator>(zz::MainMediator::NAME);
    // The first screen lies above the world; the child has left it.
    for (const char* name : {"_assetDownloadContainer", "_welcomeContainer", "_alertboxContainer"})
        if (auto layer = root.layerContainer(name)) layer->setVisible(false);
    facade.sendNotification(F::SHOW_MAIN_MENU_CMD);
    run.advance(2600);
}

void drawWorld(benchmark::State& state, const std::function<void(testsupport::HeadlessRun&, zz::WorldMediator&)>& scene) {
    rt::HostOptions options;
    options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
    testsupport::HeadlessRun run(options);
    showWorld(run);
    auto& world = *run.app()->facade()->retrieveMediator<zz::WorldMediator>(zz::WorldMediator::NAME);
    if (scene) scene(run, world);
    for (auto _ : state) run.renderer().renderAlways();
}

void BM_WorldIdleAsTheWindowDrawsIt(benchmark::State& state) {
    for (auto _ : state) {
        rt::HostOptions options;
        options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
        options.stageWidth = 1400;
        options.stageHeight = 800;
        testsupport::HeadlessRun run(options);
        showWorld(run);
        run.advance(3000);
        run.renderer().render();
        std::vector<double> cpu;
        double total = 0;
        const double start = run.nowMs();
        while (run.nowMs() - start < 30000) {  // the characters hop every few seconds
            run.advanceFrames(1);
            const double c0 = cpuMs();
            const bool drawn = run.renderer().render();
            const double c = cpuMs() - c0;
            total += c;
            if (drawn) cpu.push_back(c);
        }
        std::sort(cpu.begin(), cpu.end());
        state.counters["drawn_fps"] = cpu.size() / ((run.nowMs() - start) / 1000);
        state.counters["cpu_median_ms"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
        state.counters["draw_cpu_ms_per_s"] = total / ((run.nowMs() - start) / 1000);
    }
}
BENCHMARK(BM_WorldIdleAsTheWindowDrawsIt)->Unit(benchmark::kMillisecond)->Iterations(1);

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
