/*
 * Brings up the model, then both players, then the sounds, so that a test finds everything in
 * place once the constructor returns. A test sends a play request through the facade, moves the
 * clock, and counts with starts() what reached the mixer's log.
 */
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
#include "RecordingMixerApp.h"
#include "controller/notifications/PlaySoundNotification.h"
#include "model/SoundProxy.h"
#include "view/MusicPlayerMediator.h"
#include "view/SoundPlayerMediator.h"

namespace zztest {

class SoundApp : public RecordingMixerApp {
public:
    explicit SoundApp(const std::filesystem::path& documents, std::string player = "Desktop")
        : RecordingMixerApp(documents, std::move(player), "en") {
        // The model has to come first: sounds() looks SoundProxy up in the facade and dereferences
        // the result unchecked.
        startModel();
        soundPlayer = &facade->makeMediator<zz::SoundPlayerMediator>();
        musicPlayer = &facade->makeMediator<zz::MusicPlayerMediator>();
        sounds().loadSounds();
        advance(0);
    }

    zz::SoundProxy& sounds() { return *facade->retrieveProxy<zz::SoundProxy>(zz::SoundProxy::NAME); }

    void playSound(const std::string& id, bool loop = false, int random = 0, bool multiply = false) {
        send(zz::ApplicationFacade::PLAY_SOUND_CMD, zz::PlaySoundNotification(id, loop, random, multiply));
    }

    // Matches by substring, so an empty fragment counts every start line of the category.
    int starts(const std::string& fileFragment, const std::string& category = "sound") const {
        int n = 0;
        for (auto& line : lines(category, "start "))
            if (line.find(fileFragment) != std::string::npos) ++n;
        return n;
    }

    // Not deleted here; both point at what makeMediator returned.
    zz::SoundPlayerMediator* soundPlayer = nullptr;
    zz::MusicPlayerMediator* musicPlayer = nullptr;
};

}  // namespace zztest
