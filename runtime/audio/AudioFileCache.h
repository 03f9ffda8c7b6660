#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "runtime/audio/Mp3File.h"

namespace rt {

// What the mixers learned about each file, kept while the file is unchanged (same size and
// modification time), so a catalogue loaded again costs nothing. Safe to use from worker threads.
class AudioFileCache {
public:
    explicit AudioFileCache(std::size_t maxDecodedBytes = 128u << 20) : maxDecoded_(maxDecodedBytes) {}

    // The file's format and exact length; false with `error` when it is missing or no MP3.
    bool info(const std::string& path, Mp3Info& out, std::string& error);
    // The whole file decoded; null with `error`.
    std::shared_ptr<const Pcm> decoded(const std::string& path, std::string& error);
    // The compressed file with its measured format, for decoding while it plays.
    std::shared_ptr<const Bytes> compressed(const std::string& path, Mp3Info& out, std::string& error);

private:
    struct Entry {
        std::int64_t size = -1;
        std::int64_t mtime = 0;
        bool hasInfo = false;
        Mp3Info info;
        std::shared_ptr<const Bytes> bytes;
        std::shared_ptr<const Pcm> pcm;
    };
    // The current entry for the file (reset when the file changed); false with `error` when missing.
    bool entryFor(const std::string& path, Entry*& entry, std::string& error);
    void trimDecoded();

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::size_t maxDecoded_;
};

}  // namespace rt
