/*
 * Turns play and stop notifications into calls on the entries of SoundProxy, and app activation
 * into the mixer's global volume. A play request passes the activity check, may get a random
 * variant number added to its id, and is dropped quietly if no loaded sound matches.
 */
#include "view/SoundPlayerMediator.h"

#include <cmath>
#include <random>

#include "ApplicationFacade.h"
#include "controller/notifications/PlaySoundNotification.h"
#include "model/ConfigurationProxy.h"
#include "model/SoundProxy.h"
#include "runtime/Runtime.h"
#include "runtime/audio/Mixer.h"
#include "runtime/device/Device.h"

namespace zz {

SoundPlayerMediator::SoundPlayerMediator(rt::Facade& facade) : rt::Mediator(facade, NAME) {
    auto* app = dynamic_cast<ApplicationFacade*>(&facade);
    const rt::Device* device = app ? app->runtime().device : nullptr;
    // A seed set on the device makes the choice of variants repeatable; otherwise each start
    // differs. The engine is shared because std::function copies its target, and all copies must
    // advance the same sequence.
    auto engine = std::make_shared<std::mt19937>(device && device->randomSeed ? *device->randomSeed : std::random_device{}());
    random_ = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

std::vector<std::string> SoundPlayerMediator::listNotificationInterests() const {
    return {ApplicationFacade::PLAY_SOUND_CMD, ApplicationFacade::STOP_SOUND_CMD, ApplicationFacade::APP_ACTIVATED_INF,
            ApplicationFacade::APP_DEACTIVATED_INF};
}

SoundProxy* SoundPlayerMediator::sounds() const { return facade().retrieveProxy<SoundProxy>(SoundProxy::NAME); }

void SoundPlayerMediator::handleNotification(const rt::Notification& n) {
    const std::string& name = n.name();
    if (name == ApplicationFacade::PLAY_SOUND_CMD) {
        // A request made while the app is away is lost, loops included.
        if (!_appActive || !ConfigurationProxy::SOUND_ENABLED) return;
        auto* request = n.body().as<PlaySoundNotification>();
        SoundProxy* proxy = sounds();
        if (!request || !proxy) return;
        std::string id = request->soundId();
        if (int count = request->randomAlternativesCount(); count > 0) {
            // A replaced random source might return 1.0, which would give an index equal to count.
            // The clamp keeps the index between 0 and count - 1: with count 3, 0.5 gives suffix 1
            // and 1.0 gives suffix 2.
            double r = std::clamp(random_(), 0.0, std::nextafter(1.0, 0.0));
            id += std::to_string(static_cast<int>(std::floor(r * count)));
        }
        SoundObject* entry = proxy->getSoundById(id);
        if (!entry || !entry->sound()) return;
        entry->playSound(request->shouldLoop(), request->shouldMultiply());
    } else if (name == ApplicationFacade::STOP_SOUND_CMD) {
        SoundProxy* proxy = sounds();
        if (!proxy) return;
        // Stopping is not tied to _appActive, so a loop can be ended while the app is away.
        if (SoundObject* entry = proxy->getSoundById(n.body().text())) entry->stopSound();
    } else if (name == ApplicationFacade::APP_DEACTIVATED_INF) {
        // Running sounds are muted, not stopped, so a loop is heard again after activation. The
        // flag changes even when there is no mixer.
        if (rt::Mixer* mixer = mixerOf(facade())) mixer->setGlobalVolume(0);
        _appActive = false;
    } else if (name == ApplicationFacade::APP_ACTIVATED_INF) {
        if (rt::Mixer* mixer = mixerOf(facade())) mixer->setGlobalVolume(1);
        _appActive = true;
    }
}

}  // namespace zz
