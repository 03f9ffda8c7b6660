#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/audio/Mixer.h"

namespace zz {

// One loadable MP3 file of a catalogue (effects, music, speech). It reports the result of
// loading its own file to whoever listens, and keeps one tracked playback: the last one started
// without overlap.
class SoundObject {
public:
    // How a load ended: completion, a general error (the file is no sound), or an input/output
    // error (the usual report of a missing or unreadable file).
    enum class LoadEvent { Complete, Error, IoError };
    using Listener = std::function<void(SoundObject&, LoadEvent)>;

    // Music is decoded while it plays; effects and speech are decoded once.
    SoundObject(rt::Mixer* mixer, std::string id, std::string filePath,
                rt::SoundKind kind = rt::SoundKind::Decoded);
    ~SoundObject();
    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;

    const std::string& id() const { return id_; }
    const std::string& filePath() const { return filePath_; }
    // Set as soon as loading starts, kept after a failed load; empty before loadSound.
    const rt::SoundPtr& sound() const { return sound_; }
    rt::ChannelId soundChannel() const { return soundChannel_; }
    bool soundIsPlaying() const { return soundIsPlaying_; }
    rt::Mixer* mixer() const { return mixer_; }

    // One listener per kind of report; a new one replaces the old.
    void listen(LoadEvent event, Listener listener) { listeners_[event] = std::move(listener); }
    void unlisten(LoadEvent event) { listeners_.erase(event); }

    // Starts loading the file at `path`; its result is reported from a later frame.
    void loadSound(const std::string& path);
    // Starts a playback from the beginning at full volume, endless when `loop` is set. With
    // `overlap` an extra untracked instance starts; a looping one is always tracked, so that it
    // can be stopped. Without overlap nothing starts while the tracked playback runs.
    void playSound(bool loop, bool overlap = false);
    // Stops the tracked playback, if any.
    void stopSound();

private:
    rt::Mixer* mixer_;
    std::string id_;
    std::string filePath_;
    rt::SoundKind kind_;
    rt::SoundPtr sound_;
    rt::ChannelId soundChannel_ = 0;
    bool soundIsPlaying_ = false;
    std::map<LoadEvent, Listener> listeners_;
    // Mixer reports may arrive after this object is gone; they check this first.
    std::shared_ptr<SoundObject*> self_;
};

}  // namespace zz
