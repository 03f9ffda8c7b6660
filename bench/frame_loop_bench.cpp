// What one app frame costs the host when nothing needs drawing: an idle screen (the idle-CPU
// budget: nothing is redrawn), and a busy one with many tweens, timed calls and timers running.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/FrameClock.h"
#include "runtime/animation/Timers.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/host/FrameLoop.h"
#include "runtime/host/Services.h"
#include "runtime/render/Renderer.h"

namespace {

// A headless host with 600 small boxes on its stage. The boxes are also held here so that the busy
// benchmark can aim its tweens at them.
struct Scene {
    std::unique_ptr<rt::Services> services;
    std::vector<std::shared_ptr<rt::Container>> boxes;

    Scene() {
        rt::HostOptions options;
        options.headless = true;
        options.deviceFolder = "/tmp/zz-bench-device";
        std::string error;
        services = rt::Services::create(options, error);
        for (int i = 0; i < 600; ++i) {
            auto box = std::make_shared<rt::Container>();
            box->graphics().beginFill(0x3A8EE8);
            box->graphics().drawRect(0, 0, 30, 30);
            // Forty boxes to a row, 34 apart and 30 wide, so they never overlap at the start: box
            // 41 is in column 1 of row 1, at (34, 34), and box 599 at (1326, 476).
            box->setX((i % 40) * 34);
            box->setY((i / 40) * 34);
            services->runtime().stage->addChild(box);
            boxes.push_back(box);
        }
    }
};

void BM_IdleFrame(benchmark::State& state) {
    Scene scene;
    rt::FrameLoop loop(*scene.services);
    std::int64_t n = 0;
    loop.run(0, true);  // the one drawing
    // Taken after the first drawing, so the counter holds only drawings made during the timed
    // frames, summed over all of them; 0 means that the idle screen stayed untouched.
    long drawnBefore = scene.services->renderer().framesDrawn();
    for (auto _ : state) loop.run(rt::FrameClock::frameTimeMs(++n), true);
    state.counters["redrawn"] = static_cast<double>(scene.services->renderer().framesDrawn() - drawnBefore);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameWithoutDrawing(benchmark::State& state) {
    Scene scene;
    // The variable hides the namespace of the same name only for plain uses; before :: the
    // compiler still finds the namespace.
    rt::Runtime& rt = scene.services->runtime();
    rt::FrameLoop loop(*scene.services);
    std::int64_t n = 0;
    int calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // True on the first pass and again whenever the last tween has ended, so the load is
        // renewed in batches, outside the timing.
        if (rt.tweens->count() == 0) {  // keep 600 tweens, 50 timed callers and 100 timers going
            // The goals depend on the frame number: the first batch, at n = 0, heads for alpha 0.2
            // and rotation 0, one started at n = 61 for 1.0 and 61.
            for (std::size_t i = 0; i < scene.boxes.size(); ++i)
                rt.tweens->to(*scene.boxes[i], 2, {{"alpha", (n % 2) ? 1.0 : 0.2}, {"rotation", double(n % 360)}});
            for (int i = 0; i < 50; ++i) rt.tweens->callTimes(*scene.boxes[i], 360, 2, [&] { ++calls; });
            // Delays from 0 to 1980 in steps of 20 make the timers fall due one after another
            // instead of all in one frame.
            for (int i = 0; i < 100; ++i) rt.timers->once(i * 20.0, [] {});
        }
        state.ResumeTiming();
        loop.run(rt::FrameClock::frameTimeMs(++n), false);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_BusyFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
