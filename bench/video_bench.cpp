// The video player's share of the budgets: drawing a frame of a playing intro video with its controls
// at 1363 x 768 (on the hardware plane and on the software surface), how much faster than real time a
// video decodes, and the memory resident while one plays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "AppEntry.h"
#include "BenchIntroDevice.h"
#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "runtime/host/HostOptions.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "runtime/video/VideoService.h"
#include "support/HeadlessRun.h"
#include "support/LocalAssetPack.h"
#include "support/TempFolder.h"
#include "view/VideoPlayerMediator2.h"

namespace {

using F = zz::ApplicationFacade;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The app with the local pack's English videos in its device folder, an intro playing.
std::unique_ptr<testsupport::HeadlessRun> playingRun(const testsupport::TempFolder& dir, int planes) {
    rt::HostOptions options;
    options.deviceFolder = deviceWithPackIntros(dir);
    options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
    options.videoPlanes = planes;
    auto run = std::make_unique<testsupport::HeadlessRun>(options);
    run->startApp();
    run->advance(1100);
    auto& facade = *run->app()->facade();
    auto* config = facade.retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    config->videoStreamingActive = false;
    facade.sendNotification(F::INIT_GAME_HELP_CMD, &config->gameSchoolSettings());
    facade.sendNotification(F::SHOW_GAME_INTRO_CMD, &config->gameSchoolSettings());
    run->advance(1000);
    return run;
}

void frames(benchmark::State& state, int planes) {
    auto dir = std::make_unique<testsupport::TempFolder>();
    auto run = playingRun(*dir, planes);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        run->advanceFrames(1);
        if (run->nowMs() > 4500) {  // the next intro before this one ends
            run.reset();
            dir = std::make_unique<testsupport::TempFolder>();
            run = playingRun(*dir, planes);
        }
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        run->renderer().render();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["resident_mb"] = residentMb();
}

void BM_VideoFrameOnPlane(benchmark::State& state) { frames(state, 1); }
BENCHMARK(BM_VideoFrameOnPlane)->Unit(benchmark::kMillisecond)->Iterations(90);

void BM_VideoFrameOnSurface(benchmark::State& state) { frames(state, 0); }
BENCHMARK(BM_VideoFrameOnSurface)->Unit(benchmark::kMillisecond)->Iterations(90);

// A whole 4 s intro through the headless frame loop, which waits for the decoder every frame.
void BM_DecodeWholeIntro(benchmark::State& state) {
    const auto& pack = testsupport::localAssetPack();
    std::string url = "file://" + (pack.assets / "assets_en/intro/Level1.mp4").string();
    double wallMs = 0;
    int runs = 0;
    for (auto _ : state) {
        testsupport::HeadlessRun run;
        auto stream = run.runtime().video->createStream();
        bool ended = false;
        stream->setListener([&](const rt::VideoStream::Event& e) {
            ended = ended || e.kind == rt::VideoStream::Event::Kind::Ended;
        });
        auto t0 = std::chrono::steady_clock::now();
        stream->play(url);
        while (!ended && run.nowMs() < 10000) run.advanceFrames(1);
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
    }
    state.counters["wall_ms_per_4s_video"] = wallMs / runs;
    state.counters["times_real_time"] = 4000.0 / (wallMs / runs);
}
BENCHMARK(BM_DecodeWholeIntro)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
