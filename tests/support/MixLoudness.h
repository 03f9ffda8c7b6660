#pragma once
// How loud each of our sound files is as the mixer plays it: effects and ambiences at full volume,
// speech at the speech player's volume, music at the music player's. Loudness is the highest mean
// square over any 400 ms (a mono file's one channel sounds on both), short sounds padded with
// silence, in dB of full scale.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/audio/Mp3File.h"
#include "support/LocalAssetPack.h"
#include "view/MusicPlayerMediator.h"
#include "view/SpeechPlayerMediator.h"

namespace testsupport {

inline double momentaryLoudnessDb(const rt::Pcm& pcm, double volume) {
    const long window = std::lround(0.4 * pcm.sampleRate);
    const std::int64_t frames = pcm.frames();
    if (window <= 0 || frames == 0) return -120;
    std::vector<double> power(frames);
    for (std::int64_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < pcm.channels; ++c) sum += std::pow(pcm.samples[i * pcm.channels + c] / 32768.0, 2);
        power[i] = sum / pcm.channels;
    }
    double sum = 0, best = 0;
    for (std::int64_t i = 0; i < frames; ++i) {
        sum += power[i];
        if (i >= window) sum -= power[i - window];
        best = std::max(best, sum);
    }
    return 10 * std::log10(std::max(best / window * volume * volume, 1e-12));
}

struct MixedFile {
    std::string name;
    double loudnessDb = 0;
};

struct MixGroup {
    std::string title;
    std::vector<MixedFile> files;
    std::string error;  // a file that could not be read
    const MixedFile& quietest() const {
        return *std::min_element(files.begin(), files.end(), [](auto& a, auto& b) { return a.loudnessDb < b.loudnessDb; });
    }
    const MixedFile& loudest() const {
        return *std::max_element(files.begin(), files.end(), [](auto& a, auto& b) { return a.loudnessDb < b.loudnessDb; });
    }
};

// The files of one folder whose names contain `part`, measured at `volume`.
inline void measureFolder(MixGroup& group, const std::filesystem::path& folder, const std::string& part, double volume,
                          const std::string& prefix = "") {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".mp3" && e.path().filename().string().find(part) != std::string::npos)
            paths.push_back(e.path());
    if (paths.empty()) group.error = "no files in " + folder.string();
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
        std::string error;
        auto pcm = rt::decodeMp3(rt::readFileBytes(p.string(), error), p.string(), error);
        if (!pcm) {
            group.error = error;
            continue;
        }
        group.files.push_back({prefix + p.filename().string(), momentaryLoudnessDb(*pcm, volume)});
    }
}

struct SoundMix {
    MixGroup speech{"speech"}, ambience{"ambience loops"}, effects{"one-shot effects"}, music{"music"};
    double speechOverAmbienceDb() const { return speech.quietest().loudnessDb - ambience.loudest().loudnessDb; }
    double effectOverSpeechDb() const { return effects.loudest().loudnessDb - speech.quietest().loudnessDb; }
};

// Our own effects and music from files/, the speech of the given languages from the local asset pack.
inline SoundMix measureSoundMix(const std::vector<std::string>& languages) {
    SoundMix mix;
    const std::filesystem::path files = std::filesystem::path(ZZ_SOURCE_DIR) / "files";
    measureFolder(mix.ambience, files / "sounds", "_LOOPABLE", 1.0);
    measureFolder(mix.effects, files / "sounds", "_ONESHOT", 1.0);
    measureFolder(mix.music, files / "music", ".mp3", zz::MusicPlayerMediator::MUSIC_VOLUME);
    for (const auto& lang : languages)
        measureFolder(mix.speech, localAssetPack().assets / ("assets_" + lang) / "speech", ".mp3",
                      zz::SpeechPlayerMediator::SPEECH_VOLUME, lang + "/");
    return mix;
}

}  // namespace testsupport
