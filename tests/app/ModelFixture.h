/*
 * Fills a device description and host options from a setup struct, hangs them with a log on a
 * runtime, and starts the facade and view root on it. The temporary-folder fixture supplies a path
 * to use as the documents folder and reads or writes the settings file below it. To test a start
 * with stored settings, write the file before constructing the model on that folder.
 */
#pragma once
// Builds the app's model on a bare runtime (a log, a device description, no window) in a fresh
// temporary documents folder, so each test starts like a first run on a new machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/ConfigurationProxy.h"
#include "model/TrackingProxy.h"
#include "model/WordingProxy.h"
#include "runtime/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/host/HostOptions.h"
#include "runtime/host/Log.h"

namespace zztest {

struct ModelSetup {
    std::string player = "Desktop";
    std::string systemLanguage = "en";
    int stageWidth = 1363;
    int stageHeight = 768;
    std::filesystem::path deviceFolder;  // as --device-folder gives it
};

class Model {
public:
    explicit Model(const std::filesystem::path& documents, ModelSetup setup = {}) {
        device.playerType = setup.player;
        device.manufacturer = "Linux";
        device.cpuArchitecture = "x64";
        device.systemLanguage = setup.systemLanguage;
        device.documentsDir = documents;
        device.deviceFolderOverride = setup.deviceFolder;
        options.stageWidth = setup.stageWidth;
        options.stageHeight = setup.stageHeight;
        // The runtime keeps addresses of this object's own members. They stay valid because the
        // declared destructor and the unique_ptr member leave the class neither movable nor
        // copyable.
        runtime.log = &log;
        runtime.device = &device;
        runtime.options = &options;
        facade = std::make_unique<zz::ApplicationFacade>(runtime);
        root = std::make_shared<zz::ZiboZabo>(*facade, runtime);
        root->onAddedToStage();
    }
    ~Model() {
        // Members would otherwise go in reverse order, root first; the explicit resets release the
        // facade while the root, runtime, device and log still exist.
        facade.reset();
        root.reset();
    }

    zz::ConfigurationProxy& config() {
        return *facade->retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    }
    zz::WordingProxy& wording() { return *facade->retrieveProxy<zz::WordingProxy>(zz::WordingProxy::NAME); }
    zz::TrackingProxy& tracking() {
        return *facade->retrieveProxy<zz::TrackingProxy>(zz::TrackingProxy::NAME);
    }

    rt::Log log;
    rt::Device device;
    rt::HostOptions options;
    rt::Runtime runtime;
    std::unique_ptr<zz::ApplicationFacade> facade;
    std::shared_ptr<zz::ZiboZabo> root;
};

// A fresh folder under the system's temporary folder, removed with the fixture.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random draws keep test processes running side by side apart; create_directories
        // accepts an existing folder, so a clash would pass unnoticed.
        dir = std::filesystem::temp_directory_path() / ("zz-model-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path settingsFile() const { return dir / "zibozabo" / "data.xml"; }
    std::string readSettings() const {
        // A missing file gives an empty string, just as an empty file does.
        std::ifstream in(settingsFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeSettings(const std::string& text) const {
        // An ofstream creates no folders, so the parent must exist first; existing contents are
        // replaced.
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile(), std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

}  // namespace zztest
