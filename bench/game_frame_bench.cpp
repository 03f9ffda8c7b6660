// Drawing one frame of a clock game at 1363 x 768: the black backdrop, the bedtime clock with its drag
// circles (its hands moving every frame, as while a child drags them), the hint clock over it, the step
// bar with a blinking light and the three in-game buttons.
#include <benchmark/benchmark.h>

#include <memory>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/ConfigurationProxy.h"
#include "model/TrackingProxy.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "view/FeedbackBarMediator.h"
#include "view/games/GameBackgroundMediator.h"
#include "view/IngameButtonsMediator.h"
#include "view/viewComponents/DraggingWatch.h"

namespace {

using F = zz::ApplicationFacade;

// Puts together by hand the parts of the app that a clock game shows, without starting the app
// itself. The run is declared first because the facade, the root and the clocks are all built on
// its runtime; being first, it is also destroyed last.
struct ClockScene {
    testsupport::HeadlessRun run;
    std::unique_ptr<zz::ApplicationFacade> facade;
    std::shared_ptr<zz::ZiboZabo> root;
    // A member, not a local of the constructor, because the notifications carry its address.
    zz::GameSettings settings{5};
    std::shared_ptr<zz::DraggingWatch> clock;

    ClockScene() {
        auto& runtime = run.runtime();
        facade = std::make_unique<zz::ApplicationFacade>(runtime);
        root = std::make_shared<zz::ZiboZabo>(*facade, runtime);
        facade->makeProxy<zz::WordingProxy>();
        facade->makeProxy<zz::ConfigurationProxy>(*root);
        facade->makeProxy<zz::TrackingProxy>();
        settings.id = "bedtime";
        auto layer = [&] { return run.stage().add(std::make_shared<rt::Container>()); };
        // The layers join the stage in the order they are declared here, backdrop first and
        // buttons last, so changing this order changes what covers what.
        auto backdrop = layer(), scene = layer(), bar = layer(), buttons = layer();
        facade->makeMediator<zz::FeedbackBarMediator>(bar);
        facade->makeMediator<zz::GameBackgroundMediator>(backdrop);
        facade->makeMediator<zz::IngameButtonsMediator>(buttons);
        clock = std::make_shared<zz::DraggingWatch>(runtime, 60, 120, "AssetWatchBedtime");
        // The middle of the 1363 x 768 stage, with 681.5 rounded up.
        clock->setPosition(682, 384);
        clock->showMinuteLines();
        auto hint = std::make_shared<zz::DraggingWatch>(runtime, 12, 60, "AssetWatchSwing");
        hint->setVisible(false);
        clock->addChild(hint);
        clock->activateHoursDragging();
        clock->activateMinutesDragging();
        scene->addChild(clock);
        // Sent only now that the three mediators are registered; a notification does not wait for
        // a mediator made later.
        facade->sendNotification(F::START_GAME_CMD, &settings);
        facade->sendNotification(F::GAME_STARTED_INF, &settings);
        facade->sendNotification(F::UPDATE_FEEDBACK_BAR_CMD, std::vector<int>{2, 1, 0, 0, 0});
        facade->sendNotification(F::HIDE_GAME_HELP_CMD, &settings);
        facade->sendNotification(F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD, 3);
        // Lets two seconds of app time pass, so what the notifications set going is not part of
        // the timed frames.
        run.advance(2000);
    }
    // Left to themselves, members go in reverse order, the root before the facade. The
    // configuration proxy was given a reference to the root, so the facade is released first here.
    ~ClockScene() {
        facade.reset();
        root.reset();
    }
};

void BM_DrawClockGameFrame(benchmark::State& state) {
    ClockScene scene;
    auto& renderer = scene.run.renderer();
    int minute = 0;
    for (auto _ : state) {
        ++minute;
        // Each frame moves the time on by one minute, and the hour stays within 1 to 12: frame 59
        // shows 1:59, frame 60 shows 2:00, frame 719 shows 12:59 and frame 720 is back at 1:00.
        scene.clock->setHour(1 + (minute / 60) % 12);
        scene.clock->setMinute(minute % 60);
        // No app frame runs between drawings, so the hands are all that this loop changes.
        renderer.renderAlways();
    }
}
BENCHMARK(BM_DrawClockGameFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
