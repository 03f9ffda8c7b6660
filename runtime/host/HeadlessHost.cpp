/*
 * Steps the app through computed frame times instead of a wall clock. runUntil(), runFrames() and
 * run() all advance through runFrame(), so nextFrame_ is the one position in app time they share.
 * run() queues the reports that are due, runs the frame that takes them, then writes the
 * screenshots that came due.
 */
#include "runtime/host/HeadlessHost.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "runtime/animation/FrameClock.h"
#include "runtime/host/PointerScript.h"
#include "runtime/host/Services.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {
// Frame times are floating point; the slack lets a time meant to equal a frame's count as reached
// in that frame.
constexpr double kSlackMs = 1e-6;
}

double HeadlessHost::nextFrameMs() const { return FrameClock::frameTimeMs(nextFrame_); }

void HeadlessHost::runFrame() {
    // Waiting first lets finished background work reach the pollers of this same frame.
    services_.settleBackground();
    loop_.run(nextFrameMs(), false);
    ++nextFrame_;
}

void HeadlessHost::runUntil(double ms) {
    while (nextFrameMs() <= ms + kSlackMs) runFrame();
}

void HeadlessHost::runFrames(int count) {
    for (int i = 0; i < count; ++i) runFrame();
}

bool HeadlessHost::screenshot(const std::string& path) {
    services_.renderer().render();
    return services_.renderer().savePng(path);
}

int HeadlessHost::run(const PointerScript& script) {
    const HostOptions& options = services_.options();
    std::vector<HostOptions::Screenshot> shots = options.screenshots;
    // The loop below looks only at the next shot, so the list must be in time order.
    std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.atMs < b.atMs; });

    double endMs = options.runMs;
    if (endMs < 0) {
        // With the last report at 500 ms and a shot at 800 the run ends at 800; with neither, only
        // frame 0 runs.
        endMs = script.lastMs();
        if (!shots.empty()) endMs = std::max(endMs, shots.back().atMs);
    }

    std::size_t nextReport = 0, nextShot = 0;
    int status = 0;
    do {
        // Read before runFrame() moves the counter on.
        const double now = nextFrameMs();
        for (; nextReport < script.reports.size() && script.reports[nextReport].atMs <= now + kSlackMs; ++nextReport) {
            const PointerReport& r = script.reports[nextReport];
            InputEvent e;
            e.kind = r.kind == PointerReport::Kind::Press     ? InputEvent::Kind::Press
                     : r.kind == PointerReport::Kind::Release ? InputEvent::Kind::Release
                                                              : InputEvent::Kind::Move;
            e.x = r.x;
            e.y = r.y;
            queue(e);
        }
        runFrame();
        // A screenshot shows the first frame at or after its time.
        for (; nextShot < shots.size() && shots[nextShot].atMs <= now + kSlackMs; ++nextShot) {
            if (!screenshot(shots[nextShot].path)) {
                std::fprintf(stderr, "zibozabo: cannot write %s\n", shots[nextShot].path.c_str());
                status = 1;
            }
        }
    } while (nextFrameMs() <= endMs + kSlackMs);
    return status;
}

}  // namespace rt
