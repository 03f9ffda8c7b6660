/*
 * Keeps each MP3's format, compressed bytes and decoded samples by path, for as long as its size
 * and modification time stay the same. The three lookups share one pattern: entryFor checks the
 * file under the mutex, a stored result is returned at once, and otherwise the file is read
 * unlocked and the result stored under the mutex again. Shared pointers keep a caller's data alive
 * after the cache drops it.
 */
#include "runtime/audio/AudioFileCache.h"

#include <sys/stat.h>

#include <cerrno>

namespace rt {

// The caller must hold mutex_ and use the entry only while holding it, since another thread may
// reset or erase it afterwards.
bool AudioFileCache::entryFor(const std::string& path, Entry*& entry, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = (errno == ENOENT ? "file not found: " : "cannot read file: ") + path;
        entries_.erase(path);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a file: " + path;
        return false;
    }
    std::int64_t mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    Entry& e = entries_[path];
    // A new entry has size -1, which no file has, so it takes this branch as well and gets its
    // stamp.
    if (e.size != static_cast<std::int64_t>(st.st_size) || e.mtime != mtime) {
        e = Entry{};
        e.size = static_cast<std::int64_t>(st.st_size);
        e.mtime = mtime;
    }
    entry = &e;
    return true;
}

// Decoding happens outside the lock so that several workers decode at once; the result is kept
// only if the file did not change meanwhile.
bool AudioFileCache::info(const std::string& path, Mp3Info& out, std::string& error) {
    std::int64_t size, mtime;
    {
        std::lock_guard lock(mutex_);
        Entry* e = nullptr;
        if (!entryFor(path, e, error)) return false;
        if (e->hasInfo) {
            out = e->info;
            return true;
        }
        size = e->size;
        mtime = e->mtime;
    }
    auto bytes = readFileBytes(path, error);
    Mp3Info info;
    if (!bytes || !probeMp3(bytes, path, info, error)) return false;
    std::lock_guard lock(mutex_);
    // Looked up again, because the entry may have been erased while the mutex was free. If the
    // stamp differs, the result still goes to the caller but is not stored.
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.size == size && it->second.mtime == mtime) {
        it->second.info = info;
        it->second.hasInfo = true;
    }
    out = info;
    return true;
}

std::shared_ptr<const Pcm> AudioFileCache::decoded(const std::string& path, std::string& error) {
    std::int64_t size, mtime;
    {
        std::lock_guard lock(mutex_);
        Entry* e = nullptr;
        if (!entryFor(path, e, error)) return nullptr;
        if (e->pcm) return e->pcm;
        size = e->size;
        mtime = e->mtime;
    }
    auto bytes = readFileBytes(path, error);
    if (!bytes) return nullptr;
    auto pcm = decodeMp3(bytes, path, error);
    if (!pcm) return nullptr;
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.size == size && it->second.mtime == mtime) {
        it->second.pcm = pcm;
        // The local pcm is a second owner here, so trimming cannot drop the result just stored.
        trimDecoded();
    }
    return pcm;
}

std::shared_ptr<const Bytes> AudioFileCache::compressed(const std::string& path, Mp3Info& out, std::string& error) {
    std::int64_t size, mtime;
    {
        std::lock_guard lock(mutex_);
        Entry* e = nullptr;
        if (!entryFor(path, e, error)) return nullptr;
        // Both are tested because info() stores a format without the bytes.
        if (e->bytes && e->hasInfo) {
            out = e->info;
            return e->bytes;
        }
        size = e->size;
        mtime = e->mtime;
    }
    auto bytes = readFileBytes(path, error);
    Mp3Info info;
    if (!bytes || !probeMp3(bytes, path, info, error)) return nullptr;
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.size == size && it->second.mtime == mtime) {
        it->second.bytes = bytes;
        it->second.info = info;
        it->second.hasInfo = true;
    }
    out = info;
    return bytes;
}

// Needs mutex_ held. Only decoded samples count towards the limit, not compressed bytes.
void AudioFileCache::trimDecoded() {
    std::size_t total = 0;
    for (auto& [path, e] : entries_)
        if (e.pcm) total += e.pcm->samples.size() * sizeof(std::int16_t);
    // Drop decoded files nobody holds any more until the cache fits again.
    for (auto& [path, e] : entries_) {
        if (total <= maxDecoded_) break;
        // A count of 1 means only the cache holds the samples. Files go in path order, not by age:
        // at 150 MiB with a limit of 128, dropping an idle 30 MiB file leaves 120 and ends the
        // loop. If all are in use, the total stays above the limit.
        if (e.pcm && e.pcm.use_count() == 1) {
            total -= e.pcm->samples.size() * sizeof(std::int16_t);
            e.pcm.reset();
        }
    }
}

}  // namespace rt
