#pragma once
#include <chrono>
#include <functional>

namespace testsupport {

// Polls a background service like the host's frame loop does, until `done` holds or `limit` of
// real time has passed. `wait` sleeps until the service has something (or a short while).
inline bool pumpUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                      const std::function<void()>& wait,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        wait();
        poll();
    }
    return true;
}

}  // namespace testsupport
