#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/AudioFileCache.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/MixerSound.h"
#include "runtime/audio/PcmFeed.h"
#include "runtime/audio/PlaybackLog.h"

namespace rt {

// The mixer with no device: every playback is timed on the app clock from the file's real
// length (measured by decoding the file once), and logged. Deterministic: loads finish at once
// and are reported from the next poll(); ends are reported from the first poll() at or after
// their exact time, earliest first.
class RecordingMixer : public Mixer {
public:
    RecordingMixer(Log& log, std::function<double()> nowMs);

    SoundPtr load(const std::string& path, SoundKind kind, LoadDone done = {}) override;
    ChannelId play(const SoundPtr& sound, double startMs, int loops, double volume, std::function<void()> ended,
                   std::string_view logCategory) override;
    void stop(ChannelId channel) override;
    void setVolume(ChannelId channel, double volume) override;
    double volume(ChannelId channel) const override;
    double positionMs(ChannelId channel) const override;
    bool isPlaying(ChannelId channel) const override;
    void setGlobalVolume(double volume) override;
    double globalVolume() const override { return global_; }
    std::shared_ptr<PcmFeed> openFeed(int sampleRate, int channels, std::string_view label) override;
    void poll() override;
    int playingCount() const override { return static_cast<int>(channels_.size()); }

private:
    struct Playback {
        std::shared_ptr<MixerSound> sound;
        double startedAt = 0;  // app time of the start
        double fromMs = 0;
        double passMs = 0;     // length of one pass
        bool endless = false;
        double endsAt = 0;
        double volume = 1;
        std::string category;
        std::function<void()> ended;
    };
    struct Feed {
        std::shared_ptr<PcmFeed> feed;
        double lastMs = 0;
        double carry = 0;
    };

    std::function<double()> now_;
    PlaybackLog log_;
    AudioFileCache cache_;
    std::map<ChannelId, Playback> channels_;
    std::deque<std::pair<std::shared_ptr<MixerSound>, LoadDone>> loaded_;
    std::vector<Feed> feeds_;
    ChannelId next_ = 1;
    double global_ = 1;
};

}  // namespace rt
