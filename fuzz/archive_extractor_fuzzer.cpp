// The zip extractor on any bytes: whatever the archive holds, the job ends (completed or failed, never
// hanging), nothing lands outside the target folder and no link is made, and the limits hold.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/archive/Extractor.h"

namespace fs = std::filesystem;

namespace {

// Used twice: as the free space the extractor is told it has, and as the bound on the bytes found
// on disk afterwards (8 << 20 = 8388608).
constexpr std::uint64_t kFreeBytes = 8u << 20;

// Made once per process and reused for every input; the process id in the name keeps fuzzers
// running side by side apart.
const fs::path& sandbox() {
    static const fs::path folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        fs::path p = fs::path(tmp && *tmp ? tmp : "/tmp") / ("zz-extractor-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(p);
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

// Aborts because libFuzzer takes the signal as a crash and keeps the input that led to it.
[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path root = sandbox();
    const fs::path archive = root / "archive.zip";
    const fs::path target = root / "out";
    {
        // The inner scope closes the stream, so the bytes are flushed before unpacking starts.
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    rt::Extractor extractor;
    bool ended = false;
    rt::ExtractHandlers handlers;
    handlers.progress = [](double percent) {
        // Written as a negated range so that NaN, which fails both comparisons, is a finding too.
        if (!(percent >= 0 && percent <= 100)) finding("progress outside 0-100");
    };
    handlers.failed = [&](const std::string& message) {
        if (message.empty()) finding("a failure without a message");
        ended = true;
    };
    handlers.completed = [&] { ended = true; };
    extractor.unpack(archive, target, std::move(handlers), {.freeBytes = kFreeBytes});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended) {
        if (std::chrono::steady_clock::now() > deadline) finding("the job did not end");
        extractor.waitForEvents(std::chrono::milliseconds(50));
        extractor.poll();
    }

    std::uint64_t written = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
        const auto& path = it->path();
        // symlink_status looks at the entry itself; status would follow a link and hide it.
        auto status = fs::symlink_status(path, ec);
        if (fs::is_symlink(status)) finding("a link was made: " + path.string());
        if (path == archive || path == target) continue;
        // out/a/b gives a/b, while a sibling of out such as x gives ../x, whose first part is
        // "..".
        auto rel = path.lexically_relative(target);
        if (rel.empty() || *rel.begin() == "..") finding("written outside the target: " + path.string());
        if (fs::is_regular_file(status)) written += fs::file_size(path, ec);
    }
    if (written > kFreeBytes) finding("more written than the free space: " + std::to_string(written));
    // The next input must start without these files, or they would count towards its written
    // bytes.
    fs::remove_all(target, ec);
    return 0;
}
