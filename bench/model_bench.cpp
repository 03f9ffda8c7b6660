// The app model's share of the start: building the facade, the seven model objects and the view root
// (the wording of the start language is parsed on the way), and reading and writing the settings file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/ConfigurationProxy.h"
#include "runtime/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/host/HostOptions.h"
#include "runtime/host/Log.h"
#include "support/ZipFixtures.h"

namespace {

struct Bare {
    explicit Bare(const std::filesystem::path& documents) {
        device.documentsDir = documents;
        runtime.log = &log;
        runtime.device = &device;
        runtime.options = &options;
    }
    rt::Log log;
    rt::Device device;
    rt::HostOptions options;
    rt::Runtime runtime;
};

void BM_StartupCommand(benchmark::State& state) {
    testsupport::TempFolder dir;
    Bare bare(dir.path());
    for (auto _ : state) {
        zz::ApplicationFacade facade(bare.runtime);
        auto root = std::make_shared<zz::ZiboZabo>(facade, bare.runtime);
        root->onAddedToStage();
        benchmark::DoNotOptimize(facade.retrieveProxy(zz::ConfigurationProxy::NAME));
        bare.log.clear();
    }
}
BENCHMARK(BM_StartupCommand)->Unit(benchmark::kMicrosecond);

void BM_SettingsFileSaveAndLoad(benchmark::State& state) {
    testsupport::TempFolder dir;
    Bare bare(dir.path());
    zz::ApplicationFacade facade(bare.runtime);
    auto root = std::make_shared<zz::ZiboZabo>(facade, bare.runtime);
    root->onAddedToStage();
    auto* config = facade.retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    for (auto _ : state) {
        config->saveSettingsFile();
        config->loadSettingsFile();
        bare.log.clear();
    }
}
BENCHMARK(BM_SettingsFileSaveAndLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
