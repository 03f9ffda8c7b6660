#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class Log;
class PcmFeed;

// How a file is held once loaded: effects and speech are decoded once into PCM (shared by
// every load of the same unchanged file); music is decoded while it plays.
enum class SoundKind { Decoded, Streamed };

enum class LoadState { Loading, Ready, Failed };

// One loaded MP3 file. Handed out by Mixer::load, shared by whoever keeps it. Its state is
// Loading until the mixer finishes with the file, then Ready or Failed with error() saying why.
class Sound {
public:
    virtual ~Sound() = default;
    const std::string& path() const { return path_; }
    SoundKind kind() const { return kind_; }
    LoadState state() const { return state_; }
    const std::string& error() const { return error_; }
    // The file's real length; 0 until it is Ready.
    double durationMs() const { return durationMs_; }

protected:
    Sound(std::string path, SoundKind kind) : path_(std::move(path)), kind_(kind) {}
    std::string path_;
    SoundKind kind_;
    LoadState state_ = LoadState::Loading;
    std::string error_;
    double durationMs_ = 0;
};
using SoundPtr = std::shared_ptr<Sound>;

// A playback. 0 is "no playback": what play() gives when the sound cannot start.
using ChannelId = std::uint64_t;

// The app's sound output. Everything here is called on the main loop; completions of loads and
// playbacks are delivered from poll(), which the host calls once per frame.
class Mixer {
public:
    // A loop count that never runs out.
    static constexpr int ENDLESS = 999999;
    // Playbacks that can sound at once (feeds not counted); play() beyond it gives no playback.
    static constexpr int MAX_VOICES = 64;

    using LoadDone = std::function<void(const Sound&)>;

    virtual ~Mixer() = default;

    // Starts loading a local file (a plain path or a file:// URL). Always gives a Sound; `done`
    // runs once from a later poll(), when the sound is Ready or Failed ("file not found: ...",
    // "not an MP3 file: ...").
    virtual SoundPtr load(const std::string& path, SoundKind kind, LoadDone done = {}) = 0;

    // Starts a playback at startMs into the file at the given volume (0..1, under the global
    // volume). loops is how often the sound plays in all, each time from startMs: 0 and 1 play
    // it once, ENDLESS never stops. A sound still loading is waited for. A failed or missing
    // sound gives 0 and no event. Otherwise `ended` runs exactly once from poll() when the
    // playback ends on its own, and never once it was stopped. Every start, stop, end and
    // volume change is written to the run log under logCategory.
    virtual ChannelId play(const SoundPtr& sound, double startMs, int loops, double volume,
                           std::function<void()> ended = {}, std::string_view logCategory = "sound") = 0;

    // Ends a playback at once, with no end event. Unknown or finished ids are ignored.
    virtual void stop(ChannelId channel) = 0;
    virtual void setVolume(ChannelId channel, double volume) = 0;
    virtual double volume(ChannelId channel) const = 0;
    // Where the playback is in its file, in ms; 0 for unknown or finished ids.
    virtual double positionMs(ChannelId channel) const = 0;
    virtual bool isPlaying(ChannelId channel) const = 0;

    // One volume over all sound, video sound included.
    virtual void setGlobalVolume(double volume) = 0;
    virtual double globalVolume() const = 0;

    // A live PCM input for other decoders (video sound): what is pushed into it plays at its
    // own rate, resampled, under the global volume, until the feed is closed or dropped.
    virtual std::shared_ptr<PcmFeed> openFeed(int sampleRate, int channels, std::string_view label) = 0;

    // Delivers finished loads and ended playbacks. The host calls it once per frame.
    virtual void poll() = 0;

    // Number of playbacks running now.
    virtual int playingCount() const = 0;
};

// The speakers: SDL audio with float mixing; `nowMs` stamps the end lines. When no audio device
// can be opened it logs why and gives the recording mixer on `nowMs` instead, so timing and
// events still hold; a device that stops taking sound later is timed by the clock as well.
std::unique_ptr<Mixer> openDeviceMixer(Log& log, std::function<double()> nowMs);

// No device: keeps the timing of every playback on the app clock (`nowMs`), using each file's
// real length, and writes every start, stop, end and volume change to the log.
std::unique_ptr<Mixer> openRecordingMixer(Log& log, std::function<double()> nowMs);

}  // namespace rt
