/*
 * Sends the startup command with itself as the body the first time it joins a stage, and answers
 * the stage size from the first source at hand: its own stage, the runtime's, the options, then
 * 1363 by 768.
 */
#include "ZiboZabo.h"

#include "ApplicationFacade.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HostOptions.h"

namespace zz {

ZiboZabo::ZiboZabo(ApplicationFacade& facade, rt::Runtime& runtime) : facade_(facade), runtime_(runtime) {
    setName("ZiboZabo");
    // Touches arrive as pointer press, move and release, which is all the stage reports.
    addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { onAddedToStage(); });
}

void ZiboZabo::onAddedToStage() {
    if (started_) return;
    // Set before sending, so a call that comes back here during startup does nothing.
    started_ = true;
    facade_.sendNotification(ApplicationFacade::STARTUP_CMD, this);
}

int ZiboZabo::stageWidth() const {
    if (auto* s = stage()) return s->stageWidth();
    if (runtime_.stage) return runtime_.stage->stageWidth();
    return runtime_.options ? runtime_.options->stageWidth : 1363;
}

int ZiboZabo::stageHeight() const {
    if (auto* s = stage()) return s->stageHeight();
    if (runtime_.stage) return runtime_.stage->stageHeight();
    return runtime_.options ? runtime_.options->stageHeight : 768;
}

}  // namespace zz
