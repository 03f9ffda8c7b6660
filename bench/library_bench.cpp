// The clip library: reading a dial file (first use), building a clip from the parsed file (every use),
// and drawing a full 1363 x 768 frame with the bedtime clock set to a time.
#include <benchmark/benchmark.h>

#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/Fonts.h"
#include "support/SharedFonts.h"

namespace {

void BM_ReadDialFile(benchmark::State& state) {
    for (auto _ : state) {
        rt::ClipLibrary library(&testsupport::sharedFonts());
        benchmark::DoNotOptimize(&library.clipTemplate("AssetWatchBedtime"));
    }
}
BENCHMARK(BM_ReadDialFile)->Unit(benchmark::kMillisecond);

void BM_CreateDial(benchmark::State& state) {
    rt::ClipLibrary library(&testsupport::sharedFonts());
    library.clipTemplate("AssetWatchBedtime");
    for (auto _ : state) benchmark::DoNotOptimize(library.create("AssetWatchBedtime"));
}
BENCHMARK(BM_CreateDial)->Unit(benchmark::kMillisecond);

// The hands move every frame, as while a child drags them.
void BM_DrawFrameWithDial(benchmark::State& state) {
    rt::ClipLibrary library(&testsupport::sharedFonts());
    rt::Stage stage(1363, 768);
    stage.setColor(0x34397A);
    rt::ClipPtr dial = library.create("AssetWatchBedtime");
    dial->setPosition(682, 384);
    stage.addChild(dial);
    auto hours = dial->getChildByName("handHours");
    auto minutes = dial->getChildByName("handMinutes");
    rt::Renderer renderer(stage);
    int minute = 0;
    for (auto _ : state) {
        ++minute;
        minutes->setRotation((minute % 60) * 6);
        hours->setRotation(minute * 0.5);
        renderer.render();
    }
}
BENCHMARK(BM_DrawFrameWithDial)->Unit(benchmark::kMillisecond);

}  // namespace
