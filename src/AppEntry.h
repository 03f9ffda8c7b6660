#pragma once
#include <memory>

namespace rt {
struct Runtime;
class Facade;
}

namespace zz {

// One running app. The host creates it once the runtime's services stand and drives it by frames.
class App {
public:
    virtual ~App() = default;
    // The bus and registries of this run (tests look into them).
    virtual rt::Facade* facade() { return nullptr; }
};

// Builds the app (its root object sends the start-up notification) on the given services.
std::unique_ptr<App> createApp(rt::Runtime& runtime);

}  // namespace zz
