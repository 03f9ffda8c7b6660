// Drawing one frame of the swing game and of the bedtime game at 1363 x 768 in the whole app, as a child
// sees it mid-step: the scene with its animation running (the swing swinging, the stars of the lit room
// twinkling), the time shown, the step bar, the in-game buttons and the clock whose minute hand moves every
// frame, as while it is dragged. Only the drawing is timed; the app frame before it is not.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AppEntry.h"
#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "runtime/host/HostOptions.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "view/games/ClockGameMediator.h"
#include "view/games/GameBedtimeMediator.h"
#include "view/games/GameSwingMediator.h"
#include "view/viewComponents/DraggingWatch.h"

namespace {

using F = zz::ApplicationFacade;

template <class Game>
void drawGameFrames(benchmark::State& state, const std::string& gameId) {
    rt::HostOptions options;
    options.gameId = gameId;
    options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
    testsupport::HeadlessRun run(options);
    run.startApp();
    run.advance(1100);
    auto& facade = *run.app()->facade();
    auto& game = *facade.retrieveMediator<Game>(Game::NAME);
    if (!game.gameStarted()) facade.sendNotification(F::HIDE_GAME_HELP_CMD, &game.gameSettings());
    run.advance(2500);
    int minute = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.advanceFrames(1);
        game.watch().setMinute(++minute % 60);
        state.ResumeTiming();
        run.renderer().renderAlways();
    }
}

void BM_DrawSwingGameFrame(benchmark::State& state) { drawGameFrames<zz::GameSwingMediator>(state, "swing"); }
BENCHMARK(BM_DrawSwingGameFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawBedtimeGameFrame(benchmark::State& state) { drawGameFrames<zz::GameBedtimeMediator>(state, "bedtime"); }
BENCHMARK(BM_DrawBedtimeGameFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
