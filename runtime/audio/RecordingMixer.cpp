/*
 * Simulates playback against a clock function instead of a sound device. load reads the file's
 * length at once, play works out the end time from it, and poll compares those times with the
 * clock, logs the ends and runs the callbacks. Channels leave the map either in stop or in poll,
 * and feeds are drained in poll at their sample rate, so the owner has to keep calling it.
 */
#include "runtime/audio/RecordingMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

RecordingMixer::RecordingMixer(Log& log, std::function<double()> nowMs) : now_(std::move(nowMs)), log_(log) {
    if (!now_) now_ = [] { return 0.0; };
}

SoundPtr RecordingMixer::load(const std::string& path, SoundKind kind, LoadDone done) {
    auto sound = std::make_shared<MixerSound>(path, kind);
    Mp3Info info;
    std::string error;
    if (cache_.info(localPathOf(path), info, error)) {
        sound->setReady(info);
    } else {
        sound->setFailed(error);
        log_.note("load-error " + error);
    }
    // The sound is already ready or failed here, but its callback waits for poll, so it never runs
    // inside load.
    loaded_.emplace_back(sound, std::move(done));
    return sound;
}

ChannelId RecordingMixer::play(const SoundPtr& sound, double startMs, int loops, double volume,
                               std::function<void()> ended, std::string_view logCategory) {
    auto s = std::dynamic_pointer_cast<MixerSound>(sound);
    // 0 stands for no channel; real ids start at 1.
    if (!s || s->state() != LoadState::Ready) return 0;
    // A playback past its end still holds a voice until poll removes it.
    if (static_cast<int>(channels_.size()) >= MAX_VOICES) {
        log_.note("voices-full file=" + s->path());
        return 0;
    }
    Playback p;
    p.sound = s;
    p.startedAt = now_();
    p.fromMs = std::clamp(startMs, 0.0, s->durationMs());
    // Every pass runs from fromMs to the end, not from 0. A 412 ms sound started at 100 has passes
    // of 312 ms, so loops 3 ends 936 ms after the start, and loops 0 counts as one pass.
    p.passMs = s->durationMs() - p.fromMs;
    // With nothing left to play, even an endless request ends at the next poll.
    p.endless = loops >= ENDLESS && p.passMs > 0;
    p.endsAt = p.endless ? std::numeric_limits<double>::infinity() : p.startedAt + p.passMs * std::max(1, loops);
    p.volume = volume;
    p.category = std::string(logCategory);
    p.ended = std::move(ended);
    ChannelId id = next_++;
    log_.start(p.category, id, *s, p.fromMs, loops, volume);
    channels_.emplace(id, std::move(p));
    return id;
}

void RecordingMixer::stop(ChannelId channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    // Logged before the erase, because positionMs looks the channel up. The ended callback is not
    // called for a stop.
    log_.stop(it->second.category, channel, *it->second.sound, positionMs(channel));
    channels_.erase(it);
}

void RecordingMixer::setVolume(ChannelId channel, double volume) {
    auto it = channels_.find(channel);
    if (it == channels_.end() || it->second.volume == volume) return;
    it->second.volume = volume;
    log_.volume(it->second.category, channel, volume);
}

double RecordingMixer::volume(ChannelId channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 0 : it->second.volume;
}

double RecordingMixer::positionMs(ChannelId channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return 0;
    const Playback& p = it->second;
    double played = std::max(0.0, now_() - p.startedAt);
    // Also keeps fmod from dividing by zero.
    if (p.passMs <= 0) return p.fromMs;
    if (!p.endless && now_() >= p.endsAt) return p.sound->durationMs();
    // With fromMs 100 and passMs 312, 700 ms of play is 76 ms into the third pass, at position
    // 176.
    return p.fromMs + std::fmod(played, p.passMs);
}

bool RecordingMixer::isPlaying(ChannelId channel) const { return channels_.count(channel) > 0; }

void RecordingMixer::setGlobalVolume(double volume) {
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == global_) return;
    global_ = volume;
    log_.globalVolume(volume);
}

std::shared_ptr<PcmFeed> RecordingMixer::openFeed(int sampleRate, int channels, std::string_view label) {
    auto feed = std::make_shared<PcmFeed>(sampleRate, channels, std::string(label));
    feeds_.push_back(Feed{feed, now_(), 0});
    log_.note("feed-open " + std::string(label));
    return feed;
}

void RecordingMixer::poll() {
    double now = now_();

    // Taking the list first lets a callback call load safely; that sound is then reported by the
    // next poll.
    auto loads = std::move(loaded_);
    loaded_.clear();
    for (auto& [sound, done] : loads)
        if (done) done(*sound);

    // Only playbacks that stood when this poll began end in it: one started by an end handler
    // waits for the next poll even if it is already due.
    std::vector<std::pair<double, ChannelId>> due;
    for (auto& [id, p] : channels_)
        if (p.endsAt <= now) due.emplace_back(p.endsAt, id);
    // Sorts by end time and then by channel id, so ties come out in starting order.
    std::sort(due.begin(), due.end());
    for (auto& [at, id] : due) {
        auto it = channels_.find(id);
        if (it == channels_.end()) continue;  // stopped by an earlier handler
        // Removed before the handler runs, so the handler sees the channel as no longer playing
        // and can start or stop others.
        Playback p = std::move(it->second);
        channels_.erase(it);
        log_.end(p.category, id, *p.sound, at);
        if (p.ended) p.ended();
    }

    // Feeds are drained at the pace of the app clock, as the speakers would.
    std::vector<float> scratch;
    for (auto it = feeds_.begin(); it != feeds_.end();) {
        if (it->feed->closed()) {
            it = feeds_.erase(it);
            continue;
        }
        // The fraction of a frame is carried over so that the pace does not drift. At 44100 Hz, 16
        // ms is 705.6 frames: 705 are pulled now and 0.6 is kept, so the next 16 ms pull 706.
        double frames = (now - it->lastMs) * it->feed->sampleRate() / 1000.0 + it->carry;
        auto whole = static_cast<std::size_t>(std::max(0.0, frames));
        it->carry = frames - static_cast<double>(whole);
        // Moves on even when the feed is paused or empty, so no missed time is caught up later.
        it->lastMs = now;
        scratch.resize(whole * it->feed->channels());
        if (whole) it->feed->pull(scratch.data(), whole);
        ++it;
    }
}

std::unique_ptr<Mixer> openRecordingMixer(Log& log, std::function<double()> nowMs) {
    return std::make_unique<RecordingMixer>(log, std::move(nowMs));
}

}  // namespace rt
