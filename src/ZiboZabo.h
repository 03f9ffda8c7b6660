#pragma once

namespace rt {
struct Runtime;
}

namespace zz {

class ApplicationFacade;

// The app's root: once it stands on the stage it starts the system with STARTUP_CMD.
class ZiboZabo {
public:
    ZiboZabo(ApplicationFacade& facade, rt::Runtime& runtime);
    ZiboZabo(const ZiboZabo&) = delete;
    ZiboZabo& operator=(const ZiboZabo&) = delete;

    // Called by the app context once the root is on the stage; sends STARTUP_CMD once.
    void onAddedToStage();

    ApplicationFacade& facade() const { return facade_; }
    rt::Runtime& runtime() const { return runtime_; }
    int stageWidth() const;
    int stageHeight() const;

private:
    ApplicationFacade& facade_;
    rt::Runtime& runtime_;
    bool started_ = false;
};

inline const char* describeForLog(const ZiboZabo&) { return "ZiboZabo"; }

}  // namespace zz
