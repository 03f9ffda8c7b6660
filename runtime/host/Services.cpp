#include "runtime/host/Services.h"

#include <malloc.h>

#include "runtime/animation/FrameClock.h"
#include "runtime/animation/Timers.h"
#include "runtime/animation/Tweens.h"
#include "runtime/archive/Extractor.h"
#include "runtime/audio/Mixer.h"
#include "runtime/device/Alerts.h"
#include "runtime/device/Device.h"
#include "runtime/device/Lifecycle.h"
#include "runtime/device/PhotoLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/host/Log.h"
#include "runtime/io/Files.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/net/HttpClient.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/TextFocus.h"
#include "runtime/video/VideoService.h"

namespace rt {

template <class T>
T* Services::own(std::unique_ptr<T> service) {
    return own(std::shared_ptr<T>(std::move(service)));
}

template <class T>
T* Services::own(std::shared_ptr<T> service) {
    T* raw = service.get();
    owned_.push_back(std::move(service));
    return raw;
}

namespace {

// Decoding, download and unpacking threads would each get a heap arena of their own, and what they free
// stays with that arena; one shared arena, set at program start before any thread exists, keeps the app
// inside its memory budget.
[[maybe_unused]] const bool kOneHeapArena = mallopt(M_ARENA_MAX, 1) == 1;
// Large blocks (pictures, video frames, whole files read in) get pages of their own that go back to the
// system when freed. Left to itself the heap raises this limit to the largest block ever freed, and from
// then on such blocks come from the heap, whose freed room stays resident: 30 MB after the bus stop.
[[maybe_unused]] const bool kLargeBlocksMapped = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;

}  // namespace

Services::Services(const HostOptions& options) : options_(options) { runtime_.options = &options_; }

Services::~Services() {
    renderer_.reset();
    while (!owned_.empty()) owned_.pop_back();  // the newest first: later services lean on earlier ones
}

std::unique_ptr<Services> Services::create(const HostOptions& options, std::string& error, SharedServices shared) {
    std::unique_ptr<Services> services(new Services(options));
    error = services->build(shared);
    if (!error.empty()) return nullptr;
    return services;
}

std::string Services::build(const SharedServices& shared) {
    Runtime& rt = runtime_;
    const bool headless = options_.headless;

    rt.log = own(std::make_unique<Log>());
    // A run of hours writes megabytes of log lines: only a test that reads them back keeps them.
    rt.log->keepLines(options_.keepLogLines);
    if (!options_.logPath.empty() && !rt.log->openFile(options_.logPath))
        return "cannot write the log file " + options_.logPath;
    rt.clock = own(std::make_unique<FrameClock>());
    rt.log->setTimeSource([clock = rt.clock] { return clock->nowMs(); });
    rt.timers = own(std::make_unique<Timers>(*rt.clock));
    rt.tweens = own(std::make_unique<Tweens>(*rt.clock));

    // Fonts before the stage: the text fields in the tree lay out with them until the very end.
    try {
        rt.fonts = shared.fonts ? shared.fonts : own(std::make_unique<Fonts>());
    } catch (const FontError& e) {
        return e.what();
    }
    // The clip library reads files/library on first use of each clip.
    rt.library = own(std::make_unique<ClipLibrary>(rt.fonts));
    rt.stage = own(std::make_shared<Stage>(options_.stageWidth, options_.stageHeight));
    renderer_ = std::make_unique<Renderer>(*rt.stage);
    rt.textFocus = own(std::make_unique<TextFocus>(*rt.stage));

    rt.device = own(std::make_unique<Device>(makeDevice(options_)));

    auto now = [clock = rt.clock] { return clock->nowMs(); };
    rt.mixer = own(headless ? openRecordingMixer(*rt.log, now) : openDeviceMixer(*rt.log, now));
    rt.clock->addPoller([mixer = rt.mixer] { mixer->poll(); });

    // Background services hand their completions over in the frame's completions phase.
    rt.http = own(std::make_unique<HttpClient>());
    rt.clock->addPoller([http = rt.http] { http->poll(); });
    background_.push_back({[http = rt.http] { return http->activeCount() > 0; },
                           [http = rt.http](std::chrono::milliseconds t) { return http->waitForEvents(t); }});
    rt.extractor = own(std::make_unique<Extractor>());
    rt.clock->addPoller([ex = rt.extractor] { ex->poll(); });
    background_.push_back({[ex = rt.extractor] { return ex->activeCount() > 0; },
                           [ex = rt.extractor](std::chrono::milliseconds t) { return ex->waitForEvents(t); }});

    rt.lifecycle = own(std::make_unique<Lifecycle>());
    if (headless) {
        std::string script;
        if (!options_.alertScript.empty()) {
            auto text = io::readFile(options_.alertScript);
            if (!text) return "cannot read the alert script " + options_.alertScript;
            script = *text;
        }
        try {
            rt.alerts = own(openScriptedAlerts(*rt.log, *rt.clock, script));
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
    } else {
        rt.alerts = own(openNativeAlerts(*rt.log, *rt.clock));
    }
    rt.clock->addPoller([alerts = rt.alerts] { alerts->poll(); });

    // A headless run never writes into the user's pictures.
    rt.photos = own(headless ? openCapturedPhotos(*rt.log) : openPicturesFolder(*rt.log, rt.device->picturesDir));

    // Video decodes for real in both hosts, so headless runs show real pictures and real timing;
    // --video-manifest swaps in the fake for runs that must not depend on video files.
    std::optional<VideoManifest> fakeVideos;
    if (!options_.videoManifest.empty()) {
        std::string why;
        fakeVideos = VideoManifest::load(options_.videoManifest, why);
        if (!fakeVideos) return "bad video manifest: " + why;
    }
    rt.video = own(std::make_unique<VideoService>(*rt.log, *rt.clock, *rt.stage, rt.mixer, std::move(fakeVideos),
                                                  options_.videoPlanes));
    rt.clock->addPoller([video = rt.video] { video->poll(); });
    background_.push_back({[video = rt.video] { return video->busy(); },
                           [video = rt.video](std::chrono::milliseconds t) { return video->waitForEvents(t); }});
    return {};
}

void Services::settleBackground(std::chrono::milliseconds patience) {
    bool busy = false;
    for (const auto& b : background_) busy = busy || b.busy();
    if (!busy) {
        stalled_ = false;
        return;
    }
    if (stalled_) {
        // Only a quick look: work that went silent must not slow every frame down.
        for (const auto& b : background_)
            if (b.busy() && b.wait(std::chrono::milliseconds(0))) stalled_ = false;
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const auto& b : background_)
            if (b.busy() && b.wait(std::chrono::milliseconds(5))) return;
        bool still = false;
        for (const auto& b : background_) still = still || b.busy();
        if (!still) return;
    }
    stalled_ = true;
}

}  // namespace rt
