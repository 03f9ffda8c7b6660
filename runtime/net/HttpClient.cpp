/*
 * Fetches URLs with libcurl on a worker thread and hands the results back on the thread that calls
 * poll(). A get() or cancel() queues a command; the worker's loop takes it, drives the transfers
 * and collects chunk, progress and result per request in `pending`. poll() swaps that map out and
 * runs the handlers, which the worker never touches. One mutex guards the queue and the collected
 * events; the curl transfers belong to the worker thread until it has been joined.
 */
#include "runtime/net/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

namespace {

constexpr long kBufferSize = 512 * 1024;
constexpr long kConnectTimeoutSeconds = 30;
// An error page is no content; one longer than this is not an error page but a flood.
constexpr std::uint64_t kErrorPageLimit = 64 * 1024;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isHttpUrl(const std::string& url) {
    auto lower = url.substr(0, 8);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

std::string tooLarge(std::uint64_t limit) {
    return "the answer is larger than the " + std::to_string(limit) + " bytes allowed";
}

// write() may take only part: of 100 bytes perhaps 60, and the loop goes on with the other 40. On
// failure errno is left for the caller's message.
bool writeAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

// What the worker has collected for one request since the last poll().
struct Pending {
    std::string chunk;
    // Only the latest report is kept, while chunks add up: stream writes of 10, 20 and 30 bytes
    // between two polls give one chunk of 60 bytes and one progress report.
    std::optional<HttpProgress> progress;
    std::optional<HttpResult> done;
};

struct HttpClient::Worker {
    // curl holds raw pointers to this object (callback data, private pointer, error buffer), so it
    // stays at one heap address and may go only after release() has freed the easy handle.
    struct Transfer {
        Worker* worker = nullptr;
        HttpRequestId id = 0;
        HttpMode mode = HttpMode::Bytes;
        bool http = false;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        std::uint64_t loaded = 0;
        std::uint64_t errorPage = 0;  // bytes of an error page, which are not kept
        std::uint64_t limit = 0;      // 0: none
        int file = -1;                // the body's file, when it is saved
        std::string savePath;
        std::string failure;          // why we stopped the transfer ourselves
        std::chrono::seconds stall{60};
        // Starts at creation, so name lookup and connecting count towards the stall time too.
        std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
        char error[CURL_ERROR_SIZE] = {};
    };

    struct Command {
        enum Kind { Add, Cancel } kind;
        HttpRequestId id;
        std::string url;
        HttpMode mode;
        HttpOptions options;
    };

    CURLM* multi = nullptr;
    std::thread thread;
    std::atomic<bool> stopping{false};

    std::mutex mutex;  // guards commands, pending, eventsReady
    std::condition_variable eventsCv;
    std::deque<Command> commands;
    std::map<HttpRequestId, Pending> pending;
    bool eventsReady = false;
    bool wake = false;  // worker thread only

    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;  // worker thread only

    Worker() {
        initCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    // The wakeup ends a poll in progress, so the join need not wait out its timeout. Transfers are
    // released only after the join, when no other thread uses the curl handles; requests still
    // open get no result.
    ~Worker() {
        stopping = true;
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [id, t] : transfers) release(*t);
        curl_multi_cleanup(multi);
    }

    // Queue first, wake second: a wakeup sent while the worker is not polling makes its next poll
    // return at once, so the command is not left waiting.
    void post(Command c) {
        {
            std::lock_guard lock(mutex);
            commands.push_back(std::move(c));
        }
        curl_multi_wakeup(multi);
    }

    // Called with the mutex held; wakes a waiter only when the first event of a batch comes in.
    Pending& pendingFor(HttpRequestId id) {
        wake |= !eventsReady;
        eventsReady = true;
        return pending[id];
    }

    void notify() {
        if (wake) {
            wake = false;
            eventsCv.notify_all();
        }
    }

    // The easy handle leaves the multi handle before it is freed, and the header list, which curl
    // does not copy, goes after it. The fields are reset, so a second call does nothing.
    void release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
        }
        curl_slist_free_all(t.headers);
        if (t.file >= 0) ::close(t.file);
        t.easy = nullptr;
        t.headers = nullptr;
        t.file = -1;
    }

    static size_t onHeader(char*, size_t size, size_t count, void* user) {
        static_cast<Transfer*>(user)->lastActivity = std::chrono::steady_clock::now();
        return size * count;
    }

    // Runs inside curl_multi_perform() on the worker thread. Returning 0 for data that came in
    // makes curl end the transfer with a write error; `failure` is set first, and finish() reports
    // it in place of curl's general text.
    static size_t onWrite(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        size_t n = size * count;
        t.lastActivity = std::chrono::steady_clock::now();
        if (t.http) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            if (status < 200 || status > 299) {
                t.errorPage += n;
                // Short error pages are swallowed and finish() reports the status at the end.
                // Parts of 40000 and 30000 bytes make 70000, over the 65536 allowed, so the second
                // one ends the transfer.
                if (t.errorPage <= kErrorPageLimit) return n;
                t.failure = "the server answered with status " + std::to_string(status);
                return 0;
            }
        }
        curl_off_t length = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // An announced size over the limit fails at the first data, any other once the sum passes
        // it: with a limit of 1048576, 1040000 bytes loaded and 10000 more make 1050000, and those
        // are not stored.
        if (t.limit > 0 && (t.loaded + n > t.limit || (length > 0 && static_cast<std::uint64_t>(length) > t.limit))) {
            t.failure = tooLarge(t.limit);
            return 0;
        }
        t.loaded += n;
        if (t.file >= 0) {
            if (!writeAll(t.file, data, n)) {
                t.failure = "cannot write " + t.savePath + ": " + std::strerror(errno);
                return 0;
            }
        } else if (t.mode != HttpMode::Stream) {
            t.body.append(data, n);
        }
        HttpProgress p;
        p.loaded = t.loaded;
        if (length >= 0) p.total = static_cast<std::uint64_t>(length);
        {
            std::lock_guard lock(t.worker->mutex);
            Pending& pe = t.worker->pendingFor(t.id);
            if (t.mode == HttpMode::Stream) pe.chunk.append(data, n);
            pe.progress = p;
        }
        t.worker->notify();
        return n;
    }

    void add(const Command& c) {
        auto t = std::make_unique<Transfer>();
        t->worker = this;
        t->id = c.id;
        t->mode = c.mode;
        t->http = isHttpUrl(c.url);
        t->limit = c.options.maxBodyBytes;
        // Only Bytes gets a default, 1048576 bytes; in the other modes 0 stays unlimited.
        if (t->limit == 0 && c.mode == HttpMode::Bytes) t->limit = kSmallFileLimit;
        if (!c.options.saveTo.empty()) {
            t->savePath = c.options.saveTo.string();
            t->file = ::open(t->savePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (t->file < 0) {
                HttpResult r;
                r.error = "cannot write " + t->savePath + ": " + std::strerror(errno);
                {
                    std::lock_guard lock(mutex);
                    pendingFor(t->id).done = std::move(r);
                }
                notify();
                return;
            }
        }
        const long stall = std::max(1L, c.options.stallSeconds);
        t->stall = std::chrono::seconds(stall);
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, c.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A file URL may be asked for directly, but no redirect may lead to one.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kBufferSize);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, std::min(kConnectTimeoutSeconds, 2 * stall));
        if (t->limit > 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
        if (c.mode == HttpMode::WholeUncached) {
            t->headers = curl_slist_append(t->headers, "Cache-Control: no-cache");
            t->headers = curl_slist_append(t->headers, "Pragma: no-cache");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        }
        curl_multi_add_handle(multi, e);
        transfers[c.id] = std::move(t);
    }

    // Builds the result and closes the file; the caller must still release() and erase the
    // transfer. Our own `failure` wins over curl's code, which then says only that the transfer
    // was broken off.
    void finish(Transfer& t, CURLcode code) {
        HttpResult r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (!t.http) r.status = 0;
        // A late write error may show only at close, so a failing close turns a success into an
        // error. The -1 below keeps release() from closing the file again.
        if (t.file >= 0 && ::close(t.file) != 0 && code == CURLE_OK && t.failure.empty())
            t.failure = "cannot write " + t.savePath + ": " + std::strerror(errno);
        t.file = -1;
        if (!t.failure.empty()) {
            r.error = t.failure;
        } else if (code == CURLE_FILESIZE_EXCEEDED) {
            r.error = tooLarge(t.limit);
        } else if (code != CURLE_OK) {
            r.error = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
            r.securityRefusal = code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CONNECT_ERROR ||
                                code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_CACERT_BADFILE ||
                                code == CURLE_SSL_ISSUER_ERROR || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH;
        } else if (t.http && (r.status < 200 || r.status > 299)) {
            r.error = "the server answered with status " + std::to_string(r.status);
        } else {
            r.ok = true;
            r.body = std::move(t.body);
        }
        {
            std::lock_guard lock(mutex);
            pendingFor(t.id).done = std::move(r);
        }
        notify();
    }

    // Transfers that have ended are removed before the stall check, so none is reported twice.
    void run() {
        while (!stopping) {
            std::deque<Command> todo;
            {
                // Swapped out so that the commands run without the mutex: add() takes it itself
                // when a file cannot be opened, and would deadlock.
                std::lock_guard lock(mutex);
                todo.swap(commands);
            }
            for (auto& c : todo) {
                if (c.kind == Command::Add) {
                    add(c);
                } else if (auto it = transfers.find(c.id); it != transfers.end()) {
                    release(*it->second);
                    transfers.erase(it);
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
                // Read before release(): removing the handle makes the message invalid.
                CURLcode code = m->data.result;
                finish(*t, code);
                release(*t);
                transfers.erase(t->id);
            }
            // A transfer that receives nothing for its stall time has stalled, whatever phase it is in.
            auto now = std::chrono::steady_clock::now();
            for (auto it = transfers.begin(); it != transfers.end();) {
                Transfer& t = *it->second;
                if (now - t.lastActivity < t.stall) {
                    ++it;
                    continue;
                }
                t.failure = "nothing arrived for " + std::to_string(t.stall.count()) + " seconds";
                finish(t, CURLE_OPERATION_TIMEDOUT);
                release(t);
                it = transfers.erase(it);
            }
            // With transfers open, 200 ms bounds how late a stall is noticed when nothing arrives;
            // with none, a new command's wakeup cuts the second short.
            curl_multi_poll(multi, nullptr, 0, transfers.empty() ? 1000 : 200, nullptr);
        }
    }
};

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

// Ids count up from 1 and are not reused, so a late event cannot reach another request's handlers.
// No lock guards `handlers_`: get(), cancel() and poll() belong on one thread.
HttpRequestId HttpClient::get(const std::string& url, HttpMode mode, HttpHandlers handlers, HttpOptions options) {
    HttpRequestId id = nextId_++;
    handlers_[id] = std::move(handlers);
    worker_->post({Worker::Command::Add, id, url, mode, std::move(options)});
    return id;
}

// Erasing the handlers silences the request at once; the worker stops the transfer later, and
// events it still adds find no handlers in poll().
void HttpClient::cancel(HttpRequestId id) {
    if (handlers_.erase(id) == 0) return;
    worker_->post({Worker::Command::Cancel, id, {}, HttpMode::Bytes, {}});
}

void HttpClient::poll() {
    std::map<HttpRequestId, Pending> batch;
    {
        std::lock_guard lock(worker_->mutex);
        // Swapping the map and clearing the flag under one lock keeps them in step. The handlers
        // then run without the lock, so a get() from inside one can take it in post().
        batch.swap(worker_->pending);
        worker_->eventsReady = false;
    }
    for (auto& entry : batch) {
        const HttpRequestId id = entry.first;  // a plain name: clang 14 lambdas cannot capture a structured binding
        auto& pe = entry.second;
        // Each handler may cancel this or any other request, so look the handlers up every time.
        auto live = [&]() -> HttpHandlers* {
            auto it = handlers_.find(id);
            return it == handlers_.end() ? nullptr : &it->second;
        };
        if (!pe.chunk.empty())
            if (auto* h = live(); h && h->chunk) h->chunk(pe.chunk);
        if (pe.progress)
            if (auto* h = live(); h && h->progress) h->progress(*pe.progress);
        if (pe.done) {
            if (auto* h = live()) {
                // Moved out and erased before the call: the request no longer counts as active
                // while its done handler runs, and the function outlives its map entry.
                auto done = std::move(h->done);
                handlers_.erase(id);
                if (done) done(*pe.done);
            }
        }
    }
}

bool HttpClient::waitForEvents(std::chrono::milliseconds timeout) {
    std::unique_lock lock(worker_->mutex);
    // Takes nothing: the flag stays set until poll(), so a second wait returns true at once.
    return worker_->eventsCv.wait_for(lock, timeout, [&] { return worker_->eventsReady; });
}

}  // namespace rt
