#include "ZiboZabo.h"

#include "ApplicationFacade.h"
#include "runtime/Runtime.h"
#include "runtime/host/HostOptions.h"

namespace zz {

ZiboZabo::ZiboZabo(ApplicationFacade& facade, rt::Runtime& runtime) : facade_(facade), runtime_(runtime) {}

void ZiboZabo::onAddedToStage() {
    if (started_) return;
    started_ = true;
    facade_.sendNotification(ApplicationFacade::STARTUP_CMD, this);
}

int ZiboZabo::stageWidth() const { return runtime_.options ? runtime_.options->stageWidth : 1363; }

int ZiboZabo::stageHeight() const { return runtime_.options ? runtime_.options->stageHeight : 768; }

}  // namespace zz
