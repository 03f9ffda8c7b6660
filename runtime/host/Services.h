#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/host/HostOptions.h"

namespace rt {

class Renderer;

// Read-only services that many runs in one process may share (tests); null ones are built.
struct SharedServices {
    Fonts* fonts = nullptr;
};

// Owns every service of one run, real or headless as the options say, and the Runtime that hands
// them to the app. Both hosts and the test harness build their services here and nowhere else:
// a new backend is one line in Services.cpp.
class Services {
public:
    // A service whose work runs on its own threads. The headless host waits for it before a frame
    // so that app time does not run away from a download or an unpacking in flight.
    struct Background {
        std::function<bool()> busy;                              // work in flight
        std::function<bool(std::chrono::milliseconds)> wait;     // true once something is ready
    };

    // Builds the services; when a file of the options or of the installation (the font table)
    // cannot be used returns null and sets error to one line.
    static std::unique_ptr<Services> create(const HostOptions& options, std::string& error,
                                            SharedServices shared = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Runtime& runtime() { return runtime_; }
    const HostOptions& options() const { return options_; }
    Renderer& renderer() { return *renderer_; }

    // Headless: waits (real time) until background work has something to hand over; gives up on
    // work that stays silent for `patience` and waits for it again only once it has spoken.
    void settleBackground(std::chrono::milliseconds patience = std::chrono::milliseconds(2000));

private:
    explicit Services(const HostOptions& options);
    std::string build(const SharedServices& shared);
    template <class T>
    T* own(std::unique_ptr<T> service);
    template <class T>
    T* own(std::shared_ptr<T> service);

    HostOptions options_;
    Runtime runtime_;
    std::vector<std::shared_ptr<void>> owned_;  // destroyed in reverse order of building
    std::unique_ptr<Renderer> renderer_;
    std::vector<Background> background_;
    bool stalled_ = false;
};

}  // namespace rt
