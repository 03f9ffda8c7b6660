// Downloading the 50 MB archive over loopback with the runtime's HTTP client into a file (as the
// fallback transfer does) against the `curl` command writing the same file from the same server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

#include "BenchArchive.h"
#include "runtime/io/Files.h"
#include "runtime/net/HttpClient.h"
#include "support/LoopbackServer.h"

using namespace std::chrono_literals;

namespace {

testsupport::LoopbackServer& server() {
    static testsupport::LoopbackServer s;
    static bool ready = [] {
        s.addFile("/assets/speech_en.zip", *rt::io::readFile(benchArchive()));
        return true;
    }();
    (void)ready;
    return s;
}

std::filesystem::path target(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / name;
}

void BM_HttpClientToFile(benchmark::State& state) {
    auto& s = server();
    rt::HttpClient http;
    const auto file = target("zz-download-bench.zip");
    for (auto _ : state) {
        std::optional<rt::HttpResult> result;
        http.get(s.url("/assets/speech_en.zip"), rt::HttpMode::WholeUncached,
                 {nullptr, nullptr, [&](rt::HttpResult& r) { result = std::move(r); }}, {.saveTo = file});
        while (!result) {
            // A host loop that polls every millisecond; at 30 frames a second the end is seen
            // up to one frame later, which says nothing about the transfer.
            std::this_thread::sleep_for(1ms);
            http.poll();
        }
        if (!result->ok) state.SkipWithError(result->error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(file)));
    std::filesystem::remove(file);
}

void BM_CurlCommand(benchmark::State& state) {
    auto& s = server();
    const auto file = target("zz-download-bench-curl.zip");
    std::string command = "curl -s -f -o " + file.string() + " " + s.url("/assets/speech_en.zip");
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(benchArchive())));
    std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(BM_HttpClientToFile)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_CurlCommand)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
