// Drawing time of one frame of a dense scene at the design size, the whole tree redrawn each frame.
#include "BenchClock.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace rt;

namespace {

// Draws the clock around its own origin, so the caller only has to position it. Angles run
// clockwise from twelve: x takes the sine and y the negated cosine, because y grows downwards.
// Children paint in the order they are added, so the face has to come first and the hands last.
std::shared_ptr<Clip> clockFace(double radius) {
    auto clock = std::make_shared<Clip>(1);
    auto face = clock->add(std::make_shared<Shape>());
    auto& g = face->graphics();
    g.lineStyle(8, 0x333333);
    g.beginGradientFill(GradientType::Radial, {0xFFFFFF, 0xFFE9A8}, {1, 1}, {0, 255},
                        Matrix::radialGradient(0, 0, radius, radius));
    g.drawCircle(0, 0, radius);
    g.endFill();
    auto ticks = clock->add(std::make_shared<Shape>());
    for (int i = 0; i < 60; ++i) {
        // Each tick is 6 degrees on. With radius 150, i = 5 stands at 30 degrees and runs from 120
        // out to 141, while i = 1 starts further out at 132, which makes the five-minute ticks
        // longer as well as thicker.
        double a = i * 6 * M_PI / 180, r0 = i % 5 ? radius * 0.88 : radius * 0.8;
        // All ticks share one Shape, so the line style is set again before each stroke to switch
        // between the two widths.
        ticks->graphics().lineStyle(i % 5 ? 2 : 6, 0x333333);
        ticks->graphics().moveTo(r0 * std::sin(a), -r0 * std::cos(a));
        ticks->graphics().lineTo(radius * 0.94 * std::sin(a), -radius * 0.94 * std::cos(a));
    }
    for (int i = 1; i <= 12; ++i) {  // numeral blobs standing in for text
        auto n = clock->add(std::make_shared<Shape>());
        n->graphics().beginFill(0xE8503A);
        n->graphics().drawRoundRect(-12, -16, 24, 32, 10);
        double a = i * 30 * M_PI / 180;
        // With radius 150, i = 3 gives 90 degrees and lands at (99, 0). The blob itself is not
        // rotated, so it stays upright.
        n->setPosition(radius * 0.66 * std::sin(a), -radius * 0.66 * std::cos(a));
    }
    // Each tuple holds name, length as a share of the radius, width in pixels and fill colour.
    for (auto [name, len, width, color] : {std::tuple{"handHours", 0.5, 16.0, 0x2B4C7E},
                                          std::tuple{"handMinutes", 0.8, 10.0, 0x3A7D44}}) {
        auto hand = std::make_shared<Clip>(1);
        // denseScene finds the hands by these names, so both places must change together.
        hand->setName(name);
        hand->graphics().lineStyle(3, 0x222222);
        hand->graphics().beginFill(color);
        // The hand reaches a little past the pivot: for radius 150 the hour hand spans y from -75
        // to 16. Its origin lies on the clock's centre, so setting the rotation is enough to turn
        // it.
        hand->graphics().drawRoundRect(-width / 2, -radius * len, width, radius * len + width, width);
        clock->addChild(hand);
    }
    return clock;
}

// Builds the scene from back to front and appends to movers the objects the caller turns each
// frame: the world, 30 of the small shapes and the two clock hands, 33 in all.
std::shared_ptr<Stage> denseScene(std::vector<DisplayObjectPtr>& movers) {
    auto stage = std::make_shared<Stage>(1363, 768);
    auto sky = stage->add(std::make_shared<Shape>());
    sky->graphics().beginGradientFill(GradientType::Linear, {0x65BDDA, 0xCFEFFF}, {1, 1}, {0, 255},
                                      Matrix::gradientBox(1363, 768, M_PI / 2));
    sky->graphics().drawRect(0, 0, 1363, 768);

    // A world disc with items around its rim, turned as a whole.
    auto world = std::make_shared<Container>();
    // The centre lies below the 768 high stage; with radius 800 the disc's top edge is at y = 500,
    // so only a cap of it shows.
    world->setPosition(682, 1300);
    world->graphics().lineStyle(6, 0x2E5E1E);
    world->graphics().beginFill(0x7CC24E);
    world->graphics().drawCircle(0, 0, 800);
    for (int i = 0; i < 36; ++i) {
        auto item = std::make_shared<Container>();
        item->graphics().lineStyle(4, 0x333333);
        item->graphics().beginFill(0xF2A93B);
        item->graphics().drawRoundRect(-40, -90, 80, 90, 20);
        item->graphics().beginFill(0xFFFFFF);
        item->graphics().drawCircle(0, -60, 18);
        // The item is drawn upwards from its origin, so giving it the same angle as its place on
        // the rim stands it upright there, pointing away from the centre.
        item->setRotation(i * 10);
        Point p{800 * std::sin(i * 10 * M_PI / 180), -800 * std::cos(i * 10 * M_PI / 180)};
        item->setPosition(p.x, p.y);
        world->addChild(item);
    }
    stage->addChild(world);
    movers.push_back(world);

    // Clouds and confetti: many small shapes, some turned and scaled.
    std::srand(7);
    // The fixed seed keeps the scene the same between runs of one build. Every value comes from
    // one sequence, so an added or removed rand call changes all the shapes after it.
    for (int i = 0; i < 300; ++i) {
        auto s = std::make_shared<Shape>();
        auto& g = s->graphics();
        // The largest sum is 0xFFFFFE, so the colour stays within 24 bits and is never darker than
        // 0x404040 as a number.
        uint32_t color = 0x404040 + uint32_t(std::rand() % 0xBFBFBF);
        if (i % 3 == 0) {
            g.beginFill(color, 0.8);
            g.drawCircle(0, 0, 6 + std::rand() % 14);
        } else if (i % 3 == 1) {
            g.lineStyle(2, 0x333333);
            g.beginFill(color);
            g.drawRoundRect(-15, -10, 30, 20, 8);
        } else {
            g.lineStyle(3, color);
            g.moveTo(-12, 0);
            g.curveTo(0, -16, 12, 0);
        }
        s->setPosition(std::rand() % 1363, std::rand() % 560);
        s->setRotation(std::rand() % 360);
        s->setScale(0.7 + (std::rand() % 60) / 100.0);
        stage->addChild(s);
        // Indices 0, 10, 20 and so on fall on all three kinds of shape in turn, so the movers
        // include each kind.
        if (i % 10 == 0) movers.push_back(s);
    }

    // Bitmaps, scaled.
    auto pixels = std::make_shared<BitmapData>(128, 128, true, 0);
    auto blob = std::make_shared<Shape>();
    blob->graphics().beginFill(0xFFD23F);
    blob->graphics().drawCircle(64, 64, 60);
    // The circle is rasterised once here, and the six Bitmaps below share these pixels at scales
    // from 0.8 to 1.3.
    pixels->draw(*blob);
    for (int i = 0; i < 6; ++i) {
        auto b = stage->add(std::make_shared<Bitmap>(pixels));
        b->setPosition(60 + i * 200, 600);
        b->setScale(0.8 + i * 0.1);
    }

    auto clock = clockFace(150);
    clock->setPosition(1150, 190);
    stage->addChild(clock);
    movers.push_back(clock->getChildByName("handHours"));
    movers.push_back(clock->getChildByName("handMinutes"));
    return stage;
}

void BM_DenseSceneFrame(benchmark::State& state) {
    std::vector<DisplayObjectPtr> movers;
    auto stage = denseScene(movers);
    Renderer renderer(*stage);
    // One frame is drawn before the loop, so first-time work stays out of the samples.
    renderer.renderAlways();
    std::vector<double> ms, cpu;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Turning happens before the clocks are read, so the counters leave it out, though the
        // benchmark's own time per iteration includes it.
        for (auto& m : movers) m->setRotation(m->rotation() + 1);
        auto t0 = std::chrono::steady_clock::now();
        double c0 = cpuMs();
        renderer.render();
        cpu.push_back(cpuMs() - c0);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    // Wall and CPU samples were sorted separately, so the two medians may come from different
    // frames. With 300 samples this is index 150, and the p90 below is index 270.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    if (const char* out = std::getenv("RENDER_BENCH_PNG")) renderer.savePng(out);
}
// The fixed count sets the number of samples; the indexing above needs at least one.
BENCHMARK(BM_DenseSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The world while the characters walk: two copies of a disc, each with twelve level objects of twenty parts
// around its rim, turning a little every frame.
void BM_TurningWorldFrame(benchmark::State& state) {
    auto stage = std::make_shared<Stage>(1363, 768);
    stage->setColor(0x65BDDA);
    std::vector<DisplayObjectPtr> discs;
    // Both discs share centre and radius, so the second lies over the first. Together they hold 2
    // x 12 x 20 = 480 parts.
    for (int copy = 0; copy < 2; ++copy) {
        auto disc = std::make_shared<Container>();
        disc->setPosition(682, 1250);
        disc->graphics().lineStyle(6, 0x2E5E1E);
        disc->graphics().beginFill(copy ? 0x7CC24E : 0x5DA33A);
        disc->graphics().drawCircle(0, 0, 760);
        for (int level = 0; level < 12; ++level) {
            auto item = std::make_shared<Clip>(1);
            for (int part = 0; part < 20; ++part) {
                auto s = item->add(std::make_shared<Shape>());
                auto& g = s->graphics();
                g.lineStyle(3, 0x2A2A40);
                g.beginFill(0x905020 + uint32_t(part * 0x0A0B03));
                // Each part starts only 5 or 6 pixels higher per index but is 24 or 30 tall, so
                // the parts overlap heavily in a pile rising from the rim.
                if (part % 2) g.drawRoundRect(-30 + part * 2, -20 - part * 6, 40, 30, 12);
                else g.drawEllipse(-25 + part, -30 - part * 5, 36, 24);
            }
            item->setPosition(780 * std::sin(level * 30 * M_PI / 180), -780 * std::cos(level * 30 * M_PI / 180));
            item->setRotation(level * 30);
            disc->addChild(item);
        }
        stage->addChild(disc);
        discs.push_back(disc);
    }
    Renderer renderer(*stage);
    renderer.renderAlways();
    std::vector<double> ms, cpu;
    for (auto _ : state) {
        // Both discs turn by the same step and stay aligned; over 200 frames they turn 120
        // degrees.
        for (auto& d : discs) d->setRotation(d->rotation() + 0.6);
        auto t0 = std::chrono::steady_clock::now();
        double c0 = cpuMs();
        renderer.render();
        cpu.push_back(cpuMs() - c0);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
    if (const char* out = std::getenv("RENDER_BENCH_WORLD_PNG")) renderer.savePng(out);
}
BENCHMARK(BM_TurningWorldFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
