#pragma once
// The app's model on a bare runtime with the recording mixer, in a given documents folder, with an app clock
// the test moves frame by frame: what the sound and the speech fixtures build their players on.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "runtime/Runtime.h"
#include "runtime/audio/Mixer.h"
#include "runtime/device/Device.h"
#include "runtime/host/HostOptions.h"
#include "runtime/host/Log.h"

namespace zztest {

class RecordingMixerApp {
public:
    RecordingMixerApp(const std::filesystem::path& documents, std::string player, std::string language) {
        device.playerType = std::move(player);
        device.manufacturer = "Linux";
        device.cpuArchitecture = "x64";
        device.systemLanguage = std::move(language);
        device.documentsDir = documents;
        log.setTimeSource([this] { return now; });
        mixer = rt::openRecordingMixer(log, [this] { return now; });
        runtime.log = &log;
        runtime.device = &device;
        runtime.options = &options;
        runtime.mixer = mixer.get();
    }
    ~RecordingMixerApp() {
        facade.reset();
        root.reset();
    }

    // The facade and the view root, once the device is set up as the test wants it.
    void startModel() {
        facade = std::make_unique<zz::ApplicationFacade>(runtime);
        root = std::make_unique<zz::ZiboZabo>(*facade, runtime);
        root->onAddedToStage();
    }

    // Frames of 1000/30 ms, polling the mixer as the host does.
    void advance(double ms) {
        double until = now + ms;
        mixer->poll();
        while (now + 1000.0 / 30 <= until + 1e-9) {
            now += 1000.0 / 30;
            mixer->poll();
        }
    }
    void send(const std::string& name, rt::Body body = {}) { facade->sendNotification(name, std::move(body)); }

    // The log's lines of one category ("sound", "music", ...) that start with `what`.
    std::vector<std::string> lines(const std::string& category, const std::string& what = "") const {
        std::vector<std::string> out;
        for (auto& line : log.linesOf(category))
            if (line.rfind(what, 0) == 0) out.push_back(line);
        return out;
    }

    double now = 0;
    rt::Log log;
    rt::Device device;
    rt::HostOptions options;
    std::unique_ptr<rt::Mixer> mixer;
    rt::Runtime runtime;
    std::unique_ptr<zz::ApplicationFacade> facade;
    std::unique_ptr<zz::ZiboZabo> root;
};

}  // namespace zztest
