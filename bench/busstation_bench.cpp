// Drawing one frame of the bus-stop game at 1363 x 768 in the whole app, as a child sees it: the bus video
// driving up to the stop (a new video picture every few frames), and the bus waiting while the departure
// board scrolls its time (every frame) with the step bar and the in-game buttons. Only the drawing is
// timed; the app frame before it is not.
#include <benchmark/benchmark.h>

#include "ApplicationFacade.h"
#include "AppEntry.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/host/HostOptions.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "view/games/GameBusstationMediator.h"

namespace {

using F = zz::ApplicationFacade;

void drawBusstationFrames(benchmark::State& state, bool waiting) {
    rt::HostOptions options;
    options.gameId = "busstation";
    options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
    testsupport::HeadlessRun run(options);
    run.startApp();
    run.advance(1100);
    auto& facade = *run.app()->facade();
    auto& game = *facade.retrieveMediator<zz::GameBusstationMediator>(zz::GameBusstationMediator::NAME);
    if (!game.gameStarted()) facade.sendNotification(F::HIDE_GAME_HELP_CMD, &game.gameSettings());
    run.advance(waiting ? 9000 : 500);
    if (waiting && !game.busWaiting()) state.SkipWithError("the bus did not stop");
    for (auto _ : state) {
        state.PauseTiming();
        run.advanceFrames(1);
        state.ResumeTiming();
        run.renderer().renderAlways();
    }
}

void BM_DrawBusstationBusArriving(benchmark::State& state) { drawBusstationFrames(state, false); }
BENCHMARK(BM_DrawBusstationBusArriving)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(1);

void BM_DrawBusstationBoardScrolling(benchmark::State& state) { drawBusstationFrames(state, true); }
BENCHMARK(BM_DrawBusstationBoardScrolling)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
