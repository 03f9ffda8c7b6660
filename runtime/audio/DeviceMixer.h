#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/audio/AudioFileCache.h"
#include "runtime/audio/MixCore.h"
#include "runtime/audio/Mixer.h"
#include "runtime/audio/MixerSound.h"
#include "runtime/audio/PlaybackLog.h"

namespace rt {

// The speakers: an SDL audio device whose callback mixes in float (MixCore). Files load on a few
// worker threads; their results and the ends of playbacks are handed to the main loop in poll().
class DeviceMixer : public Mixer {
public:
    // Null with `error` when SDL has no audio device to give.
    static std::unique_ptr<DeviceMixer> open(Log& log, std::function<double()> nowMs, std::string& error);
    ~DeviceMixer() override;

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

    int outputRate() const { return core_->outputRate(); }
    // Stops or resumes the device's callbacks, as a lost device would (for tests).
    void suspendDevice(bool suspended);

private:
    DeviceMixer(Log& log, std::function<double()> nowMs, unsigned device, std::unique_ptr<MixCore> core);
    struct Job {
        std::shared_ptr<MixerSound> sound;
        std::string file;
        LoadDone done;
        bool finished = false;  // guarded by jobsMutex_
        bool applied = false;   // main loop only
        Mp3Info info;
        std::shared_ptr<const Pcm> pcm;
        std::shared_ptr<const Bytes> bytes;
        std::string error;
    };
    struct Playback {
        std::shared_ptr<MixerSound> sound;
        std::string category;
        double volume = 1;
        std::function<void()> ended;
    };
    static void callback(void* self, unsigned char* stream, int len);
    // While the device takes no sound, the playbacks are moved on by the clock, so they still end.
    void keepTimeWithoutDevice();
    void work();
    void finishJob(Job& job);   // waits for it if needed, then fills in its sound
    void apply(Job& job);

    std::function<double()> now_;
    PlaybackLog log_;
    unsigned device_;
    std::unique_ptr<MixCore> core_;
    AudioFileCache cache_;
    std::map<ChannelId, Playback> channels_;
    ChannelId next_ = 1;
    double global_ = 1;
    bool stalled_ = false;
    std::int64_t silentUntilNs_ = 0;  // how far the stand-in rendering has got

    std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<std::shared_ptr<Job>> queue_;      // waiting for a worker
    std::vector<std::shared_ptr<Job>> pending_;   // not yet reported, in order of load()
    std::vector<std::thread> workers_;
    bool quitting_ = false;
};

}  // namespace rt
