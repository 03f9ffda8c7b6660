// What a stage with a playing video costs to draw, as the window draws it (only what changed, every frame):
// the bus stop at the window's 1400 x 800 while its bus video drives up and then while the bus waits, and an
// intro video on the hardware plane and on the software surface. Per phase: video pictures shown per second,
// frames drawn per second, the median drawing in ms (wall and this thread's CPU time), the drawing's CPU per
// second of app time, and the whole process's CPU per second of app time (the decoder's thread included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "ApplicationFacade.h"
#include "BenchClock.h"
#include "BenchIntroDevice.h"
#include "AppEntry.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/host/HostOptions.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "runtime/video/FlvPlayback.h"
#include "runtime/video/VideoSurface.h"
#include "support/HeadlessRun.h"
#include "support/LocalAssetPack.h"
#include "support/TempFolder.h"
#include "view/VideoPlayerMediator2.h"
#include "view/games/GameBusstationMediator.h"

namespace {

using F = zz::ApplicationFacade;

// Runs frames for appMs, drawing each as the window does, and reports the phase. pictureSerial gives the
// serial of the video picture on show (0 without one).
void measurePhase(benchmark::State& state, testsupport::HeadlessRun& run, double appMs,
                  const std::function<std::uint64_t()>& pictureSerial) {
    std::vector<double> ms, cpu;
    double drawCpu = 0;
    int pictures = 0;
    std::uint64_t serial = pictureSerial();
    const double start = run.nowMs();
    const double process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    while (run.nowMs() - start < appMs) {
        run.advanceFrames(1);
        if (std::uint64_t s = pictureSerial(); s != serial) {
            serial = s;
            ++pictures;
        }
        auto t0 = std::chrono::steady_clock::now();
        double c0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        bool drawn = run.renderer().render();
        double c = cpuMs(CLOCK_THREAD_CPUTIME_ID) - c0;
        drawCpu += c;
        if (!drawn) continue;
        cpu.push_back(c);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const double seconds = (run.nowMs() - start) / 1000;
    const double processCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0;
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["video_fps"] = pictures / seconds;
    state.counters["drawn_fps"] = ms.size() / seconds;
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["cpu_median_ms"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
    state.counters["draw_cpu_ms_per_s"] = drawCpu / seconds;
    state.counters["process_cpu_ms_per_s"] = processCpu / seconds;
}

std::uint64_t surfaceSerial(const rt::Container* component) {
    if (!component) return 0;
    for (int i = 0; i < component->numChildren(); ++i)
        if (auto* surface = dynamic_cast<const rt::VideoSurface*>(component->getChildAt(i).get()))
            if (surface->visible() && surface->attachedStream()) return surface->attachedStream()->frameSerial();
    return 0;
}

// The bus stop in a window of Xvfb's screen size, the intro skipped as the child's skip would.
void busStop(benchmark::State& state, bool waiting) {
    for (auto _ : state) {
        rt::HostOptions options;
        options.gameId = zz::GameSettings::GAME_BUSSTATION;
        options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
        options.stageWidth = 1400;
        options.stageHeight = 800;
        testsupport::HeadlessRun run(options);
        run.startApp();
        run.advance(1100);
        auto& facade = *run.app()->facade();
        auto& game = *facade.retrieveMediator<zz::GameBusstationMediator>(zz::GameBusstationMediator::NAME);
        if (!game.gameStarted()) facade.sendNotification(F::HIDE_GAME_HELP_CMD, &game.gameSettings());
        run.advanceFrames(2);
        run.renderer().render();
        if (waiting) {
            run.advance(9000);
            if (!game.busWaiting()) state.SkipWithError("the bus did not stop");
            run.advance(2000);  // the board has scrolled in
            run.renderer().render();
        }
        measurePhase(state, run, waiting ? 6000 : 7500, [&] { return surfaceSerial(game.flvPlayback().get()); });
    }
}

void BM_BusStopVideoArriving(benchmark::State& state) { busStop(state, false); }
BENCHMARK(BM_BusStopVideoArriving)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BusStopWaiting(benchmark::State& state) { busStop(state, true); }
BENCHMARK(BM_BusStopWaiting)->Unit(benchmark::kMillisecond)->Iterations(1);

// A game's intro from the local pack, at the window's size, on the plane (planes 1) or the surface (0).
void intro(benchmark::State& state, int planes) {
    for (auto _ : state) {
        testsupport::TempFolder dir;
        rt::HostOptions options;
        options.deviceFolder = deviceWithPackIntros(dir);
        options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
        options.videoPlanes = planes;
        options.stageWidth = 1400;
        options.stageHeight = 800;
        testsupport::HeadlessRun run(options);
        run.startApp();
        run.advance(1100);
        auto& facade = *run.app()->facade();
        auto* config = facade.retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
        config->videoStreamingActive = false;
        facade.sendNotification(F::INIT_GAME_HELP_CMD, &config->gameSchoolSettings());
        facade.sendNotification(F::SHOW_GAME_INTRO_CMD, &config->gameSchoolSettings());
        run.advance(1500);  // started, the controls faded in
        run.renderer().render();
        auto* player = facade.retrieveMediator<zz::VideoPlayerMediator2>(zz::VideoPlayerMediator2::NAME);
        if (!player || !player->stream() || !player->stream()->isPlaying()) state.SkipWithError("no intro plays");
        measurePhase(state, run, 2500, [&] { return player->stream() ? player->stream()->frameSerial() : 0; });
    }
}

void BM_IntroOnPlane(benchmark::State& state) { intro(state, 1); }
BENCHMARK(BM_IntroOnPlane)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IntroOnSurface(benchmark::State& state) { intro(state, 0); }
BENCHMARK(BM_IntroOnSurface)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
