/*
 * Runs the app's services and a headless host inside a test process. Time moves only when a test
 * asks: the input methods queue events on the host and then run a frame, so the effects of that
 * frame are there when the call returns. Services come first, then the host, then the app if
 * startApp() is called, and the destructor takes them down in reverse.
 */
#include "support/HeadlessRun.h"

#include <stdexcept>

#include "AppEntry.h"
#include "runtime/animation/FrameClock.h"
#include "runtime/host/FrameLoop.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/host/Services.h"
#include "runtime/text/Fonts.h"

namespace testsupport {

namespace {
rt::InputEvent pointer(rt::InputEvent::Kind kind, double x, double y) {
    rt::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}
}  // namespace

HeadlessRun::HeadlessRun(rt::HostOptions options) : options_(std::move(options)) {
    options_.headless = true;
    options_.keepLogLines = true;  // the tests read the run log back
    // An empty folder option is pointed into this run's temporary folder, so runs do not share
    // device state or documents by default.
    if (options_.deviceFolder.empty()) options_.deviceFolder = (temp_.path() / "device").string();
    if (options_.documentsDir.empty()) options_.documentsDir = (temp_.path() / "documents").string();
    std::string error;
    // Registering the fonts costs tens of milliseconds; every run of the test process shares them.
    static rt::Fonts fonts;
    services_ = rt::Services::create(options_, error, {.fonts = &fonts});
    if (!services_) throw std::runtime_error("headless services: " + error);
    host_ = std::make_unique<rt::HeadlessHost>(*services_);
}

HeadlessRun::~HeadlessRun() {
    app_.reset();  // the app lets go of the services before they go
    host_.reset();
    services_.reset();
}

zz::App& HeadlessRun::startApp() {
    // A second call returns the app that already runs.
    if (!app_) app_ = zz::createApp(services_->runtime());
    return *app_;
}

rt::Runtime& HeadlessRun::runtime() { return services_->runtime(); }
rt::Stage& HeadlessRun::stage() { return *runtime().stage; }
rt::Log& HeadlessRun::log() { return *runtime().log; }
rt::Renderer& HeadlessRun::renderer() { return services_->renderer(); }
double HeadlessRun::nowMs() const { return services_->runtime().clock->nowMs(); }

void HeadlessRun::advance(double ms) {
    // Before the first frame the target counts from 0; after that it counts from the last frame.
    // With the last frame at 1000, advance(500) runs the host until 1500.
    double from = runtime().clock->frame() == 0 ? 0 : nowMs();
    host_->runUntil(from + ms);
}

void HeadlessRun::advanceFrames(int count) { host_->runFrames(count); }

void HeadlessRun::press(double x, double y) {
    host_->queue(pointer(rt::InputEvent::Kind::Press, x, y));
    host_->runFrames(1);
}

void HeadlessRun::move(double x, double y) {
    host_->queue(pointer(rt::InputEvent::Kind::Move, x, y));
    host_->runFrames(1);
}

void HeadlessRun::release(double x, double y) {
    host_->queue(pointer(rt::InputEvent::Kind::Release, x, y));
    host_->runFrames(1);
}

// Both events go into the same frame, whereas press() followed by release() takes two.
void HeadlessRun::tap(double x, double y) {
    host_->queue(pointer(rt::InputEvent::Kind::Press, x, y));
    host_->queue(pointer(rt::InputEvent::Kind::Release, x, y));
    host_->runFrames(1);
}

void HeadlessRun::drag(double x1, double y1, double x2, double y2, double durationMs) {
    press(x1, y1);
    const double start = nowMs();
    // Each move is placed where the pointer should be at the time of the frame about to run. For a
    // 100 ms drag from x 0 to 300 at 30 fps, the frames at 33.3 and 66.7 ms move to 100 and 200.
    // The small tolerance keeps rounding from giving the frame at 100 ms a move of its own. A
    // duration of 0 skips the loop, and so the division.
    while (host_->nextFrameMs() < start + durationMs - 1e-6) {
        double f = (host_->nextFrameMs() - start) / durationMs;
        move(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
    }
    // Queued without a frame of its own, so the last move and the release share one and the drag
    // ends exactly on the target.
    host_->queue(pointer(rt::InputEvent::Kind::Move, x2, y2));
    release(x2, y2);
}

void HeadlessRun::leave() {
    host_->queue(pointer(rt::InputEvent::Kind::Leave, 0, 0));
    host_->runFrames(1);
}

void HeadlessRun::resize(int width, int height) {
    rt::InputEvent e;
    e.kind = rt::InputEvent::Kind::Resize;
    e.width = width;
    e.height = height;
    host_->queue(e);
    host_->runFrames(1);
}

void HeadlessRun::type(const std::string& utf8) {
    rt::InputEvent e;
    e.kind = rt::InputEvent::Kind::Text;
    e.text = utf8;
    host_->queue(e);
    host_->runFrames(1);
}

void HeadlessRun::key(rt::TextFocus::Key key) {
    rt::InputEvent e;
    e.kind = rt::InputEvent::Kind::Key;
    e.key = key;
    host_->queue(e);
    host_->runFrames(1);
}

bool HeadlessRun::screenshot(const std::filesystem::path& path) { return host_->screenshot(path.string()); }

}  // namespace testsupport
