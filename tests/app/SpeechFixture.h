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
#include "RecordingMixerApp.h"
#include "model/ConfigurationProxy.h"
#include "model/SpeechProxy.h"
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

class SpeechApp : public RecordingMixerApp {
public:
    explicit SpeechApp(const std::filesystem::path& documents, SpeechSetup setup = {})
        : RecordingMixerApp(documents, setup.player, setup.language) {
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
        startModel();
        player = &facade->makeMediator<zz::SpeechPlayerMediator>();
        recorder = &facade->makeMediator<SpeechReportRecorder>(&now);
        if (setup.buildCatalogue) {
            speech().initSpeechObjects();
            speech().loadSounds();
        }
        advance(0);
    }

    zz::SpeechProxy& speech() { return *facade->retrieveProxy<zz::SpeechProxy>(zz::SpeechProxy::NAME); }
    zz::ConfigurationProxy& config() {
        return *facade->retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    }
    const std::vector<SpeechReport>& reports() const { return recorder->reports; }

    // The real length of a catalogue entry's recording, in ms.
    double lengthOf(const std::string& id) {
        auto* entry = speech().getSpeechById(id);
        return entry && entry->sound() ? entry->sound()->durationMs() : -1;
    }

    zz::SpeechPlayerMediator* player = nullptr;
    SpeechReportRecorder* recorder = nullptr;
};

}  // namespace zztest
