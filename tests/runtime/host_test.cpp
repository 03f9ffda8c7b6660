/*
 * Runs the app's host from two sides. The Binary tests start the finished program and look at its
 * exit code, its error text and the size of its screenshots. The others build the services or a
 * HeadlessRun inside the test, put shapes on the stage, send scripted input and compare what was
 * heard and when. Headless time is virtual and moves by frames of a thirtieth of a second, so the
 * expected times are exact and do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/FrameClock.h"
#include "runtime/animation/Timers.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/host/Log.h"
#include "runtime/host/PointerScript.h"
#include "runtime/host/Services.h"
#include "runtime/io/Files.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/TextField.h"
#include "support/HeadlessRun.h"
#include "support/RunBinary.h"
#include "runtime/host/FrameLoop.h"
#include "runtime/net/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

// Width and height from a PNG's header; {0, 0} when the file is no PNG.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    auto bytes = rt::io::readFile(path);
    // The signature takes 8 bytes, the length and name of the first chunk 8 more; width and height
    // follow at 16 and 20, which makes 24 bytes the least that can be read.
    if (!bytes || bytes->size() < 24 || bytes->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + at);
        // Most significant byte first: 00 00 01 40 is 320. The bytes are read as unsigned, since a
        // negative char would spoil the higher bits.
        return static_cast<int>((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    };
    return {be32(16), be32(20)};
}

// A filled square that takes pointer input (a container with its own graphics).
std::shared_ptr<rt::Container> square(double x, double y, double size) {
    auto s = std::make_shared<rt::Container>();
    s->graphics().beginFill(0xE8553A);
    s->graphics().drawRect(0, 0, size, size);
    s->setX(x);
    s->setY(y);
    return s;
}

TEST(Binary, BadCommandLinesEndWithOneLineAndExitCodeTwo) {
    testsupport::TempFolder dir;
    std::string badScript = (dir / "bad.txt").string();
    rt::io::writeFileReplacing(badScript, "100 tap 1 2\n200 wiggle 3 4\n");
    std::string badAlerts = (dir / "alerts.txt").string();
    rt::io::writeFileReplacing(badAlerts, "1\nyes\n");
    struct Case { std::vector<std::string> args; const char* mentions; };
    const Case cases[] = {
        {{"--headless", "--frobnicate"}, "unknown option --frobnicate"},
        {{"--headless", "--stage", "wide"}, "--stage"},
        {{"--headless", "--input", (dir / "missing.txt").string()}, "no such file"},
        {{"--headless", "--input", badScript}, "bad.txt:2:"},
        {{"--headless", "--player", "phone"}, "desktop or browser"},
        {{"--headless", "--alerts", badAlerts}, "alert script line 2"},
    };
    for (const auto& c : cases) {
        auto out = testsupport::runZibozabo(c.args);
        EXPECT_EQ(out.exitCode, 2) << c.args[1];
        EXPECT_NE(out.stderrText.find(c.mentions), std::string::npos) << out.stderrText;
        // The first line break must also be the last character, which makes it exactly one
        // finished line. Empty text would pass this comparison, with npos on both sides, but the
        // check above already fails for it.
        EXPECT_EQ(out.stderrText.find('\n'), out.stderrText.size() - 1) << out.stderrText;
    }
    EXPECT_EQ(testsupport::runZibozabo({"--help"}).exitCode, 0);
}

TEST(Binary, HeadlessRunWritesScreenshotsOfTheStage) {
    testsupport::TempFolder dir;
    auto early = dir / "early.png", late = dir / "late.png";
    // The later screenshot is asked for first, so the order of the options must not matter. It is
    // due at the very end of the run, at 400 ms, and must still be taken.
    auto out = testsupport::runZibozabo({"--headless", "--stage", "320x200", "--run-ms", "400", "--screenshot",
                                         "400:" + late.string(), "--screenshot", "0:" + early.string(),
                                         "--documents-dir", dir.path().string()});
    EXPECT_EQ(out.exitCode, 0) << out.stderrText;
    EXPECT_EQ(pngSize(early), std::make_pair(320, 200));
    EXPECT_EQ(pngSize(late), std::make_pair(320, 200));
}

TEST(Binary, WindowHostRunsOnTheDummyVideoDriver) {
    testsupport::TempFolder dir;
    auto shot = dir / "window.png";
    // The dummy drivers of SDL need neither a display nor a sound device, so the window host can
    // run on a machine without them.
    auto out = testsupport::runZibozabo({"--window", "--stage", "300x160", "--run-ms", "150", "--screenshot",
                                         "50:" + shot.string(), "--documents-dir", dir.path().string()},
                                        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(out.exitCode, 0) << out.stderrText;
    EXPECT_EQ(pngSize(shot), std::make_pair(300, 160));
}

// The app's run log goes to its file and is not kept in memory, where an hour of play grew it by megabytes.
TEST(HeadlessHost, TheRunLogKeepsNoLinesInMemoryUnlessAsked) {
    testsupport::TempFolder dir;
    for (bool keep : {false, true}) {
        rt::HostOptions options;
        options.headless = true;
        options.deviceFolder = (dir / "device").string();
        options.logPath = (dir / "run.log").string();
        options.keepLogLines = keep;
        std::string error;
        auto services = rt::Services::create(options, error);
        ASSERT_TRUE(services) << error;
        for (int i = 0; i < 1000; ++i) services->runtime().log->write("notify", "line " + std::to_string(i));
        EXPECT_EQ(services->runtime().log->lines().size(), keep ? 1000u : 0u);
        // The services go first, so that the file is read only after the log has been closed with
        // them.
        services.reset();
        auto written = rt::io::readFile(dir / "run.log");
        ASSERT_TRUE(written);
        // The leading 0 is the app's time: no frame has run yet.
        EXPECT_NE(written->find("0 notify line 999\n"), std::string::npos);
    }
}

// The installed app fills the screen: the dummy driver's one display is 1024 x 768.
TEST(Binary, WindowHostStartsFullScreenUnlessToldOtherwise) {
    testsupport::TempFolder dir;
    auto shot = dir / "full.png";
    // Without --window the given stage size gives way to the size of the display.
    auto out = testsupport::runZibozabo({"--stage", "300x160", "--run-ms", "400", "--screenshot", "300:" + shot.string(),
                                         "--documents-dir", dir.path().string()},
                                        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(out.exitCode, 0) << out.stderrText;
    EXPECT_EQ(pngSize(shot), std::make_pair(1024, 768));
}

TEST(HeadlessHost, ScriptedPressReachesTheShapeUnderIt) {
    testsupport::TempFolder dir;
    rt::HostOptions options;
    options.headless = true;
    options.runMs = 1000;
    options.deviceFolder = (dir / "device").string();
    std::string error;
    auto services = rt::Services::create(options, error);
    ASSERT_TRUE(services) << error;
    // The variable hides the namespace's name, but a name before :: is looked up only among
    // namespaces and types, so rt::PointerEvent still works below.
    rt::Runtime& rt = services->runtime();
    auto target = square(100, 100, 50);
    rt.stage->addChild(target);
    std::vector<std::string> heard;
    target->addEventListener(rt::PointerEvent::MOUSE_DOWN, [&](rt::Event& e) {
        auto* p = e.as<rt::PointerEvent>();
        heard.push_back("down " + std::to_string(static_cast<int>(p->localX)) + "," +
                        std::to_string(static_cast<int>(p->localY)) + " at " +
                        std::to_string(static_cast<int>(rt.clock->nowMs())));
    });
    target->addEventListener(rt::PointerEvent::CLICK, [&](rt::Event&) { heard.push_back("click"); });

    rt::PointerScript script;
    // The parser returns its error message, so an empty string means success.
    ASSERT_EQ(rt::parsePointerScript("400 press 10 10   # beside the square\n"
                                     "450 release 10 10\n"
                                     "500 tap 120 130\n",
                                     "script", script),
              "");
    rt::HeadlessHost host(*services);
    EXPECT_EQ(host.run(script), 0);
    // The press at (10, 10) misses the square and leaves no trace. The tap at (120, 130) is heard
    // in the square's own coordinates, 120 - 100 = 20 and 130 - 100 = 30, at the time the script
    // gives.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 20,30 at 500", "click"}));
    EXPECT_NEAR(rt.clock->nowMs(), 1000, 1e-6);
}

TEST(HeadlessRun, EachFrameKeepsTheOrderOfItsPhases) {
    testsupport::HeadlessRun run;
    rt::Runtime& rt = run.runtime();
    std::vector<std::string> order;
    auto target = square(0, 0, 100);
    rt.stage->addChild(target);
    target->addEventListener(rt::PointerEvent::MOUSE_DOWN, [&](rt::Event&) { order.push_back("input"); });
    auto clip = std::make_shared<rt::Clip>(3);
    clip->addFrameScript(2, [&] { order.push_back("timeline"); });
    // Held on its first frame, so that the script on frame 2 cannot run while the stage settles.
    // After play(), the next frame reaches it.
    clip->stop();
    rt.stage->addChild(clip);

    run.advance(100);
    // From here on, one piece of work for each phase is made ready for the same frame. They are
    // not registered in the order expected below, so that order can come only from the frame
    // itself.
    rt.timers->once(0, [&] { order.push_back("timer"); });
    rt.tweens->to(*target, 1, {{"x", 10}}, {.onStart = [&] { order.push_back("tween"); }});
    clip->play();
    rt.clock->addFrameCallback([&] { order.push_back("frame callback"); });
    rt.clock->addPoller([&] { order.push_back("poller"); });
    rt.clock->post([&] { order.push_back("posted"); });
    // Drops anything recorded during the setup, so that the list covers only the frame run by the
    // press.
    order.clear();
    run.press(50, 50);
    // The frame callback would show up again in a second frame; its single entry shows that all
    // seven came from one.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "tween", "timeline", "frame callback", "poller",
                                               "posted"}));
}

TEST(HeadlessRun, AppTimeRunsByFramesOnTheVirtualClock) {
    testsupport::HeadlessRun run;
    rt::Runtime& rt = run.runtime();
    std::vector<double> fired;
    rt.timers->once(1000, [&] { fired.push_back(rt.clock->nowMs()); });
    run.advance(1000);
    // One frame at 0 and 30 steps of 33.3 ms to reach 1000.
    EXPECT_EQ(rt.clock->frame(), 31);  // 0, 33.3, ..., 1000
    EXPECT_NEAR(run.nowMs(), 1000, 1e-9);
    EXPECT_EQ(fired, (std::vector<double>{1000}));
    run.advanceFrames(3);
    EXPECT_NEAR(run.nowMs(), 1100, 1e-9);
    EXPECT_TRUE(std::filesystem::is_directory(run.tempFolder()));
    EXPECT_EQ(run.deviceFolder().parent_path(), run.tempFolder());
}

TEST(HeadlessRun, PointerAndKeyboardReachTheStage) {
    testsupport::HeadlessRun run;
    rt::Stage& stage = run.stage();
    std::vector<std::string> got;
    auto record = [&](const char* what) {
        // what is copied because the handler outlives the call that made it; got is shared by all
        // handlers. For events without a pointer p is null, and only the name is recorded.
        return [&got, what](rt::Event& e) {
            auto* p = e.as<rt::PointerEvent>();
            got.push_back(std::string(what) + (p ? " " + std::to_string(static_cast<int>(p->stageX)) : ""));
        };
    };
    stage.addEventListener(rt::PointerEvent::MOUSE_DOWN, record("down"));
    stage.addEventListener(rt::PointerEvent::MOUSE_MOVE, record("move"));
    stage.addEventListener(rt::PointerEvent::MOUSE_UP, record("up"));
    stage.addEventListener(rt::Event::MOUSE_LEAVE, record("leave"));
    stage.addEventListener(rt::Event::RESIZE, record("resize"));

    run.drag(0, 10, 100, 10, 100);  // press, moves at 33 and 67 ms, the end point at 100 ms
    // Positions are cut to whole numbers, not rounded: two thirds of the way is 66.7 and reads 66.
    EXPECT_EQ(got, (std::vector<std::string>{"down 0", "move 33", "move 66", "move 100", "up 100"}));
    got.clear();
    auto name = std::make_shared<rt::TextField>(*run.runtime().fonts);
    name->setType(rt::TextFieldType::Input);
    name->setPosition(200, 200);
    name->setWidth(200);
    name->setHeight(40);
    stage.addChild(name);
    // The tap puts the focus into the field; without it the typed text would have nowhere to go.
    run.tap(210, 210);
    run.type("Lena");
    run.key(rt::TextFocus::Key::Backspace);
    EXPECT_EQ(name->text(), "Len");
    // The stage has also heard the tap, which must not mix with the two events checked next.
    got.clear();
    run.leave();
    run.resize(800, 600);
    EXPECT_EQ(got, (std::vector<std::string>{"leave", "resize"}));
    EXPECT_EQ(stage.stageWidth(), 800);
}

TEST(HeadlessRun, ScreenshotShowsTheStage) {
    testsupport::HeadlessRun run(rt::HostOptions{.stageWidth = 200, .stageHeight = 100});
    run.stage().addChild(square(20, 20, 40));
    // Runs a frame without moving time on, so that the square is drawn before the picture is
    // taken.
    run.advance(0);
    auto path = run.tempFolder() / "shot.png";
    ASSERT_TRUE(run.screenshot(path));
    // Pixels read as alpha, red, green, blue. (40, 40) lies within the square, which spans 20 to
    // 60; (150, 50) shows the bare white stage.
    EXPECT_EQ(run.renderer().pixel(40, 40), 0xFFE8553Au);
    EXPECT_EQ(run.renderer().pixel(150, 50), 0xFFFFFFFFu);
    EXPECT_EQ(pngSize(path), std::make_pair(200, 100));
}

}  // namespace

namespace {

TEST(HeadlessRun, AppTimeWaitsForADownloadInFlight) {
    testsupport::LoopbackServer server;
    server.addFile("/info.xml", std::string(20000, 'x'));
    // 20000 bytes at 100000 per second take about 0.2 s of real time, in which unhindered frames
    // could race far ahead.
    server.setBehaviour("/info.xml", testsupport::LoopbackServer::Behaviour::throttled(100000));  // ~0.2 s
    testsupport::HeadlessRun run;
    bool done = false;
    double doneAt = -1;
    run.runtime().http->get(server.url("/info.xml"), rt::HttpMode::Bytes,
                            {.done = [&](rt::HttpResult& r) {
                                done = r.ok && r.body.size() == 20000;
                                doneAt = run.nowMs();
                            }});
    // Frames run far faster than the transfer; each waits for news from it, so at most a few
    // frames of app time pass, whatever the machine's speed.
    for (int i = 0; i < 100 && !done; ++i) run.advanceFrames(1);
    EXPECT_TRUE(done);
    // The loop could go on for 100 frames, about 3333 ms, so a download that finishes only near
    // its end still fails here. The -1 of a download that never ended would pass, which is why
    // done is checked first.
    EXPECT_LT(doneAt, 3000);
}

TEST(HeadlessRun, AnUnchangedStageIsNotDrawnAgain) {
    testsupport::HeadlessRun run;
    // A loop of its own on the same services, because its run tells whether the frame was drawn.
    rt::FrameLoop loop(run.services());
    auto box = square(10, 10, 10);
    run.stage().addChild(box);
    EXPECT_TRUE(loop.run(0, true));
    EXPECT_FALSE(loop.run(33, true));
    box->setX(20);
    EXPECT_TRUE(loop.run(66, true));
    // Drawing uses up the change: the move at 66 ms causes one new picture, not one in every later
    // frame.
    EXPECT_FALSE(loop.run(100, true));
}

}  // namespace
