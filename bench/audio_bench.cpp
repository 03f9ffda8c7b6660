// What the sound side costs: loading the packaged catalogue (decoded, as the speakers' workers do,
// and measured only, as the headless mixer does) and mixing many voices in one audio block.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/audio/AudioFileCache.h"
#include "runtime/audio/MixCore.h"

namespace {

std::vector<std::string> catalogueFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"/files/sounds", "/files/music"})
        for (auto& e : std::filesystem::directory_iterator(std::string(ZZ_SOURCE_DIR) + folder))
            if (e.path().extension() == ".mp3") files.push_back(e.path().string());
    return files;
}

// Every effect decoded in full (music is streamed, so only measured), from a cold cache.
void BM_DecodeEffectCatalogue(benchmark::State& state) {
    auto files = catalogueFiles();
    double bytes = 0;
    for (auto _ : state) {
        rt::AudioFileCache cache;
        std::string error;
        bytes = 0;
        for (auto& f : files) {
            if (f.find("/files/music/") != std::string::npos) {
                rt::Mp3Info info;
                auto b = cache.compressed(f, info, error);
                bytes += b ? static_cast<double>(b->size()) : 0;
            } else {
                auto pcm = cache.decoded(f, error);
                bytes += pcm ? static_cast<double>(pcm->samples.size() * 2) : 0;
            }
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["heldMB"] = bytes / 1e6;  // memory the loaded catalogue holds
}
BENCHMARK(BM_DecodeEffectCatalogue)->Unit(benchmark::kMillisecond);

// The headless mixer's load: the exact length of every file, from a cold cache.
void BM_MeasureCatalogue(benchmark::State& state) {
    auto files = catalogueFiles();
    for (auto _ : state) {
        rt::AudioFileCache cache;
        std::string error;
        rt::Mp3Info info;
        for (auto& f : files) benchmark::DoNotOptimize(cache.info(f, info, error));
    }
}
BENCHMARK(BM_MeasureCatalogue)->Unit(benchmark::kMillisecond);

// A second load of the same unchanged files (a catalogue built again).
void BM_ReloadCatalogueCached(benchmark::State& state) {
    auto files = catalogueFiles();
    rt::AudioFileCache cache;
    std::string error;
    for (auto& f : files) cache.decoded(f, error);
    for (auto _ : state)
        for (auto& f : files) benchmark::DoNotOptimize(cache.decoded(f, error));
}
BENCHMARK(BM_ReloadCatalogueCached)->Unit(benchmark::kMillisecond);

// One 1024-frame block (23 ms of sound at 44.1 kHz) with N voices: effects resampled from their
// file rates, plus one streamed music track.
void BM_MixBlock(benchmark::State& state) {
    auto files = catalogueFiles();
    rt::AudioFileCache cache;
    rt::MixCore core(44100);
    std::string error;
    int voices = static_cast<int>(state.range(0));
    rt::ChannelId id = 1;
    for (auto& f : files) {
        if (id > static_cast<rt::ChannelId>(voices)) break;
        rt::MixCore::Start s;
        s.id = id++;
        s.loops = 999999;
        if (f.find("/files/music/") != std::string::npos) {
            rt::Mp3Info info;
            s.stream = rt::Mp3Stream::open(cache.compressed(f, info, error), f, error);
        } else {
            s.pcm = cache.decoded(f, error);
        }
        core.add(std::move(s));
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        core.render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = core.voiceCount();
}
BENCHMARK(BM_MixBlock)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
