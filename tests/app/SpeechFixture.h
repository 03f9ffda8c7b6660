#pragma once
// The speech side of the app on the recording mixer: the model (with SpeechProxy), the speech player
// and a recorder of its reports, in a device folder that holds the local asset pack's speech, with an
// app clock the test moves frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/ConfigurationProxy.h"
#include "model/SpeechProxy.h"
#include "runtime/Runtime.h"
#include "runtime/audio/Mixer.h"
#include "runtime/device/Device.h"
#include "runtime/host/HostOptions.h"
#include "runtime/host/Log.h"
#include "support/LocalAssetPack.h"
#include "view/SpeechPlayerMediator.h"

namespace zztest {

// One report of the speech player, as its hearers get it.
struct SpeechReport {
    std::string name;
    std::string id;  // "" for a report without a body
    double atMs = 0;
    bool operator==(const SpeechReport&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SpeechReport& r) {
    return out << r.name << "(" << r.id << ")@" << r.atMs;
}

class SpeechReportRecorder : public rt::Mediator {
public:
    SpeechReportRecorder(rt::Facade& facade, const double* now) : rt::Mediator(facade, "SpeechReportRecorder"), now_(now) {}
    std::vector<std::string> listNotificationInterests() const override {
        using F = zz::ApplicationFacade;
        return {F::SPEECH_PLAYING_COMPLETED_INF, F::SPEECH_PLAYING_ABORTED_INF,
                F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, F::SPEECH_PLAYING_GAME_INTRO_ABORTED_INF};
    }
    void handleNotification(const rt::Notification& n) override {
        reports.push_back({n.name(), n.body().text(), *now_});
    }
    std::vector<SpeechReport> reports;

private:
    const double* now_;
};

struct SpeechSetup {
    std::string language = "en";
    bool withSpeech = true;       // the device folder holds the pack's asset folders
    bool buildCatalogue = true;   // as the welcome screen does: build and load
    std::string player = "Desktop";
};

class SpeechApp {
public:
    explicit SpeechApp(const std::filesystem::path& documents, SpeechSetup setup = {}) {
        device.playerType = setup.player;
        device.manufacturer = "Linux";
        device.cpuArchitecture = "x64";
        device.systemLanguage = setup.language;
        device.documentsDir = documents;
        device.deviceFolderOverride = documents / "device";
        std::filesystem::create_directories(device.deviceFolderOverride);
        if (setup.withSpeech) {
            // The pack's per-language folders, as a download leaves them in the device folder.
            EXPECT_EQ(testsupport::localAssetPack().error, "");
            std::error_code ec;
            std::filesystem::create_directory_symlink(testsupport::localAssetPack().assets,
                                                      device.deviceFolderOverride / "assets", ec);
            EXPECT_FALSE(ec) << ec.message();
        }
        log.setTimeSource([this] { return now; });
        mixer = rt::openRecordingMixer(log, [this] { return now; });
        runtime.log = &log;
        runtime.device = &device;
        runtime.options = &options;
        runtime.mixer = mixer.get();
        facade = std::make_unique<zz::ApplicationFacade>(runtime);
        root = std::make_unique<zz::ZiboZabo>(*facade, runtime);
        root->onAddedToStage();
        player = &facade->makeMediator<zz::SpeechPlayerMediator>();
        recorder = &facade->makeMediator<SpeechReportRecorder>(&now);
        if (setup.buildCatalogue) {
            speech().initSpeechObjects();
            speech().loadSounds();
        }
        advance(0);
    }
    ~SpeechApp() {
        facade.reset();
        root.reset();
    }

    zz::SpeechProxy& speech() { return *facade->retrieveProxy<zz::SpeechProxy>(zz::SpeechProxy::NAME); }
    zz::ConfigurationProxy& config() {
        return *facade->retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    }
    const std::vector<SpeechReport>& reports() const { return recorder->reports; }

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

    // The real length of a catalogue entry's recording, in ms.
    double lengthOf(const std::string& id) {
        auto* entry = speech().getSpeechById(id);
        return entry && entry->sound() ? entry->sound()->durationMs() : -1;
    }
    // The log's lines of one category that start with `what`.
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
    zz::SpeechPlayerMediator* player = nullptr;
    SpeechReportRecorder* recorder = nullptr;
};

}  // namespace zztest
