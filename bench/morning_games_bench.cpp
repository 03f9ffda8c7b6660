// Drawing one frame of the school and the toothbrush game at 1363 x 768, in their busiest moments: the
// third step with every ball or bubble on show while the child drags one across the board, and the fog of
// the toothbrush game being wiped (one erasing stroke per frame), plus the fog count at each release.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/ConfigurationProxy.h"
#include "model/TrackingProxy.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "view/FeedbackBarMediator.h"
#include "view/games/GameBackgroundMediator.h"
#include "view/games/GameSchoolMediator.h"
#include "view/games/GameToothbrushMediator.h"
#include "view/IngameButtonsMediator.h"

namespace {

using F = zz::ApplicationFacade;

// Every speech request is reported spoken at once.
class InstantSpeech : public rt::Mediator {
public:
    explicit InstantSpeech(rt::Facade& facade) : rt::Mediator(facade, "InstantSpeech") {}
    std::vector<std::string> listNotificationInterests() const override { return {F::PLAY_SPEECH_CMD}; }
    void handleNotification(const rt::Notification& n) override {
        sendNotification(F::SPEECH_PLAYING_COMPLETED_INF, n.body().text());
    }
};

struct MorningScene {
    testsupport::HeadlessRun run;
    std::unique_ptr<zz::ApplicationFacade> facade;
    std::shared_ptr<zz::ZiboZabo> root;
    zz::GameSchoolMediator* school = nullptr;
    zz::GameToothbrushMediator* toothbrush = nullptr;

    MorningScene() {
        auto& runtime = run.runtime();
        facade = std::make_unique<zz::ApplicationFacade>(runtime);
        root = std::make_shared<zz::ZiboZabo>(*facade, runtime);
        facade->makeProxy<zz::WordingProxy>();
        facade->makeProxy<zz::ConfigurationProxy>(*root);
        facade->makeProxy<zz::TrackingProxy>();
        auto layer = [&] { return run.stage().add(std::make_shared<rt::Container>()); };
        auto backdrop = layer(), schoolLayer = layer(), toothbrushLayer = layer(), bar = layer(), buttons = layer();
        facade->makeMediator<zz::FeedbackBarMediator>(bar);
        facade->makeMediator<zz::GameBackgroundMediator>(backdrop);
        school = &facade->makeMediator<zz::GameSchoolMediator>(schoolLayer);
        toothbrush = &facade->makeMediator<zz::GameToothbrushMediator>(toothbrushLayer);
        facade->makeMediator<zz::IngameButtonsMediator>(buttons);
        facade->makeMediator<InstantSpeech>();
        run.advance(0);
    }
    ~MorningScene() {
        facade.reset();
        root.reset();
    }
    zz::ConfigurationProxy& config() {
        return *facade->retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    }
    void start(zz::GameSettings& settings) {
        facade->sendNotification(F::HIDE_GAMES_CMD);
        facade->sendNotification(F::START_GAME_CMD, &settings);
        facade->sendNotification(F::SHOW_GAME_INTRO_CMD, &settings);
        facade->sendNotification(F::HIDE_GAME_HELP_CMD, &settings);
        run.advance(6000);
    }
    void drop(const rt::DisplayObject& what, const rt::DisplayObject& where) {
        auto a = what.localToGlobal(0, 0), b = where.localToGlobal(0, 0);
        run.drag(a.x, a.y, b.x, b.y, 100);
        run.advance(400);
    }
    // The school game in its third step: 16 balls, four of them placed.
    void schoolStepThree() {
        start(config().gameSchoolSettings());
        for (int step = 1; step <= 2; ++step) {
            for (int k = 1; k <= 16; ++k) {
                auto& n = school->number(k);
                if (n.asset()->visible() && n.draggingEnabled() && n.value() % 5 == 0 && n.value() > 0)
                    drop(*n.asset(), *school->place(n.value() / 5).asset());
            }
            run.advance(6000);
        }
    }
    void toothbrushStep(int last) {
        start(config().gameToothbrushSettings());
        for (int step = 1; step <= last; ++step) {
            for (int k = 1; k <= 18; ++k) {
                auto& n = toothbrush->number(k);
                if (n.asset()->visible() && n.draggingEnabled() && n.value() >= 1 && n.value() <= 12)
                    drop(*n.asset(), *toothbrush->place(n.value()).asset());
            }
            run.advance(6000);
        }
    }
};

// A held piece moved along a circle over the board, one position per frame, each frame drawn.
void dragAndDraw(benchmark::State& state, MorningScene& scene, const rt::DisplayObject& piece) {
    auto& renderer = scene.run.renderer();
    auto p = piece.localToGlobal(0, 0);
    scene.run.press(p.x, p.y);
    double a = 0;
    for (auto _ : state) {
        a += 0.05;
        scene.run.stage().pointerMove(682 + 200 * std::sin(a), 420 - 200 * std::cos(a));
        renderer.renderAlways();
    }
}

void BM_DrawSchoolFrameWhileDragging(benchmark::State& state) {
    MorningScene scene;
    scene.schoolStepThree();
    dragAndDraw(state, scene, *scene.school->number(16).asset());
}
BENCHMARK(BM_DrawSchoolFrameWhileDragging)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawToothbrushFrameWhileDragging(benchmark::State& state) {
    MorningScene scene;
    scene.toothbrushStep(2);  // the third step: 18 bubbles on show
    dragAndDraw(state, scene, *scene.toothbrush->number(18).asset());
}
BENCHMARK(BM_DrawToothbrushFrameWhileDragging)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The fog phase: each frame one stroke of the finger is erased from the fog and the frame drawn.
void BM_DrawToothbrushFrameWhileWiping(benchmark::State& state) {
    MorningScene scene;
    scene.toothbrushStep(3);
    auto& renderer = scene.run.renderer();
    double a = 0;
    for (auto _ : state) {
        a += 0.07;
        const double r = 60 + 180 * (0.5 + 0.5 * std::sin(a * 0.13));
        scene.run.stage().pointerMove(648 + r * std::sin(a), 464 - r * std::cos(a));
        renderer.renderAlways();
    }
    state.counters["fog_laid"] = scene.toothbrush->fogMaskBitmap() ? 1 : 0;
}
BENCHMARK(BM_DrawToothbrushFrameWhileWiping)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What a release over the fog costs: every pixel of the 524 x 524 fog is read.
void BM_ToothbrushFogCountAtRelease(benchmark::State& state) {
    rt::BitmapData fog(zz::GameToothbrushMediator::FOG_SIZE, zz::GameToothbrushMediator::FOG_SIZE, true, 0);
    fog.fillRect(fog.rect(), 0xFFEEEEEE);
    fog.eraseLine(100, 100, 400, 400, 120);
    for (auto _ : state) benchmark::DoNotOptimize(fog.countPixelsNot(0));
}
BENCHMARK(BM_ToothbrushFogCountAtRelease)->Unit(benchmark::kMillisecond);

}  // namespace
