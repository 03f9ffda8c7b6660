#pragma once
#include <string>
#include <vector>

#include "runtime/audio/Mixer.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

class SoundObject;

// Keeps one music track looping at its quiet level. A request for the track that plays goes on
// with it; any other id replaces it (an id without a track just stops the music).
class MusicPlayerMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "MusicPlayerMediator";
    static constexpr double MUSIC_VOLUME = 0.1;

    explicit MusicPlayerMediator(rt::Facade& facade);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    const std::string& currentMusicId() const { return currentMusicId_; }
    SoundObject* currentMusic() const { return currentMusic_; }
    rt::ChannelId currentChannel() const { return channel_; }

private:
    void playMusic(const std::string& id);
    void stopMusic();
    void startCurrent();

    SoundObject* currentMusic_ = nullptr;
    std::string currentMusicId_;
    // The held playback; it stays held (stopped) through a deactivation.
    rt::ChannelId channel_ = 0;
};

}  // namespace zz
