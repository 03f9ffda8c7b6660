// Per-frame cost of a large still tree with a few moving clips: what a screen with idle animations pays every
// frame for the parts that do not move (the timeline step and the drawing of what changed), in µs of thread CPU.
#include "BenchClock.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace rt;

namespace {

ShapePtr box(double x, double y, double w, double h, uint32_t colour) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(2, 0x2A2A40);
    s->graphics().beginFill(colour);
    s->graphics().drawRoundRect(0, 0, w, h, 6);
    s->setPosition(x, y);
    return s;
}

// Six screens of 40 still one-frame clips of 20 shapes and a nested clip each (about 6500 objects); only the
// first screen is shown, the others are hidden as the app's idle game layers are. Three 8-frame clips play on
// the shown screen, each showing a different shape on every frame.
std::unique_ptr<Stage> stillTree() {
    auto stage = std::make_unique<Stage>(1363, 768);
    for (int screen = 0; screen < 6; ++screen) {
        auto layer = stage->add(std::make_shared<Container>());
        layer->setVisible(screen == 0);
        for (int i = 0; i < 40; ++i) {
            auto item = layer->add(std::make_shared<Clip>(1));
            item->setPosition((i % 8) * 165 + 10, (i / 8) * 150 + 10);
            for (int part = 0; part < 20; ++part)
                item->addChild(box((part % 5) * 28, (part / 5) * 28, 24, 24, 0x905020 + uint32_t(part * 0x0A0B03)));
            auto inner = item->add(std::make_shared<Clip>(1));
            inner->setPosition(20, 115);
            for (int part = 0; part < 5; ++part) inner->addChild(box(part * 22, 0, 18, 18, 0x3A8EE8));
        }
    }
    Container& shown = *std::static_pointer_cast<Container>(stage->getChildAt(0));
    for (int m = 0; m < 3; ++m) {
        auto mover = std::make_shared<Clip>(8);
        mover->setPosition(300 + m * 300, 700);
        for (int f = 1; f <= 8; ++f) mover->addTimelineChild(box(f * 6, 0, 40, 40, 0xE8503A + uint32_t(f * 0x10)), f, f);
        shown.addChildAt(mover, 17 + m * 9);
    }
    return stage;
}

void report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["cpu_median_us"] = us[us.size() / 2];
}

void BM_StillTreeTimelineStep(benchmark::State& state) {
    auto stage = stillTree();
    stage->advanceTimelines();  // every clip enters its first frame
    std::vector<double> us;
    for (auto _ : state) {
        double t0 = 1e3 * cpuMs();
        stage->advanceTimelines();
        us.push_back(1e3 * cpuMs() - t0);
    }
    report(state, us);
}
BENCHMARK(BM_StillTreeTimelineStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The step and the drawing of what the moving clips changed.
void BM_StillTreeFrame(benchmark::State& state) {
    auto stage = stillTree();
    Renderer renderer(*stage);
    stage->advanceTimelines();
    renderer.render();
    std::vector<double> us;
    for (auto _ : state) {
        double t0 = 1e3 * cpuMs();
        stage->advanceTimelines();
        renderer.render();
        us.push_back(1e3 * cpuMs() - t0);
    }
    report(state, us);
}
BENCHMARK(BM_StillTreeFrame)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
