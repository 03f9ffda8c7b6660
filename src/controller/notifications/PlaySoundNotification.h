#pragma once
#include <string>

namespace zz {

// The body of PLAY_SOUND_CMD: which effect, looping or not, how many numbered variants to pick
// one from at random (the id is then a prefix), and whether it may overlap a playing instance.
class PlaySoundNotification {
public:
    explicit PlaySoundNotification(std::string soundId = {}, bool shouldLoop = false, int randomAlternativesCount = 0,
                                   bool shouldMultiply = false)
        : soundId_(std::move(soundId)),
          shouldLoop_(shouldLoop),
          randomAlternativesCount_(randomAlternativesCount),
          shouldMultiply_(shouldMultiply) {}

    const std::string& soundId() const { return soundId_; }
    void setSoundId(std::string id) { soundId_ = std::move(id); }
    bool shouldLoop() const { return shouldLoop_; }
    void setShouldLoop(bool loop) { shouldLoop_ = loop; }
    int randomAlternativesCount() const { return randomAlternativesCount_; }
    void setRandomAlternativesCount(int count) { randomAlternativesCount_ = count; }
    bool shouldMultiply() const { return shouldMultiply_; }
    void setShouldMultiply(bool multiply) { shouldMultiply_ = multiply; }

private:
    std::string soundId_;
    bool shouldLoop_;
    int randomAlternativesCount_;
    bool shouldMultiply_;
};

// For the run log: "simple_click_ loop=false random=3 multiply=false".
inline std::string describeForLog(const PlaySoundNotification& n) {
    return n.soundId() + " loop=" + (n.shouldLoop() ? "true" : "false") +
           " random=" + std::to_string(n.randomAlternativesCount()) +
           " multiply=" + (n.shouldMultiply() ? "true" : "false");
}

}  // namespace zz
