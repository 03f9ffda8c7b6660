#include "AppEntry.h"

#include "ApplicationFacade.h"
#include "ZiboZabo.h"

namespace zz {

namespace {

// One run of the app: the facade with everything registered on it, and the root.
class ZiboZaboApp : public App {
public:
    explicit ZiboZaboApp(rt::Runtime& runtime)
        : facade_(std::make_unique<ApplicationFacade>(runtime)),
          root_(std::make_unique<ZiboZabo>(*facade_, runtime)) {
        root_->onAddedToStage();
    }
    ~ZiboZaboApp() override {
        // Views and models go first: they may hold parts of the root.
        facade_.reset();
        root_.reset();
    }

private:
    std::unique_ptr<ApplicationFacade> facade_;
    std::unique_ptr<ZiboZabo> root_;
};

}  // namespace

std::unique_ptr<App> createApp(rt::Runtime& runtime) { return std::make_unique<ZiboZaboApp>(runtime); }

}  // namespace zz
