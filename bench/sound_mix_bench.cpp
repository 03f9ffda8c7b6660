// The sound mix at the app's own levels: how loud the speech of every language stands against the
// looping ambiences and the one-shot effects (loudest 400 ms of each file as the mixer plays it).
// Speech must stand at least 6 dB above every ambience, and no effect more than 6 dB above speech.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "support/LocalAssetPack.h"
#include "support/MixLoudness.h"

namespace {

const std::vector<std::string> kLanguages = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};

void printGroup(const testsupport::MixGroup& g) {
    std::printf("  %-17s %4zu files  quietest %6.1f dB (%s)\n  %-17s             loudest  %6.1f dB (%s)\n",
                g.title.c_str(), g.files.size(), g.quietest().loudnessDb, g.quietest().name.c_str(), "",
                g.loudest().loudnessDb, g.loudest().name.c_str());
}

void BM_SoundMixLevels(benchmark::State& state) {
    if (!testsupport::localAssetPack().error.empty()) {
        state.SkipWithError(testsupport::localAssetPack().error.c_str());
        return;
    }
    testsupport::SoundMix mix;
    for (auto _ : state) mix = testsupport::measureSoundMix(kLanguages);
    for (const auto* g : {&mix.speech, &mix.ambience, &mix.effects, &mix.music})
        if (!g->error.empty() || g->files.empty()) {
            state.SkipWithError((g->title + ": " + g->error).c_str());
            return;
        }
    std::printf("sound mix (effects 1.0, speech %.1f, music %.1f; loudest 400 ms of each file):\n",
                zz::SpeechPlayerMediator::SPEECH_VOLUME, zz::MusicPlayerMediator::MUSIC_VOLUME);
    for (const auto* g : {&mix.speech, &mix.ambience, &mix.effects, &mix.music}) printGroup(*g);
    std::printf("  speech above the loudest ambience: %+.1f dB (needs at least +6)\n", mix.speechOverAmbienceDb());
    std::printf("  loudest effect above speech:       %+.1f dB (needs at most +6)\n", mix.effectOverSpeechDb());
    state.counters["speechMinDb"] = mix.speech.quietest().loudnessDb;
    state.counters["ambienceMaxDb"] = mix.ambience.loudest().loudnessDb;
    state.counters["effectMaxDb"] = mix.effects.loudest().loudnessDb;
    state.counters["speechOverAmbienceDb"] = mix.speechOverAmbienceDb();
    state.counters["effectOverSpeechDb"] = mix.effectOverSpeechDb();
}
BENCHMARK(BM_SoundMixLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
