#include "AppEntry.h"

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace zz {

namespace {

// One run of the app: the facade with everything registered on it, and the root on the stage.
class ZiboZaboApp : public App {
public:
    explicit ZiboZaboApp(rt::Runtime& runtime)
        : runtime_(runtime),
          facade_(std::make_unique<ApplicationFacade>(runtime)),
          root_(std::make_shared<ZiboZabo>(*facade_, runtime)) {
        if (runtime.stage)
            runtime.stage->addChild(root_);
        else
            root_->onAddedToStage();
    }
    rt::Facade* facade() override { return facade_.get(); }

    ~ZiboZaboApp() override {
        // Views and models go first: they may hold parts of the root.
        facade_.reset();
        if (runtime_.stage) runtime_.stage->removeChild(root_);
        root_.reset();
    }

private:
    rt::Runtime& runtime_;
    std::unique_ptr<ApplicationFacade> facade_;
    std::shared_ptr<ZiboZabo> root_;
};

}  // namespace

std::unique_ptr<App> createApp(rt::Runtime& runtime) { return std::make_unique<ZiboZaboApp>(runtime); }

}  // namespace zz
