#pragma once
// The app's sound side on the recording mixer: the model (with SoundProxy) and the two players,
// with an app clock the test moves frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "controller/notifications/PlaySoundNotification.h"
#include "model/SoundProxy.h"
#include "runtime/Runtime.h"
#include "runtime/audio/Mixer.h"
#include "runtime/device/Device.h"
#include "runtime/host/HostOptions.h"
#include "runtime/host/Log.h"
#include "view/MusicPlayerMediator.h"
#include "view/SoundPlayerMediator.h"

namespace zztest {

class SoundApp {
public:
    explicit SoundApp(const std::filesystem::path& documents, std::string player = "Desktop") {
        device.playerType = std::move(player);
        device.manufacturer = "Linux";
        device.cpuArchitecture = "x64";
        device.systemLanguage = "en";
        device.documentsDir = documents;
        log.setTimeSource([this] { return now; });
        mixer = rt::openRecordingMixer(log, [this] { return now; });
        runtime.log = &log;
        runtime.device = &device;
        runtime.options = &options;
        runtime.mixer = mixer.get();
        facade = std::make_unique<zz::ApplicationFacade>(runtime);
        root = std::make_unique<zz::ZiboZabo>(*facade, runtime);
        root->onAddedToStage();
        soundPlayer = &facade->makeMediator<zz::SoundPlayerMediator>();
        musicPlayer = &facade->makeMediator<zz::MusicPlayerMediator>();
        sounds().loadSounds();
        advance(0);
    }
    ~SoundApp() {
        facade.reset();
        root.reset();
    }

    zz::SoundProxy& sounds() { return *facade->retrieveProxy<zz::SoundProxy>(zz::SoundProxy::NAME); }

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
    void playSound(const std::string& id, bool loop = false, int random = 0, bool multiply = false) {
        send(zz::ApplicationFacade::PLAY_SOUND_CMD, zz::PlaySoundNotification(id, loop, random, multiply));
    }

    // Sound lines of the log (category "sound", or "music") that start with `what`.
    std::vector<std::string> lines(const std::string& category, const std::string& what) const {
        std::vector<std::string> out;
        for (auto& line : log.linesOf(category))
            if (line.rfind(what, 0) == 0) out.push_back(line);
        return out;
    }
    int starts(const std::string& fileFragment, const std::string& category = "sound") const {
        int n = 0;
        for (auto& line : lines(category, "start "))
            if (line.find(fileFragment) != std::string::npos) ++n;
        return n;
    }

    double now = 0;
    rt::Log log;
    rt::Device device;
    rt::HostOptions options;
    std::unique_ptr<rt::Mixer> mixer;
    rt::Runtime runtime;
    std::unique_ptr<zz::ApplicationFacade> facade;
    std::unique_ptr<zz::ZiboZabo> root;
    zz::SoundPlayerMediator* soundPlayer = nullptr;
    zz::MusicPlayerMediator* musicPlayer = nullptr;
};

}  // namespace zztest
