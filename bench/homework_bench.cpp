// Drawing one frame of the homework game at 1363 x 768 while a child rubs: the desk, the written time,
// three clocks, white strokes growing over a clock's layer by one segment a frame (up to 300 before the
// layer starts afresh, as at a new step), the step bar and the in-game buttons.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AppEntry.h"
#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/ConfigurationProxy.h"
#include "model/TrackingProxy.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HostOptions.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "view/FeedbackBarMediator.h"
#include "view/games/GameBackgroundMediator.h"
#include "view/games/GameHomeworkMediator.h"
#include "view/IngameButtonsMediator.h"

namespace {

using F = zz::ApplicationFacade;

struct HomeworkScene {
    testsupport::HeadlessRun run;
    std::unique_ptr<zz::ApplicationFacade> facade;
    std::shared_ptr<zz::ZiboZabo> root;
    zz::GameHomeworkMediator* game = nullptr;

    HomeworkScene() {
        auto& runtime = run.runtime();
        facade = std::make_unique<zz::ApplicationFacade>(runtime);
        root = std::make_shared<zz::ZiboZabo>(*facade, runtime);
        facade->makeProxy<zz::WordingProxy>();
        auto& config = facade->makeProxy<zz::ConfigurationProxy>(*root);
        facade->makeProxy<zz::TrackingProxy>();
        auto layer = [&] { return run.stage().add(std::make_shared<rt::Container>()); };
        auto backdrop = layer(), scene = layer(), bar = layer(), buttons = layer();
        facade->makeMediator<zz::FeedbackBarMediator>(bar);
        facade->makeMediator<zz::GameBackgroundMediator>(backdrop);
        game = &facade->makeMediator<zz::GameHomeworkMediator>(scene);
        facade->makeMediator<zz::IngameButtonsMediator>(buttons);
        auto& settings = config.gameHomeworkSettings();
        facade->sendNotification(F::START_GAME_CMD, &settings);
        facade->sendNotification(F::HIDE_GAME_HELP_CMD, &settings);
        run.advance(2000);
    }
    ~HomeworkScene() {
        facade.reset();
        root.reset();
    }
};

// One timed frame per segment of a zigzag rubbed down the game's middle clock.
void rubAndDraw(benchmark::State& state, testsupport::HeadlessRun& run, zz::GameHomeworkMediator& game) {
    auto& renderer = run.renderer();
    auto& stage = run.stage();
    auto& mask = *game.watchMask(2);
    int segment = 0;
    auto pointAt = [&](int i) {
        // A zigzag down the layer, as a child rubs back and forth.
        const double side = mask.size();
        const double t = (i % 300) / 300.0;
        return mask.localToGlobal(side / 2 + (side / 2 - 30) * std::sin(i * 0.35), 30 + (side - 60) * t);
    };
    auto start = pointAt(0);
    stage.pointerDown(start.x, start.y);
    for (auto _ : state) {
        if (++segment % 300 == 0) {
            state.PauseTiming();
            mask.reset();
            mask.setStartedPainting(false);
            state.ResumeTiming();
        }
        auto p = pointAt(segment);
        stage.pointerMove(p.x, p.y);
        renderer.renderAlways();
    }
    // Shows that the frames drew strokes.
    state.counters["painted_percent"] = mask.getPaintedPercentage();
    stage.pointerUp(start.x, start.y);
}

void BM_DrawHomeworkFrameWhileRubbing(benchmark::State& state) {
    HomeworkScene scene;
    rubAndDraw(state, scene.run, *scene.game);
}
BENCHMARK(BM_DrawHomeworkFrameWhileRubbing)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same inside the whole app, started directly into the game: the view root's layers, the opened game
// circle and whatever else the app keeps on the stage are drawn as well.
void BM_DrawHomeworkFrameInTheAppWhileRubbing(benchmark::State& state) {
    rt::HostOptions options;
    options.gameId = "homework";
    options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
    testsupport::HeadlessRun run(options);
    run.startApp();
    run.advance(1500);
    auto& facade = *run.app()->facade();
    auto* game = facade.retrieveMediator<zz::GameHomeworkMediator>(zz::GameHomeworkMediator::NAME);
    auto* config = facade.retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    if (!game->gameStarted()) facade.sendNotification(F::HIDE_GAME_HELP_CMD, &config->gameHomeworkSettings());
    run.advance(1000);
    rubAndDraw(state, run, *game);
}
BENCHMARK(BM_DrawHomeworkFrameInTheAppWhileRubbing)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
