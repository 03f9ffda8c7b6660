#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/Mp3File.h"
#include "runtime/audio/PcmFeed.h"

namespace rt {

// The mixing engine behind the speaker mixer, free of any device: voices of decoded or streamed
// files and live feeds, resampled to the output rate and summed into stereo floats. render() runs
// on the audio thread; everything else on the main loop; one lock keeps them apart.
class MixCore {
public:
    explicit MixCore(int outputRate);
    ~MixCore();

    struct Start {
        ChannelId id = 0;
        std::shared_ptr<const Pcm> pcm;       // a decoded file, or
        std::unique_ptr<Mp3Stream> stream;   // a file decoded while it plays
        double startMs = 0;
        int loops = 0;                       // as Mixer::play
        float volume = 1;
    };
    // False when every voice is taken.
    bool add(Start start);
    void stop(ChannelId id);
    void setVolume(ChannelId id, float volume);
    // -1 when the voice is not playing.
    double positionMs(ChannelId id) const;
    bool playing(ChannelId id) const;
    int voiceCount() const;

    void setGlobalVolume(float volume);
    void addFeed(std::shared_ptr<PcmFeed> feed);

    // Mixes the next `frames` stereo frames into `out` (overwriting it).
    void render(float* out, std::size_t frames);
    // The device's callback calls this each time it takes sound; the mixer watches it to notice a
    // device that stopped (unplugged, suspended).
    void markDeviceRender();
    // Milliseconds since the device last took sound; large when it never did.
    double msSinceDeviceRender() const;

    // Playbacks that reached their end since the last call, in the order they ended.
    std::vector<ChannelId> takeEnded();

    int outputRate() const { return rate_; }
    // Only before the first voice: the device may settle on another rate than asked for.
    void setOutputRate(int rate) { rate_ = rate > 0 ? rate : rate_; }

private:
    struct Voice;
    struct FeedVoice;
    bool mixVoice(Voice& v, float* out, std::size_t frames);  // false once it ended
    void mixFeed(FeedVoice& f, float* out, std::size_t frames);

    int rate_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<std::unique_ptr<FeedVoice>> feeds_;
    std::vector<ChannelId> ended_;
    float global_ = 1;
    std::atomic<std::int64_t> lastDeviceRenderNs_{0};
};

}  // namespace rt
