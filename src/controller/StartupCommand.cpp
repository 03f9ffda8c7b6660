/*
 * Builds the application from the root clip carried in the notification's body. The seven proxies
 * are created first and the main mediator last, on the same root, so the model is registered by
 * the time the view is built.
 */
#include "controller/StartupCommand.h"

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/AnimationProxy.h"
#include "model/AssetDownloadProxy.h"
#include "model/ConfigurationProxy.h"
#include "model/SoundProxy.h"
#include "model/SpeechProxy.h"
#include "model/TrackingProxy.h"
#include "model/WordingProxy.h"
#include "view/MainMediator.h"

namespace zz {

void StartupCommand::execute(const rt::Notification& notification) {
    auto* root = notification.body().as<ZiboZabo>();
    // Without a root in the body nothing at all is registered.
    if (!root) return;
    registerModel(facade(), *root);
    facade().makeMediator<MainMediator>(*root);
}

void StartupCommand::registerModel(rt::Facade& f, ZiboZabo& root) {
    // The configuration loads its start language's wording while it is built, so wording comes first.
    f.makeProxy<WordingProxy>();
    f.makeProxy<ConfigurationProxy>(root);
    f.makeProxy<AnimationProxy>();
    f.makeProxy<AssetDownloadProxy>();
    f.makeProxy<SoundProxy>();
    f.makeProxy<SpeechProxy>();
    f.makeProxy<TrackingProxy>();
}

}  // namespace zz
