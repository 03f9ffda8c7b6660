#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests and benchmarks. It serves
// in-memory files and a folder, and can be told per path to fail, to throttle, to leave out the
// size, or to drop the connection half-way; pause() holds every transfer until resume().
class LoopbackServer {
public:
    struct Behaviour {
        int status = 200;                       // anything else is answered with a short error page
        bool sendLength = true;                 // without it the end of the body is the closed connection
        std::optional<std::size_t> dropAfter;   // close the connection after this many body bytes
        std::size_t bytesPerSecond = 0;         // 0 = as fast as the socket takes it
        // Hostile servers: a Content-Length that is not the body's, a body without end (the content
        // again and again, for 256 MB), or one that stops after so many bytes and keeps the connection open.
        std::optional<std::uint64_t> announcedLength;
        bool endless = false;
        std::optional<std::size_t> stallAfter;

        static Behaviour failing(int status) { Behaviour b; b.status = status; return b; }
        static Behaviour throttled(std::size_t bps) { Behaviour b; b.bytesPerSecond = bps; return b; }
        static Behaviour dropping(std::size_t after) { Behaviour b; b.dropAfter = after; return b; }
        static Behaviour announcing(std::uint64_t length) { Behaviour b; b.announcedLength = length; return b; }
        static Behaviour endlessBody() { Behaviour b; b.endless = true; b.sendLength = false; return b; }
        static Behaviour stalling(std::size_t after) { Behaviour b; b.stallAfter = after; return b; }
        Behaviour& withoutLength() { sendLength = false; return *this; }
    };

    struct Request {
        std::string method;
        std::string target;                      // as sent, query included
        std::map<std::string, std::string> headers;  // names in lower case
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path (path starts with '/').
    std::string url(const std::string& path) const;

    void addFile(const std::string& path, std::string content);
    // Files below `folder` answer paths below `prefix` ("/pack/" -> folder).
    void serveFolder(const std::string& prefix, const std::filesystem::path& folder);
    void setBehaviour(const std::string& path, Behaviour behaviour);
    void setDefaultBehaviour(Behaviour behaviour);

    void pause();
    void resume();

    std::vector<Request> requests() const;
    // Body bytes written to sockets so far, all requests together.
    std::uint64_t bodyBytesSent() const { return bodyBytesSent_; }

private:
    void acceptLoop();
    void serve(int fd);
    std::shared_ptr<const std::string> lookup(const std::string& path) const;
    Behaviour behaviourFor(const std::string& path) const;
    bool waitWhilePaused() const;

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> paused_{false};
    std::atomic<std::uint64_t> bodyBytesSent_{0};
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<int> openFds_;
    std::map<std::string, std::shared_ptr<const std::string>> files_;
    std::vector<std::pair<std::string, std::filesystem::path>> folders_;
    std::map<std::string, Behaviour> behaviours_;
    Behaviour defaultBehaviour_;
    std::vector<Request> requests_;
};

}  // namespace testsupport
