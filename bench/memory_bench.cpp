// Resident memory of the whole headless app in each screen, one screen after the other in one process as a
// child goes through them: the first start's download of English speech from the local asset pack, the
// title screen, the world, each of the six games (played for a while, then left by its back button), the
// settings with each of their pages, and the certificate. Every frame is drawn, as in the window.
// For each screen: rss_MB, what is resident when the screen has been played; peak_MB, the most that was
// resident while it was on (the peak is reset as the screen begins); tiles_MB and cached_MB, the pictures
// the renderer keeps between frames; heap_used_MB, what the heap holds in use, and anon_MB, what is resident
// without a file behind it (the rest of rss_MB is libraries and fonts mapped from their files). The time
// column says nothing here. The headless mixer decodes no sound and no window is shown: the speakers'
// decoded sounds (about 20 MB) and the window come on top.
// The screens carry on one from the other, so run the whole binary (a filter leaves out what came before).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "AppEntry.h"
#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/BitmapCache.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HostOptions.h"
#include "runtime/host/Log.h"
#include "runtime/mvc/Facade.h"
#include "runtime/render/Renderer.h"
#include "support/HeadlessRun.h"
#include "support/LocalAssetPack.h"
#include "view/AlertBoxMediator.h"
#include "view/AssetDownloadMediator.h"
#include "view/CertificateMediator.h"
#include "view/IngameButtonsMediator.h"
#include "view/SettingsMediator.h"
#include "view/WelcomeMediator.h"

namespace {

using F = zz::ApplicationFacade;
using Page = zz::SettingsMediator::Page;

// A field of /proc/self/status (given in kB, that is KiB) in MB of 10^6 bytes (VmRSS, VmHWM); -1 when it
// cannot be read.
double statusMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024 / 1e6;
    return -1;
}

// A field of /proc/self/smaps_rollup (kB) in MB of 10^6 bytes.
double rollupMb(const std::string& field) {
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024 / 1e6;
    return -1;
}

// Lets VmHWM start again from what is resident now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

class Journey {
public:
    Journey() : run_(options()) {}

    static rt::HostOptions options() {
        rt::HostOptions o;
        o.assetsUrl = testsupport::localAssetPack().baseUrl;
        return o;
    }

    // Runs the app on for `ms`, drawing every frame that changed, as the window host does.
    void play(double ms) {
        const double end = run_.nowMs() + ms;
        while (run_.nowMs() < end) frame();
    }
    void frame() {
        run_.advanceFrames(1);
        run_.renderer().render();
    }
    bool playUntil(const std::function<bool()>& done, double maxMs) {
        const double end = run_.nowMs() + maxMs;
        while (!done()) {
            if (run_.nowMs() >= end) return false;
            frame();
        }
        return true;
    }
    void tapOn(const rt::DisplayObject& o) {
        auto r = o.getBounds(&run_.stage());
        run_.tap(r.x + r.width / 2, r.y + r.height / 2);
        run_.renderer().render();
    }
    bool sent(const std::string& name) {
        for (const auto& line : run_.log().linesOf("notify"))
            if (line.rfind(name, 0) == 0) return true;
        return false;
    }
    template <class M>
    M& mediator() {
        return *run_.app()->facade()->retrieveMediator<M>(M::NAME);
    }
    zz::ConfigurationProxy& config() {
        return *run_.app()->facade()->retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    }
    void send(const std::string& name, rt::Body body = {}) { run_.app()->facade()->sendNotification(name, std::move(body)); }
    testsupport::HeadlessRun& run() { return run_; }

    // To see that the journey goes where it says: ZZ_MEMORY_SHOTS=DIR keeps a picture of each screen.
    std::string screenName;
    void look() {
        if (const char* dir = std::getenv("ZZ_MEMORY_SHOTS")) run_.screenshot(std::string(dir) + "/" + screenName + ".png");
    }

    // The first start: English chosen, its speech fetched and unpacked, up to the title screen.
    std::string downloadScreen() {
        if (!testsupport::localAssetPack().error.empty()) return testsupport::localAssetPack().error;
        run_.startApp();
        play(1500);
        auto& screen = mediator<zz::AssetDownloadMediator>();
        tapOn(screen.part("languageButton_en"));
        tapOn(screen.part("btnStart"));
        play(100);
        look();
        return playUntil([&] { return sent(F::SHOW_WELCOME_SCREEN_CMD); }, 120000) ? "" : "the title never came";
    }
    std::string title() {
        play(8000);
        look();
        return "";
    }
    std::string world() {
        tapOn(mediator<zz::WelcomeMediator>().btnPlay());
        // The first Play tells that the videos come from the Internet; the child says OK.
        auto& alert = mediator<zz::AlertBoxMediator>();
        if (alert.container().visible()) tapOn(*alert.box().getChildByName("btnAccept"));
        play(6000);
        // A walk to the next level and back.
        run_.drag(1000, 300, 400, 300, 300);
        play(3000);
        look();
        run_.drag(400, 300, 1000, 300, 300);
        play(3000);
        return "";
    }
    // A game as the level layer starts it, its intro and first steps with the pointer sweeping over the
    // board, then the back button to the world.
    std::string game(zz::GameSettings& settings) {
        send(F::HIDE_GAMES_CMD);
        send(F::START_GAME_CMD, &settings);
        play(4000);
        send(F::HIDE_GAME_HELP_CMD, &settings);
        play(2000);
        run_.press(682, 420);
        for (int i = 0; i < 150; ++i) {
            run_.stage().pointerMove(682 + 250 * std::sin(i * 0.1), 420 - 200 * std::cos(i * 0.13));
            frame();
        }
        run_.release(682, 420);
        play(3000);
        look();
        auto& back = *mediator<zz::IngameButtonsMediator>().backButton();
        if (!back.mouseEnabled()) return "the back button is disabled";
        tapOn(back);
        play(3000);
        return "";
    }
    std::string settings() {
        send(F::SHOW_SETTINGS_MENU_CMD);
        play(1000);
        auto& settings = mediator<zz::SettingsMediator>();
        for (Page page : {Page::Language, Page::Personalize, Page::Video, Page::Imprint}) {
            tapOn(settings.mainButton(page));
            play(1500);
            if (page == Page::Personalize) look();
            tapOn(settings.backButton());
            play(1000);
        }
        tapOn(settings.backButton());
        play(1000);
        return "";
    }
    std::string certificate() {
        send(F::SHOW_CERTIFICATE_CMD);
        play(3000);
        look();
        tapOn(mediator<zz::CertificateMediator>().backButton());
        play(1000);
        return "";
    }

private:
    testsupport::HeadlessRun run_;
};

Journey& journey() {
    static Journey j;
    return j;
}

void measure(benchmark::State& state, const std::string& name, const std::function<std::string(Journey&)>& screen) {
    auto& j = journey();
    std::string error;
    for (auto _ : state) {
        resetPeak();
        j.screenName = name;
        error = screen(j);
    }
    if (!error.empty()) state.SkipWithError(error.c_str());
    state.counters["rss_MB"] = statusMb("VmRSS");
    state.counters["peak_MB"] = statusMb("VmHWM");
    // What the heap holds for the app, against what is resident without a file behind it: the difference is
    // heap room freed but not given back, thread stacks and the libraries' own mappings.
    const auto heap = mallinfo2();
    state.counters["heap_used_MB"] = double(heap.uordblks + heap.hblkhd) / 1e6;
    state.counters["anon_MB"] = rollupMb("Anonymous");
    state.counters["tiles_MB"] = rt::Graphics::tileMemory() / 1e6;
    state.counters["cached_MB"] = rt::DisplayObject::BitmapCache::memory() / 1e6;
}

// Registered in the order a child meets the screens; each one carries on from the last.
const bool registered = [] {
    auto add = [](const std::string& name, std::function<std::string(Journey&)> screen) {
        benchmark::RegisterBenchmark(("BM_ResidentMemory/" + name).c_str(),
                                     [name, screen](benchmark::State& s) { measure(s, name, screen); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    add("download", [](Journey& j) { return j.downloadScreen(); });
    add("title", [](Journey& j) { return j.title(); });
    add("world", [](Journey& j) { return j.world(); });
    using Getter = zz::GameSettings& (zz::ConfigurationProxy::*)() const;
    const std::pair<const char*, Getter> games[] = {
        {"toothbrush", &zz::ConfigurationProxy::gameToothbrushSettings},
        {"busstation", &zz::ConfigurationProxy::gameBusstationSettings},
        {"school", &zz::ConfigurationProxy::gameSchoolSettings},
        {"homework", &zz::ConfigurationProxy::gameHomeworkSettings},
        {"swing", &zz::ConfigurationProxy::gameSwingSettings},
        {"bedtime", &zz::ConfigurationProxy::gameBedtimeSettings},
    };
    for (const auto& [name, getter] : games)
        add(name, [getter](Journey& j) { return j.game((j.config().*getter)()); });
    add("settings", [](Journey& j) { return j.settings(); });
    add("certificate", [](Journey& j) { return j.certificate(); });
    return true;
}();

}  // namespace
