#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct HttpProgress {
    std::uint64_t loaded = 0;
    std::optional<std::uint64_t> total;  // absent when the response gives no size

    // loaded / total, or nothing when the total is unknown or zero (never NaN).
    std::optional<double> fraction() const {
        if (!total || *total == 0) return std::nullopt;
        return static_cast<double>(loaded) / static_cast<double>(*total);
    }
};

struct HttpResult {
    bool ok = false;
    long status = 0;     // the HTTP status of the last response; 0 for file:// or when none came
    std::string error;   // what went wrong, empty on success
    bool securityRefusal = false;  // the peer's certificate or TLS handshake was refused
    std::string body;    // the whole body; empty for streamed requests and those saved to a file
};

enum class HttpMode {
    Bytes,          // a small file, whole body at completion
    Stream,         // body handed over in chunks as it arrives
    WholeUncached,  // a whole file into memory, every cache bypassed
};

// What a request may cost. A body longer than maxBodyBytes, announced or received, fails the request
// with a clear error; nothing is ever reserved from a size the server gives.
struct HttpOptions {
    // 0: no limit. Requests of the Bytes mode are small files and default to kSmallFileLimit.
    std::uint64_t maxBodyBytes = 0;
    // A transfer that receives nothing for this long has stalled and fails.
    long stallSeconds = 60;
    // When set, the body goes into this file (created or emptied first) on the worker thread
    // instead of into memory; the file is left as it stands when the request fails.
    std::filesystem::path saveTo;
};

inline constexpr std::uint64_t kSmallFileLimit = 1u << 20;

struct HttpHandlers {
    std::function<void(const HttpProgress&)> progress;
    std::function<void(std::string_view)> chunk;  // Stream mode
    std::function<void(HttpResult&)> done;        // once per request, unless it was cancelled
};

using HttpRequestId = std::uint64_t;

// GET over http, https and file URLs. Transfers run on a worker thread of their own, so neither a
// slow server nor name resolution can hold a frame; the handlers run only inside poll(), which the
// host calls once a frame on the main thread. A status outside 200-299 is a failure. TLS
// certificates and host names are always verified.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId get(const std::string& url, HttpMode mode, HttpHandlers handlers, HttpOptions options = {});
    // After this no handler of the request runs; unknown or finished ids are ignored.
    void cancel(HttpRequestId id);
    // Runs the handlers of everything that happened since the last call. Never blocks.
    void poll();
    // Requests started and neither done nor cancelled.
    std::size_t activeCount() const { return handlers_.size(); }
    // Sleeps until there is something for poll() to hand over or the time is up (tests, tools).
    bool waitForEvents(std::chrono::milliseconds timeout);

    struct Worker;

private:
    std::unique_ptr<Worker> worker_;
    std::map<HttpRequestId, HttpHandlers> handlers_;
    HttpRequestId nextId_ = 1;
};

}  // namespace rt
