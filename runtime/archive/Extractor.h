#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {

struct ExtractHandlers {
    std::function<void()> started;
    std::function<void(double percent)> progress;  // 0..100, share of the uncompressed bytes written
    std::function<void(const std::string& message)> failed;
    std::function<void()> completed;
};

using ExtractJobId = std::uint64_t;

// What an unpacking may cost, checked against the sizes the entries declare before anything is
// written; an entry that turns out longer than it declared fails the job as it is written.
struct ExtractLimits {
    std::uint64_t freeBytes = 0;   // room on the target's volume; 0: unknown, not checked
    double maxRatio = 100;         // unpacked bytes per archive byte, past kRatioFloor
    static constexpr std::uint64_t kRatioFloor = 16u << 20;  // smaller contents may compress as they like
};

// Unpacks zip archives into folders, entry by entry in chunks, on a worker thread per job; the
// handlers run only inside poll() on the main thread. Before anything is written every entry is
// checked: an entry that would land outside the target folder (absolute, "..", backslashes, drive
// letters) or that is a link or a device fails the whole job, and so does an archive that would not
// fit the free space or that expands far beyond its own size (a zip bomb).
class Extractor {
public:
    Extractor();
    ~Extractor();
    Extractor(const Extractor&) = delete;
    Extractor& operator=(const Extractor&) = delete;

    ExtractJobId unpack(const std::filesystem::path& archive, const std::filesystem::path& folder,
                        ExtractHandlers handlers, ExtractLimits limits = {});
    // Stops the job after the chunk being written; no handler of it runs afterwards. What was
    // already written stays.
    void cancel(ExtractJobId id);
    void poll();
    std::size_t activeCount() const { return handlers_.size(); }
    bool waitForEvents(std::chrono::milliseconds timeout);

    struct Job;
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::map<ExtractJobId, ExtractHandlers> handlers_;
    std::map<ExtractJobId, std::unique_ptr<Job>> jobs_;
    ExtractJobId nextId_ = 1;
};

// Why an entry name may not be unpacked, or an empty string when it is a safe relative path.
std::string unsafeEntryReason(const std::string& name);

}  // namespace rt
