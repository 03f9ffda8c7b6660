#pragma once
#include "runtime/display/Container.h"

namespace rt {
struct Runtime;
}

namespace zz {

class ApplicationFacade;

// The app's root clip: once it is on the stage it starts the system with STARTUP_CMD.
class ZiboZabo : public rt::Container {
public:
    ZiboZabo(ApplicationFacade& facade, rt::Runtime& runtime);

    // Sends STARTUP_CMD with the root, once; runs when the root joins the stage (or at once in
    // tests that have no stage).
    void onAddedToStage();

    ApplicationFacade& facade() const { return facade_; }
    rt::Runtime& runtime() const { return runtime_; }
    // The size of the stage the root stands on (the configured stage size before that).
    int stageWidth() const;
    int stageHeight() const;

private:
    ApplicationFacade& facade_;
    rt::Runtime& runtime_;
    bool started_ = false;
};

inline const char* describeForLog(const ZiboZabo&) { return "ZiboZabo"; }

}  // namespace zz
