// Loading the speech catalogue of one language from the local asset pack: every recording decoded from a
// cold cache on one core (what the speakers' mixer does once per file), the app's whole build and load on
// the headless mixer, and a build again over files that did not change.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/ConfigurationProxy.h"
#include "model/SpeechProxy.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioFileCache.h"
#include "runtime/audio/Mixer.h"
#include "runtime/device/Device.h"
#include "runtime/host/HostOptions.h"
#include "runtime/host/Log.h"
#include "support/LocalAssetPack.h"
#include "support/TempFolder.h"

namespace {

const char* const LANGUAGES[] = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};

std::vector<std::string> speechFiles(const std::string& lang) {
    std::vector<std::string> files;
    for (const auto& row : zz::SpeechProxy::rowsForLanguage(lang))
        files.push_back((testsupport::localAssetPack().assets / ("assets_" + lang) / "speech" / row.fileName).string());
    return files;
}

// Every file of the language decoded in full, one after another, from a cold cache.
void BM_DecodeSpeechCatalogue(benchmark::State& state) {
    const std::string lang = LANGUAGES[state.range(0)];
    state.SetLabel(lang);
    if (!testsupport::localAssetPack().error.empty()) {
        state.SkipWithError(testsupport::localAssetPack().error.c_str());
        return;
    }
    auto files = speechFiles(lang);
    double seconds = 0;
    for (auto _ : state) {
        rt::AudioFileCache cache;
        std::string error;
        seconds = 0;
        for (auto& f : files) {
            auto pcm = cache.decoded(f, error);
            if (!pcm) {
                state.SkipWithError(error.c_str());
                return;
            }
            seconds += static_cast<double>(pcm->frames()) / pcm->sampleRate;
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["audioSeconds"] = seconds;
}
BENCHMARK(BM_DecodeSpeechCatalogue)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// The app on the headless mixer, with the pack in its device folder.
struct SpeechModel {
    explicit SpeechModel(const std::string& lang) {
        device.playerType = "Desktop";
        device.systemLanguage = lang;
        device.documentsDir = dir.path();
        device.deviceFolderOverride = dir.path() / "device";
        std::filesystem::create_directories(device.deviceFolderOverride);
        std::filesystem::create_directory_symlink(testsupport::localAssetPack().assets,
                                                  device.deviceFolderOverride / "assets");
        log.keepLines(false);
        runtime.log = &log;
        runtime.device = &device;
        runtime.options = &options;
        newMixer();
        facade = std::make_unique<zz::ApplicationFacade>(runtime);
        root = std::make_unique<zz::ZiboZabo>(*facade, runtime);
        root->onAddedToStage();
        speech = facade->retrieveProxy<zz::SpeechProxy>(zz::SpeechProxy::NAME);
    }
    ~SpeechModel() {
        facade.reset();
        root.reset();
    }
    // A mixer of its own holds a cache of its own: a new one knows no file yet.
    void newMixer() {
        mixer = rt::openRecordingMixer(log, [] { return 0.0; });
        runtime.mixer = mixer.get();
    }
    void buildAndLoad() {
        speech->initSpeechObjects();
        speech->loadSounds();
        mixer->poll();
    }
    testsupport::TempFolder dir;
    rt::Log log;
    rt::Device device;
    rt::HostOptions options;
    rt::Runtime runtime;
    std::unique_ptr<rt::Mixer> mixer;
    std::unique_ptr<zz::ApplicationFacade> facade;
    std::unique_ptr<zz::ZiboZabo> root;
    zz::SpeechProxy* speech = nullptr;
};

// Build and load as the title screen does it, each time on a mixer that knows none of the files.
void BM_BuildAndLoadSpeechCatalogue(benchmark::State& state) {
    SpeechModel model("de");
    for (auto _ : state) {
        state.PauseTiming();
        model.newMixer();
        state.ResumeTiming();
        model.buildAndLoad();
    }
    state.counters["entries"] = static_cast<double>(model.speech->entries().size());
}
BENCHMARK(BM_BuildAndLoadSpeechCatalogue)->Unit(benchmark::kMillisecond);

// The title screen shown again: the same files, unchanged.
void BM_RebuildSpeechCatalogue(benchmark::State& state) {
    SpeechModel model("de");
    model.buildAndLoad();
    for (auto _ : state) model.buildAndLoad();
}
BENCHMARK(BM_RebuildSpeechCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
