/*
 * Unpacks zip archives on one thread per job and reports back to whichever thread calls poll().
 * Workers record what happened in a map of pending events under a mutex; poll() swaps that map out
 * and runs the handlers with the mutex released. jobs_ and handlers_ are used without a lock, so
 * unpack, cancel and poll must be called from one thread. extract() works in two passes: it first
 * checks the entries and sums their declared sizes, then creates folders and writes files.
 */
#include "runtime/archive/Extractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rt {

namespace fs = std::filesystem;

namespace {

// Upper bound of one read, 1 MiB, which also sets how often a large file posts progress and
// notices a cancel.
constexpr size_t kChunk = 1 << 20;

// Drops empty and "." parts, so "a//./b/" gives a and b. A ".." is kept, and unsafeEntryReason
// looks for it among the parts.
std::vector<std::string> splitComponents(const std::string& name) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : name) {
        if (c == '/') {
            if (!cur.empty() && cur != ".") parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A file name has no slash after its last part, so the loop has not pushed that part yet.
    if (!cur.empty() && cur != ".") parts.push_back(cur);
    return parts;
}

}  // namespace

std::string unsafeEntryReason(const std::string& name) {
    // Must come first, since front() below needs at least one character. extract() relies on it
    // too when it calls back() on the name.
    if (name.empty()) return "an entry has no name";
    if (name.find('\\') != std::string::npos) return "entry \"" + name + "\" holds a backslash";
    if (name.front() == '/') return "entry \"" + name + "\" is an absolute path";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return "entry \"" + name + "\" names a drive";
    for (unsigned char c : name)
        if (c < 0x20) return "entry \"" + name + "\" holds a control character";
    // Compares whole parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : splitComponents(name))
        if (part == "..") return "entry \"" + name + "\" leads out of the target folder";
    // Names like "./" split into nothing. Refusing them lets extract() take one off the part count
    // without wrapping below zero.
    if (splitComponents(name).empty()) return "entry \"" + name + "\" names no file";
    return {};
}

// Mailbox between the workers and poll(). Each worker holds its own shared_ptr to it, and the
// posts of one job merge into one Events record until the next poll.
struct Extractor::Shared {
    std::mutex mutex;
    std::condition_variable cv;
    // Set by post and cleared by poll. As the wait condition it keeps a post made before
    // waitForEvents starts from being missed.
    bool ready = false;
    struct Events {
        bool started = false;
        // Holds the latest value only: if 10, 11 and 12 are posted between two polls, the handler
        // is called once, with 12.
        std::optional<double> progress;
        std::optional<std::string> failed;
        bool completed = false;
    };
    std::map<ExtractJobId, Events> events;

    template <class F>
    void post(ExtractJobId id, F&& change) {
        {
            std::lock_guard lock(mutex);
            // Creates the record on the job's first post. The change runs with the mutex held, so
            // it must not call post itself, which would deadlock.
            change(events[id]);
            ready = true;
        }
        cv.notify_all();
    }
};

// The owning thread sets cancelled and the worker reads it; finished goes the other way. The
// thread must be joined before a Job is destroyed, or std::thread ends the program.
struct Extractor::Job {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::thread thread;
};

namespace {

struct Entry {
    zip_int64_t index;
    std::vector<std::string> parts;
    bool folder;
    zip_uint64_t size;
};

// Copies the text into a string, because libzip owns it and extract() discards the archive on
// return.
std::string zipErrorText(zip_t* za) { return zip_error_strerror(zip_get_error(za)); }

bool isLinkOrSpecial(zip_t* za, zip_int64_t index, bool folder) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(index), 0, &opsys, &attributes) != 0)
        return false;
    if (opsys != ZIP_OPSYS_UNIX) return false;
    // Unix mode bits sit in the upper 16 bits of the attributes. A symbolic link stored with mode
    // 0120777 yields S_IFLNK here, which is neither S_IFDIR nor S_IFREG, so it is reported.
    mode_t mode = static_cast<mode_t>(attributes >> 16);
    mode_t type = mode & S_IFMT;
    if (type == 0) return false;  // no Unix mode recorded
    return folder ? type != S_IFDIR : type != S_IFREG;
}

// Makes each folder of `parts` below `root`, refusing any that already exists as a link or file.
std::string makeFoldersBelow(const fs::path& root, const std::vector<std::string>& parts, size_t count) {
    fs::path p = root;
    // The count lets a caller leave out the file name: "a/b/c.txt" with count 2 makes a and a/b.
    for (size_t i = 0; i < count; ++i) {
        p /= parts[i];
        // EEXIST is normal, as entries share folders; the check below then decides whether what
        // exists is acceptable.
        if (::mkdir(p.c_str(), 0755) != 0 && errno != EEXIST)
            return "cannot create folder " + p.string() + ": " + std::strerror(errno);
        // lstat does not follow links, so a link to a folder is seen as a link and refused. With
        // stat, files could land wherever it points.
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return "cannot create folder " + p.string() + ": something else is in the way";
    }
    return {};
}

// write() may take fewer bytes than asked, so the loop continues from where it stopped. An
// interrupted call wrote nothing and is repeated.
std::string writeAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return std::strerror(errno);
        data += w;
        n -= static_cast<size_t>(w);
    }
    return {};
}

// The job itself; returns an error message, or empty on success or cancel.
std::string megabytes(std::uint64_t bytes) { return std::to_string((bytes + 999'999) / 1'000'000) + " MB"; }

// Why the entries' declared sizes may not be unpacked, or an empty string.
std::string tooLarge(std::uint64_t total, const fs::path& archive, const ExtractLimits& limits) {
    std::error_code ec;
    auto packed = fs::file_size(archive, ec);
    // With the default ratio of 100, an archive of 1,000,000 bytes may declare up to 100,000,000,
    // while one of 1,000 bytes may still declare 16 MiB because of the floor. If the archive's
    // size cannot be read, this test is skipped.
    if (!ec && total > ExtractLimits::kRatioFloor &&
        static_cast<double>(total) > limits.maxRatio * static_cast<double>(std::max<std::uintmax_t>(packed, 1)))
        return "refused: the archive of " + megabytes(packed) + " would expand to " + megabytes(total);
    if (limits.freeBytes > 0 && total > limits.freeBytes)
        return "not enough space: the archive needs " + megabytes(total) + ", " + megabytes(limits.freeBytes) +
               " are free";
    return {};
}

std::string extract(const fs::path& archive, const fs::path& folder, const ExtractLimits& limits,
                    std::atomic<bool>& cancelled, const std::function<void(double)>& progress) {
    int code = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        zip_error_t e;
        // A failed open leaves no archive handle to ask, so the text is built from the returned
        // code.
        zip_error_init_with_code(&e, code);
        std::string msg = "cannot open archive " + archive.filename().string() + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        return msg;
    }
    // Releases the archive on every return below; zip_discard closes it without writing anything
    // back.
    struct Closer {
        zip_t* za;
        ~Closer() { zip_discard(za); }
    } closer{za};

    // Check every entry before writing anything, so a hostile archive leaves no trace.
    std::vector<Entry> entries;
    zip_uint64_t total = 0;
    zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The valid bits tell which fields libzip filled in; the name and size are both needed
        // below.
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return "cannot read entry " + std::to_string(i) + ": " + zipErrorText(za);
        std::string name = st.name;
        if (auto why = unsafeEntryReason(name); !why.empty()) return "unsafe archive: " + why;
        bool isFolder = name.back() == '/';
        if (isLinkOrSpecial(za, i, isFolder))
            return "unsafe archive: entry \"" + name + "\" is a link or a special file";
        Entry e{i, splitComponents(name), isFolder, st.size};
        // Compares before adding, because a wrapped total would be small and pass tooLarge.
        if (e.size > std::numeric_limits<zip_uint64_t>::max() - total) return "refused: the archive's sizes overflow";
        total += e.size;
        entries.push_back(std::move(e));
    }
    if (auto why = tooLarge(total, archive, limits); !why.empty()) return why;

    std::error_code ec;
    fs::create_directories(folder, ec);
    // Decides by the result, so a folder that already exists is fine.
    if (!fs::is_directory(folder, ec)) return "cannot create folder " + folder.string();

    std::vector<char> buffer(kChunk);
    zip_uint64_t done = 0;
    for (const auto& e : entries) {
        if (cancelled) return {};
        // For "a/b.txt" this is 1, leaving the file name out; for the folder entry "a/b/" it is 2.
        size_t folders = e.folder ? e.parts.size() : e.parts.size() - 1;
        // Runs for file entries too, since a zip need not list the folders its files are in.
        if (auto err = makeFoldersBelow(folder, e.parts, folders); !err.empty()) return err;
        if (e.folder) continue;
        fs::path target = folder;
        for (const auto& p : e.parts) target /= p;
        zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(e.index), 0);
        if (!zf) return "cannot read " + target.filename().string() + " from the archive: " + zipErrorText(za);
        // O_NOFOLLOW makes the open fail if the last part is a link; makeFoldersBelow has checked
        // the parts before it. An existing regular file is overwritten.
        int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::string msg = "cannot write " + target.string() + ": " + std::strerror(errno);
            zip_fclose(zf);
            return msg;
        }
        std::string err;
        zip_uint64_t written = 0;
        for (;;) {
            zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
            if (n < 0) {
                err = "archive damaged at " + target.filename().string() + ": " + zip_error_strerror(zip_file_get_error(zf));
                break;
            }
            if (n == 0) break;
            written += static_cast<zip_uint64_t>(n);
            // The size limits were judged on declared sizes, so an entry must not exceed its own.
            // The test precedes the write, so the excess chunk does not reach the disk.
            if (written > e.size) {
                err = "archive damaged at " + target.filename().string() + ": longer than it says";
                break;
            }
            if (auto w = writeAll(fd, buffer.data(), static_cast<size_t>(n)); !w.empty()) {
                err = "cannot write " + target.string() + ": " + w;
                break;
            }
            done += static_cast<zip_uint64_t>(n);
            // With 4 MiB in total and 1 MiB done this posts 25.
            if (total > 0) progress(100.0 * static_cast<double>(std::min(done, total)) / static_cast<double>(total));
            if (cancelled) break;
        }
        zip_fclose(zf);
        // close() can report a write error that came late. An earlier error is kept, as it is
        // closer to the cause.
        if (::close(fd) != 0 && err.empty()) err = "cannot write " + target.string() + ": " + std::strerror(errno);
        if (!err.empty()) return err;
    }
    // An archive of only folders or empty files posts nothing in the loop, so its 100 comes from
    // here.
    progress(100.0);
    return {};
}

}  // namespace

Extractor::Extractor() : shared_(std::make_shared<Shared>()) {}

Extractor::~Extractor() {
    // All flags are set before the first join, so the workers wind down together instead of one
    // after another.
    for (auto& [id, job] : jobs_) job->cancelled = true;
    for (auto& [id, job] : jobs_) job->thread.join();
}

ExtractJobId Extractor::unpack(const fs::path& archive, const fs::path& folder, ExtractHandlers handlers,
                              ExtractLimits limits) {
    ExtractJobId id = nextId_++;
    handlers_[id] = std::move(handlers);
    auto job = std::make_unique<Job>();
    Job* j = job.get();
    auto shared = shared_;
    // The thread copies the paths, limits and shared pointer. The raw j stays valid because jobs_
    // owns the Job and drops it only after joining.
    j->thread = std::thread([id, j, shared, archive, folder, limits] {
        shared->post(id, [](Shared::Events& e) { e.started = true; });
        std::string err = extract(archive, folder, limits, j->cancelled, [&](double percent) {
            shared->post(id, [percent](Shared::Events& e) { e.progress = percent; });
        });
        // A cancelled extract() also returns an empty string, which would otherwise be posted as
        // completed.
        if (!j->cancelled) {
            shared->post(id, [&](Shared::Events& e) {
                if (err.empty()) e.completed = true;
                else e.failed = err;
            });
        }
        j->finished = true;
        // This empty post follows finished, so it wakes waitForEvents once more and the next poll
        // can join the thread.
        shared->post(id, [](Shared::Events&) {});
    });
    jobs_[id] = std::move(job);
    return id;
}

void Extractor::cancel(ExtractJobId id) {
    // poll() finds handlers by id, so erasing them also silences events already waiting. The job
    // stays in jobs_ until poll() joins it.
    handlers_.erase(id);
    if (auto it = jobs_.find(id); it != jobs_.end()) it->second->cancelled = true;
}

void Extractor::poll() {
    std::map<ExtractJobId, Shared::Events> batch;
    {
        std::lock_guard lock(shared_->mutex);
        // Takes all pending events at once, so workers can go on posting while handlers run.
        batch.swap(shared_->events);
        shared_->ready = false;
    }
    for (auto& entry : batch) {
        const ExtractJobId id = entry.first;  // a plain name: clang 14 lambdas cannot capture a structured binding
        auto& e = entry.second;
        // Looked up afresh before each step, since an earlier handler may have cancelled this job.
        auto live = [&]() -> ExtractHandlers* {
            auto it = handlers_.find(id);
            return it == handlers_.end() ? nullptr : &it->second;
        };
        if (e.started)
            if (auto* h = live(); h && h->started) h->started();
        if (e.progress)
            if (auto* h = live(); h && h->progress) h->progress(*e.progress);
        if (e.failed || e.completed) {
            if (auto* h = live()) {
                // Moved out and erased before the call, so activeCount() no longer includes the
                // job when its final handler runs.
                ExtractHandlers ended = std::move(*h);
                handlers_.erase(id);
                if (e.failed && ended.failed) ended.failed(*e.failed);
                if (e.completed && ended.completed) ended.completed();
            }
        }
    }
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->second->finished) {
            // The wait is short: after setting finished the worker has only its last empty post to
            // make.
            it->second->thread.join();
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Extractor::waitForEvents(std::chrono::milliseconds timeout) {
    std::unique_lock lock(shared_->mutex);
    // Returns at once when events are already waiting, and false if the timeout passes without
    // any. It leaves ready set; only poll() clears it.
    return shared_->cv.wait_for(lock, timeout, [&] { return shared_->ready; });
}

}  // namespace rt
