/*
 * Turns four application notifications into calls on the mixer that belongs to the current sound
 * object. Requests and stops change which track is held, while deactivation and activation just
 * halt and restart it. Track, id and channel are the shared state: a plain stop clears them
 * together, but a deactivation leaves them set so that activation knows what to start.
 */
#include "view/MusicPlayerMediator.h"

#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "model/SoundProxy.h"
#include "runtime/Runtime.h"

namespace zz {

MusicPlayerMediator::MusicPlayerMediator(rt::Facade& facade) : rt::Mediator(facade, NAME) {}

std::vector<std::string> MusicPlayerMediator::listNotificationInterests() const {
    return {ApplicationFacade::PLAY_MUSIC_CMD, ApplicationFacade::STOP_MUSIC_CMD, ApplicationFacade::APP_ACTIVATED_INF,
            ApplicationFacade::APP_DEACTIVATED_INF};
}

void MusicPlayerMediator::handleNotification(const rt::Notification& n) {
    const std::string& name = n.name();
    if (name == ApplicationFacade::PLAY_MUSIC_CMD) {
        if (ConfigurationProxy::MUSIC_ENABLED) playMusic(n.body().text());
    } else if (name == ApplicationFacade::STOP_MUSIC_CMD) {
        stopMusic();
    } else if (name == ApplicationFacade::APP_DEACTIVATED_INF) {
        sendNotification(ApplicationFacade::DEBUG_MESSAGE_CMD, NAME + " APP_DEACTIVATED_INF: music stopped");
        // Since the channel number is kept, a STOP_MUSIC_CMD that arrives while the application is
        // inactive still clears the track, and the next activation then starts nothing.
        if (channel_ && currentMusic_ && currentMusic_->mixer()) currentMusic_->mixer()->stop(channel_);
    } else if (name == ApplicationFacade::APP_ACTIVATED_INF) {
        if (!currentMusic_) return;
        sendNotification(ApplicationFacade::DEBUG_MESSAGE_CMD, NAME + " APP_ACTIVATED_INF: music started again");
        startCurrent();
    }
}

void MusicPlayerMediator::playMusic(const std::string& id) {
    if (currentMusic_ && currentMusicId_ == id) return;
    // Must come before the new id is stored, because stopping clears currentMusicId_.
    stopMusic();
    currentMusicId_ = id;
    auto* proxy = facade().retrieveProxy<SoundProxy>(SoundProxy::NAME);
    // For an unknown id the track stays null, so asking for the same id again repeats the lookup
    // instead of returning early.
    currentMusic_ = proxy ? proxy->getSoundById(id) : nullptr;
    startCurrent();
}

// Starts the current track from its beginning; one playback is held at most, so one still
// running (an activation without a deactivation before it) is replaced.
void MusicPlayerMediator::startCurrent() {
    if (!currentMusic_ || !currentMusic_->sound() || !currentMusic_->mixer()) return;
    rt::Mixer* mixer = currentMusic_->mixer();
    if (channel_) mixer->stop(channel_);
    channel_ = mixer->play(currentMusic_->sound(), 0, rt::Mixer::ENDLESS, MUSIC_VOLUME, {}, "music");
}

void MusicPlayerMediator::stopMusic() {
    if (!currentMusic_ || !channel_) return;
    if (currentMusic_->mixer()) currentMusic_->mixer()->stop(channel_);
    channel_ = 0;
    currentMusic_ = nullptr;
    currentMusicId_.clear();
}

}  // namespace zz
