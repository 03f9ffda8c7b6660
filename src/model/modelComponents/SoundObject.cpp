#include "model/modelComponents/SoundObject.h"

namespace zz {

SoundObject::SoundObject(rt::Mixer* mixer, std::string id, std::string filePath, rt::SoundKind kind)
    : mixer_(mixer), id_(std::move(id)), filePath_(std::move(filePath)), kind_(kind),
      self_(std::make_shared<SoundObject*>(this)) {}

SoundObject::~SoundObject() {
    *self_ = nullptr;
    stopSound();
}

void SoundObject::loadSound(const std::string& path) {
    if (!mixer_) return;
    std::weak_ptr<SoundObject*> weak = self_;
    // A new load replaces the old: only the latest file's report counts.
    sound_ = mixer_->load(path, kind_, [weak](const rt::Sound& s) {
        auto self = weak.lock();
        if (!self || !*self || (*self)->sound_.get() != &s) return;
        SoundObject& me = **self;
        LoadEvent event = LoadEvent::Complete;
        if (s.state() == rt::LoadState::Failed)
            event = s.error().rfind("file not found", 0) == 0 || s.error().rfind("cannot read", 0) == 0 ||
                            s.error().rfind("not a file", 0) == 0
                        ? LoadEvent::IoError
                        : LoadEvent::Error;
        // A file has one result, so the first report is also the last.
        auto it = me.listeners_.find(event);
        if (it == me.listeners_.end()) return;
        Listener listener = it->second;
        listener(me, event);
    });
}

void SoundObject::playSound(bool loop, bool overlap) {
    if (!sound_ || !mixer_) return;
    const int loops = loop ? rt::Mixer::ENDLESS : 0;
    if (overlap && !loop) {
        mixer_->play(sound_, 0, loops, 1);
        return;
    }
    if (soundIsPlaying_) return;
    std::weak_ptr<SoundObject*> weak = self_;
    auto holder = std::make_shared<rt::ChannelId>(0);
    rt::ChannelId channel = mixer_->play(sound_, 0, loops, 1, [weak, holder] {
        auto self = weak.lock();
        if (!self || !*self) return;
        SoundObject& me = **self;
        if (me.soundChannel_ == *holder) me.soundIsPlaying_ = false;
    });
    *holder = channel;
    // A sound that cannot start (failed to load, no voice free) is never marked as playing.
    soundChannel_ = channel;
    soundIsPlaying_ = channel != 0;
}

void SoundObject::stopSound() {
    if (!soundChannel_ || !mixer_) return;
    mixer_->stop(soundChannel_);
    soundIsPlaying_ = false;
}

}  // namespace zz
