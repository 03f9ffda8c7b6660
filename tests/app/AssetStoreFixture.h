#pragma once
// The app's model on the headless runtime (real HTTP client and extractor, virtual clock), for
// the asset store: each fixture is a first run on a fresh device folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "controller/StartupCommand.h"
#include "model/AssetDownloadProxy.h"
#include "model/ConfigurationProxy.h"
#include "runtime/device/Device.h"
#include "runtime/host/Log.h"
#include "runtime/io/Files.h"
#include "runtime/mvc/Mediator.h"
#include "support/HeadlessRun.h"

namespace zztest {

// Runs a check whenever one of its names is sent, at the moment of the send.
class Hearer : public rt::Mediator {
public:
    Hearer(rt::Facade& facade, std::vector<std::string> names, std::function<void(const rt::Notification&)> fn)
        : rt::Mediator(facade, "TestHearer" + std::to_string(count()++)), names_(std::move(names)), fn_(std::move(fn)) {}
    static int& count() {
        static int n = 0;
        return n;
    }
    std::vector<std::string> listNotificationInterests() const override { return names_; }
    void handleNotification(const rt::Notification& n) override { fn_(n); }

private:
    std::vector<std::string> names_;
    std::function<void(const rt::Notification&)> fn_;
};

struct AssetSetup {
    std::string assetsUrl;
    std::string manufacturer = "Linux";  // "Android" takes the stream road
    std::string player = "desktop";
    std::string language = "en";
    bool tradeFair = false;
    std::uint64_t freeBytes = 0;  // the free space the device reports; 0: the real one
};

// A machine whose volumes have a fixed amount of free space.
class FixedSpaceDevice : public rt::Device {
public:
    FixedSpaceDevice(const rt::Device& real, std::uint64_t bytes) : rt::Device(real), bytes_(bytes) {}
    std::uint64_t freeSpaceBytes(const std::filesystem::path&) const override { return bytes_; }

private:
    std::uint64_t bytes_;
};

class AssetStore {
public:
    explicit AssetStore(const AssetSetup& setup = {}) : run(options(setup)) {
        if (setup.freeBytes > 0) {
            realDevice = run.runtime().device;
            fixedSpace = std::make_unique<FixedSpaceDevice>(*realDevice, setup.freeBytes);
            run.runtime().device = fixedSpace.get();
        }
        run.runtime().device->manufacturer = setup.manufacturer;
        facade = std::make_unique<zz::ApplicationFacade>(run.runtime());
        root = std::make_unique<zz::ZiboZabo>(*facade, run.runtime());
        // The model alone: the store is driven by the tests, with no view root deciding screens.
        zz::StartupCommand::registerModel(*facade, *root);
        config().IS_TRADE_FAIR_VERSION = setup.tradeFair;
        if (setup.language != config().currentLanguage().id)
            config().changeLanguage(*config().getLanguageSettingsById(setup.language));
        run.log().clear();
    }
    ~AssetStore() {
        facade.reset();
        root.reset();
        if (fixedSpace) run.runtime().device = realDevice;
    }

    zz::AssetDownloadProxy& assets() {
        return *facade->retrieveProxy<zz::AssetDownloadProxy>(zz::AssetDownloadProxy::NAME);
    }
    zz::ConfigurationProxy& config() {
        return *facade->retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    }
    std::filesystem::path device() const { return run.deviceFolder(); }
    std::filesystem::path file(const std::string& rel) const { return device() / rel; }
    void put(const std::string& rel, const std::string& content = "x") const {
        rt::io::writeFileAtomically(file(rel), content);
    }

    // The notifications sent so far whose name starts with one of the prefixes, as logged.
    std::vector<std::string> sent(std::vector<std::string> prefixes = {"ASSET_", "INFO_"}) {
        std::vector<std::string> out;
        for (const auto& line : run.log().linesOf("notify"))
            for (const auto& p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    out.push_back(line);
                    break;
                }
        return out;
    }
    bool sentOne(const std::string& name) {
        for (const auto& line : sent({name}))
            if (line == name || line.rfind(name + " ", 0) == 0) return true;
        return false;
    }

    // Runs frames until `done` holds, for at most `maxMs` of app time.
    bool advanceUntil(const std::function<bool()>& done, double maxMs = 20000) {
        double end = run.nowMs() + maxMs;
        while (!done()) {
            if (run.nowMs() >= end) return false;
            run.advance(100);
        }
        return true;
    }
    bool advanceUntilSent(const std::string& name, double maxMs = 20000) {
        return advanceUntil([&] { return sentOne(name); }, maxMs);
    }

    void hear(std::vector<std::string> names, std::function<void(const rt::Notification&)> fn) {
        facade->registerMediator(std::make_unique<Hearer>(*facade, std::move(names), std::move(fn)));
    }

    testsupport::HeadlessRun run;
    std::unique_ptr<FixedSpaceDevice> fixedSpace;
    rt::Device* realDevice = nullptr;
    std::unique_ptr<zz::ApplicationFacade> facade;
    std::unique_ptr<zz::ZiboZabo> root;

private:
    static rt::HostOptions options(const AssetSetup& setup) {
        rt::HostOptions o;
        o.assetsUrl = setup.assetsUrl;
        o.player = setup.player;
        return o;
    }
};

}  // namespace zztest
