#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace rt {

// A live PCM input to the mixer (video sound). The producer may push from any thread; the mixer
// pulls at the output's pace (the speakers, or the app clock when headless) and applies the
// feed's volume and the global volume. Samples are interleaved floats in -1..1.
class PcmFeed {
public:
    PcmFeed(int sampleRate, int channels, std::string label);

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    const std::string& label() const { return label_; }

    void push(const float* samples, std::size_t frames);
    // Drops what is queued and not yet played (a seek or a pause that discards).
    void clear();
    std::size_t queuedFrames() const;
    // Frames taken by the output since the feed opened: the feed's playback clock.
    std::uint64_t playedFrames() const { return played_.load(); }

    void setVolume(double volume) { volume_.store(static_cast<float>(volume)); }
    float volume() const { return volume_.load(); }
    // A paused feed keeps its queue and plays nothing.
    void setPaused(bool paused) { paused_.store(paused); }
    bool paused() const { return paused_.load(); }
    // A closed feed is dropped by the mixer.
    void close() { closed_.store(true); }
    bool closed() const { return closed_.load(); }

    // Mixer side: moves up to `frames` frames into `out`; gives how many it moved.
    std::size_t pull(float* out, std::size_t frames);

private:
    const int rate_;
    const int channels_;
    const std::string label_;
    mutable std::mutex mutex_;
    std::deque<float> queue_;
    std::atomic<std::uint64_t> played_{0};
    std::atomic<float> volume_{1.0f};
    std::atomic<bool> paused_{false};
    std::atomic<bool> closed_{false};
};

}  // namespace rt
