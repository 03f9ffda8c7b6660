#pragma once
// HeadlessRun: the whole headless runtime for one test, as the binary builds it with --headless.
//
//   testsupport::HeadlessRun run;                 // 1363x768 stage, temp device and documents folders
//   run.startApp();                               // zz::createApp on the run's services (optional)
//   run.advance(1000);                            // app time on by 1000 ms, frame by frame at 30 fps
//   run.tap(682, 568);                            // pointer input at stage pixels, one frame each
//   run.drag(100, 100, 300, 100, 500);            // press, a move every frame for 500 ms, release
//   run.type("Lea"); run.key(Key::Backspace);     // keyboard for the focused input field
//   run.screenshot("out.png");                    // draws the stage now and writes a PNG
//   run.log().linesOf("notify");                  // the run log
//
// Frame n runs at app time n * 1000 / 30 ms; the first frame (at 0 ms) runs on the first advance.
// Each pointer call queues its reports and runs one frame, so they pass through the frame's input
// phase like a child's; the call returns after that frame, its tweens and timers included.
// The services are those of the binary's headless run: the recording mixer instead of the speakers,
// the clip library and fonts from files/, HTTP and unpacking for real (each frame waits for news
// from work in flight). To run the built binary itself, see support/RunBinary.h.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/host/HostOptions.h"
#include "runtime/text/TextFocus.h"
#include "support/TempFolder.h"

namespace zz {
class App;
}

namespace rt {
class HeadlessHost;
class Services;
class Renderer;
class Stage;
class Log;
}  // namespace rt

namespace testsupport {

class HeadlessRun {
public:
    // Options as the command line would give them; headless is forced, and an empty device or
    // documents folder becomes a folder inside the run's temporary folder.
    explicit HeadlessRun(rt::HostOptions options = {});
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    zz::App& startApp();
    zz::App* app() { return app_.get(); }

    rt::Runtime& runtime();
    rt::Services& services() { return *services_; }
    rt::Stage& stage();
    rt::Log& log();
    rt::Renderer& renderer();
    const std::filesystem::path& tempFolder() const { return temp_.path(); }
    std::filesystem::path deviceFolder() const { return options_.deviceFolder; }

    // App time of the last frame run (0 before any).
    double nowMs() const;
    void advance(double ms);
    void advanceFrames(int count);

    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    void tap(double x, double y);
    void drag(double x1, double y1, double x2, double y2, double durationMs);
    void leave();
    void resize(int width, int height);
    // Keyboard for the input field that has the focus (a press on it gives it the focus).
    void type(const std::string& utf8);
    void key(rt::TextFocus::Key key);

    // Draws the stage as it stands; false when the file cannot be written.
    bool screenshot(const std::filesystem::path& path);

private:
    TempFolder temp_;
    rt::HostOptions options_;
    std::unique_ptr<rt::Services> services_;
    std::unique_ptr<rt::HeadlessHost> host_;
    std::unique_ptr<zz::App> app_;
};

}  // namespace testsupport
