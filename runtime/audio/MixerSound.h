#pragma once
#include <memory>
#include <string>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/Mp3File.h"

namespace rt {

// The Sound the mixers hand out, with what they keep of the file.
class MixerSound : public Sound {
public:
    MixerSound(std::string path, SoundKind kind) : Sound(std::move(path), kind) {}

    void setReady(const Mp3Info& info) {
        info_ = info;
        durationMs_ = info.durationMs();
        state_ = LoadState::Ready;
        error_.clear();
    }
    void setFailed(std::string error) {
        state_ = LoadState::Failed;
        error_ = std::move(error);
    }
    const Mp3Info& info() const { return info_; }

    std::shared_ptr<const Pcm> pcm;      // Decoded sounds
    std::shared_ptr<const Bytes> bytes;  // Streamed sounds

private:
    Mp3Info info_;
};

}  // namespace rt
