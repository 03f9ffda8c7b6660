/*
 * Answers HTTP requests from test clients on the loopback interface, misbehaving on demand with
 * error statuses, false lengths, and slow, cut, stalled or endless bodies. One thread accepts
 * connections and gives each a thread of its own, which reads one request, logs it, looks up body
 * and behaviour by path, replies and closes. The tables and the request log are shared under
 * mutex_, while the loops poll stopping_ and paused_ to end or hold the work.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

// "//a///b" becomes "/a/b". Paths are stored and looked up in this form, so doubled slashes in a
// client's address still match.
std::string collapseSlashes(std::string path) {
    std::string out;
    for (char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/')) out += c;
    return out;
}

std::string decodePercent(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A '%' with fewer than two characters after it is kept as it is.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The path part of a request target, decoded, with repeated slashes collapsed.
std::string pathOf(const std::string& target) {
    // The query is cut off before decoding, so an encoded question mark (%3F) stays part of the
    // path.
    return collapseSlashes(decodePercent(target.substr(0, target.find('?'))));
}

bool sendAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone into an error return; otherwise SIGPIPE could end the test process.
        ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

const char* reasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 206: return "Partial Content";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers in parallel tests do not collide.
    // getsockname() then tells which one it was.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once the socket listens and the port is known.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // Joined first, so that no new connection can be added while the others are taken down.
    acceptThread_.join();
    {
        std::lock_guard lock(mutex_);
        // Wakes threads blocked in recv() or send(), which would not notice stopping_ by
        // themselves.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // The threads are joined outside the lock, because serve() takes mutex_ before it finishes
        // and would otherwise deadlock with this destructor.
        threads.swap(connections_);
    }
    for (auto& t : threads) t.join();
    ::close(listenFd_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::addFile(const std::string& path, std::string content) {
    std::lock_guard lock(mutex_);
    // Held by shared pointer, so replacing a file does not disturb a response that is still
    // sending the old content.
    files_[collapseSlashes(path)] = std::make_shared<const std::string>(std::move(content));
}

void LoopbackServer::serveFolder(const std::string& prefix, const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    folders_.emplace_back(collapseSlashes(prefix), folder);
}

void LoopbackServer::setBehaviour(const std::string& path, Behaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviours_[collapseSlashes(path)] = behaviour;
}

void LoopbackServer::setDefaultBehaviour(Behaviour behaviour) {
    std::lock_guard lock(mutex_);
    defaultBehaviour_ = behaviour;
}

// Takes effect between pieces of a response: what is already handed to sendAll() still goes out.
void LoopbackServer::pause() { paused_ = true; }
void LoopbackServer::resume() { paused_ = false; }

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout is what lets the loop notice stopping_ when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

// Single files win over folders, and folders are tried in the order they were added. With prefix
// "/a/" the path "/a/b.txt" reads b.txt in that folder, fresh from disk on each request. Null
// means nothing matched.
std::shared_ptr<const std::string> LoopbackServer::lookup(const std::string& path) const {
    std::lock_guard lock(mutex_);
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    for (const auto& [prefix, folder] : folders_) {
        if (path.rfind(prefix, 0) != 0) continue;
        std::filesystem::path rel = path.substr(prefix.size());
        bool safe = true;
        for (const auto& part : rel)
            if (part == "..") safe = false;
        if (!safe) continue;
        std::ifstream in(folder / rel, std::ios::binary);
        if (!in || std::filesystem::is_directory(folder / rel)) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return std::make_shared<const std::string>(ss.str());
    }
    return nullptr;
}

LoopbackServer::Behaviour LoopbackServer::behaviourFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = behaviours_.find(path);
    return it == behaviours_.end() ? defaultBehaviour_ : it->second;
}

// False means the server is stopping and the caller should give up.
bool LoopbackServer::waitWhilePaused() const {
    while (paused_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return !stopping_;
}

void LoopbackServer::serve(int fd) {
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stopping_) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    Request req;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);
    std::istringstream first(line);
    first >> req.method >> req.target;
    // getline() removes only the '\n', so the blank line that ends the headers arrives as "\r".
    while (std::getline(lines, line) && line != "\r") {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        // Header names are case-insensitive; lower case lets the lookup of "range" below find any
        // spelling.
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        req.headers[name] = value;
    }
    {
        std::lock_guard lock(mutex_);
        // Logged before any of the answer is sent, so a client that has its response can count on
        // finding the request in requests().
        requests_.push_back(req);
    }

    std::string path = pathOf(req.target);
    Behaviour b = behaviourFor(path);
    std::shared_ptr<const std::string> body = lookup(path);
    int status = b.status;
    // A missing body turns only a 200 into 404. A behaviour with another status keeps it, even
    // when the file exists.
    if (status == 200 && !body) status = 404;
    if (status != 200) body = std::make_shared<const std::string>(std::string("<html>") + reasonOf(status) + "</html>");
    // One byte range ("bytes=FIRST-" or "bytes=FIRST-LAST"), as players ask for when they seek.
    std::string contentRange;
    if (auto r = req.headers.find("range"); status == 200 && b.sendLength && r != req.headers.end()) {
        unsigned long long first = 0, last = 0;
        int got = std::sscanf(r->second.c_str(), "bytes=%llu-%llu", &first, &last);
        if (got >= 1 && first < body->size()) {
            // For a 10-byte body, "bytes=4-" gives last = 9, a part of 6 bytes and "bytes 4-9/10".
            // A last position past the end is cut back likewise. A first position past the end
            // leaves the whole body with status 200.
            if (got < 2 || last >= body->size()) last = body->size() - 1;
            if (last >= first) {
                contentRange = "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                               std::to_string(body->size());
                body = std::make_shared<const std::string>(body->substr(first, last - first + 1));
                status = 206;
            }
        }
    }
    // The local shared pointer keeps this content alive until the function returns.
    const std::string& content = *body;

    std::string response = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
    response += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    if (b.sendLength && (status == 200 || status == 206)) response += "Accept-Ranges: bytes\r\n";
    if (!contentRange.empty()) response += "Content-Range: " + contentRange + "\r\n";
    if (b.sendLength)
        response += "Content-Length: " + std::to_string(b.announcedLength ? *b.announcedLength : content.size()) + "\r\n";
    response += "\r\n";
    // A pause holds back even the status line.
    bool alive = waitWhilePaused() && sendAll(fd, response.data(), response.size());

    // Only the sending is cut, not the announced length. With 1000 bytes and dropAfter 300, the
    // client is told 1000 and gets 300.
    size_t limit = content.size();
    if (b.dropAfter) limit = std::min(limit, *b.dropAfter);
    if (b.stallAfter) limit = std::min(limit, *b.stallAfter);
    size_t sent = 0;
    // "Without end" stops at a quarter of a gigabyte, so that a client that fails to stop cannot fill
    // the test machine's disk.
    for (std::uint64_t endless = 0; alive && b.endless && !content.empty() && !stopping_ && endless < (256u << 20);
         endless += content.size()) {
        // The endless body is the same content over and over, sent without regard to pause or
        // rate.
        alive = sendAll(fd, content.data(), content.size());
        if (alive) bodyBytesSent_ += content.size();
    }
    auto startTime = std::chrono::steady_clock::now();
    while (alive && sent < limit && !stopping_) {
        if (!waitWhilePaused()) break;
        size_t piece = std::min<size_t>(limit - sent, 256 * 1024);
        if (b.bytesPerSecond > 0) {
            // Pieces of a hundredth of a second's worth: at 100000 bytes per second, 1000 bytes
            // every 10 ms. The minimum of 1 keeps rates under 100 moving.
            piece = std::min<size_t>(piece, std::max<size_t>(1, b.bytesPerSecond / 100));
            // Due times come from the total sent since the start, so small oversleeps do not add
            // up.
            auto due = startTime + std::chrono::duration<double>(static_cast<double>(sent) / b.bytesPerSecond);
            std::this_thread::sleep_until(due);
        }
        alive = sendAll(fd, content.data() + sent, piece);
        if (alive) {
            sent += piece;
            bodyBytesSent_ += piece;
        }
    }
    // A stalled body: nothing more comes, and the connection stays open until the client leaves.
    while (alive && b.stallAfter && !stopping_) {
        pollfd p{fd, POLLIN, 0};
        // Input from the client is read and dropped; a result of 0 or less means it has closed or
        // failed.
        if (::poll(&p, 1, 20) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) break;
    }
    ::shutdown(fd, SHUT_WR);
    // Let the client read what was sent before the socket goes away.
    pollfd p{fd, POLLIN, 0};
    // Waits at most about half a second (50 polls of 10 ms) for the client to close its side.
    for (int i = 0; i < 50 && !stopping_; ++i) {
        if (::poll(&p, 1, 10) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) break;
    }
    std::lock_guard lock(mutex_);
    // The descriptor leaves the list and is closed under one lock. Otherwise the destructor could
    // shut down a number the system had already given to something else.
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::close(fd);
}

}  // namespace testsupport
