// Unpacking the 50 MB archive with the runtime's extractor against `unzip -q` on the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

#include "BenchArchive.h"
#include "runtime/archive/Extractor.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Both benchmarks unpack into this one folder, so each empties it, untimed, before every pass:
// neither ever writes over files left by the other.
fs::path outFolder() { return fs::temp_directory_path() / "zz-bench-unpacked"; }

void BM_ExtractorUnpack(benchmark::State& state) {
    fs::path archive = benchArchive();
    rt::Extractor extractor;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(outFolder());
        state.ResumeTiming();
        bool ended = false;
        std::string error;
        // Either callback ends the wait, and an empty error afterwards means success. Both write
        // to locals of this pass through references, so the loop below must not be left before one
        // of them has run.
        extractor.unpack(archive, outFolder(), {nullptr, nullptr, [&](const std::string& m) { error = m; ended = true; },
                                                [&] { ended = true; }});
        while (!ended) {
            std::this_thread::sleep_for(1ms);
            extractor.poll();
        }
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    // Counts the size of the zip itself, not of the unpacked files, in both benchmarks, so that
    // their rates compare.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(archive)));
    fs::remove_all(outFolder());
}

void BM_UnzipCommand(benchmark::State& state) {
    fs::path archive = benchArchive();
    std::string command = "unzip -q -o " + archive.string() + " -d " + outFolder().string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(outFolder());
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(archive)));
    fs::remove_all(outFolder());
}

}  // namespace

// Wall time is needed here: this thread's CPU time would leave out its sleeps and, below, the work
// of the unzip child process.
BENCHMARK(BM_ExtractorUnpack)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
