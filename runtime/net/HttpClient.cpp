#include "runtime/net/HttpClient.h"

#include <curl/curl.h>
#include <sys/mman.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

namespace {

constexpr long kBufferSize = 512 * 1024;
constexpr long kConnectTimeoutSeconds = 30;
// A transfer that moves nothing for this long has stalled; curl ends it with a clear error.
constexpr long kStallSeconds = 60;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isHttpUrl(const std::string& url) {
    auto lower = url.substr(0, 8);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// Room for a whole archive at once; large bodies ask for huge pages, which saves most of the cost
// of touching tens of megabytes of fresh memory.
void reserveLarge(std::string& body, size_t size) {
    body.reserve(size);
    constexpr uintptr_t huge = 2u << 20;
    if (size < 4 * huge) return;
    auto begin = (reinterpret_cast<uintptr_t>(body.data()) + huge - 1) & ~(huge - 1);
    auto end = (reinterpret_cast<uintptr_t>(body.data()) + size) & ~(huge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

// What the worker has collected for one request since the last poll().
struct Pending {
    std::string chunk;
    std::optional<HttpProgress> progress;
    std::optional<HttpResult> done;
};

struct HttpClient::Worker {
    struct Transfer {
        Worker* worker = nullptr;
        HttpRequestId id = 0;
        HttpMode mode = HttpMode::Bytes;
        bool http = false;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        std::uint64_t loaded = 0;
        char error[CURL_ERROR_SIZE] = {};
    };

    struct Command {
        enum Kind { Add, Cancel } kind;
        HttpRequestId id;
        std::string url;
        HttpMode mode;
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

    ~Worker() {
        stopping = true;
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [id, t] : transfers) release(*t);
        curl_multi_cleanup(multi);
    }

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

    void release(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    static size_t onWrite(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t.http) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            if (status < 200 || status > 299) return n;  // an error page is no content
        }
        t.loaded += n;
        curl_off_t length = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (t.mode != HttpMode::Stream) {
            if (t.body.empty() && length > 0) reserveLarge(t.body, static_cast<size_t>(length));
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
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, c.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kBufferSize);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        if (c.mode == HttpMode::WholeUncached) {
            t->headers = curl_slist_append(t->headers, "Cache-Control: no-cache");
            t->headers = curl_slist_append(t->headers, "Pragma: no-cache");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        }
        curl_multi_add_handle(multi, e);
        transfers[c.id] = std::move(t);
    }

    void finish(Transfer& t, CURLcode code) {
        HttpResult r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (!t.http) r.status = 0;
        if (code != CURLE_OK) {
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

    void run() {
        while (!stopping) {
            std::deque<Command> todo;
            {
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
                CURLcode code = m->data.result;
                finish(*t, code);
                release(*t);
                transfers.erase(t->id);
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

HttpRequestId HttpClient::get(const std::string& url, HttpMode mode, HttpHandlers handlers) {
    HttpRequestId id = nextId_++;
    handlers_[id] = std::move(handlers);
    worker_->post({Worker::Command::Add, id, url, mode});
    return id;
}

void HttpClient::cancel(HttpRequestId id) {
    if (handlers_.erase(id) == 0) return;
    worker_->post({Worker::Command::Cancel, id, {}, HttpMode::Bytes});
}

void HttpClient::poll() {
    std::map<HttpRequestId, Pending> batch;
    {
        std::lock_guard lock(worker_->mutex);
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
                auto done = std::move(h->done);
                handlers_.erase(id);
                if (done) done(*pe.done);
            }
        }
    }
}

bool HttpClient::waitForEvents(std::chrono::milliseconds timeout) {
    std::unique_lock lock(worker_->mutex);
    return worker_->eventsCv.wait_for(lock, timeout, [&] { return worker_->eventsReady; });
}

}  // namespace rt
