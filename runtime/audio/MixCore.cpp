/*
 * Mixes voices and live feeds into one block of stereo floats. add() turns a decoded file or a
 * stream into a Voice with a fractional position in source frames; render() moves the voices on,
 * sums them with the feeds and clips the result. A voice that runs out leaves voices_ and its id
 * enters ended_ under the same lock, to wait for takeEnded(). mutex_ guards this state between the
 * audio thread and the main loop, while the time of the last device render is an atomic outside
 * it.
 */
#include "runtime/audio/MixCore.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace rt {

namespace {
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr std::size_t kStreamChunk = 4096;  // frames decoded at a time for a streamed file
}

struct MixCore::Voice {
    ChannelId id = 0;
    std::shared_ptr<const Pcm> pcm;
    std::unique_ptr<Mp3Stream> stream;
    int srcRate = 0;
    int channels = 0;
    std::int64_t total = 0;        // frames in the file
    std::int64_t startFrame = 0;   // where each pass begins
    int playsLeft = 1;             // passes still to play, this one included
    bool endless = false;
    double pos = 0;                // in source frames
    double step = 1;               // source frames per output frame
    float volume = 1;
    bool wrapped = false;          // a pass has come round to startFrame again
    // Streamed files: a window of decoded frames [bufStart, bufStart + bufFrames).
    std::vector<std::int16_t> buf;
    std::int64_t bufStart = 0;
    std::int64_t bufFrames = 0;

    // The file frame that sounds at index j of the current pass: past the end a looping voice
    // goes on at startFrame, and just before startFrame it still hears the previous pass's end,
    // so interpolation runs smoothly across the seam.
    std::int64_t mapIndex(std::int64_t j) const {
        // With total 1000 and startFrame 200, index 1001 of a looping voice is frame 201, and once
        // wrapped, index 199 is frame 999. On the last pass, indexes past the end hold frame 999.
        if (j >= total) return (endless || playsLeft > 1) ? std::min(startFrame + (j - total), total - 1) : total - 1;
        if (j < startFrame && wrapped) return std::max<std::int64_t>(0, total - (startFrame - j));
        return std::max<std::int64_t>(j, 0);
    }

    // Takes an index already mapped into the file. For a stream the pointer holds only until the
    // next refill(), which is why fetch() copies the samples out.
    const std::int16_t* frame(std::int64_t i) {
        if (pcm) return pcm->samples.data() + i * channels;
        if (i < bufStart || i >= bufStart + bufFrames) refill(i);
        if (i < bufStart || i >= bufStart + bufFrames) return nullptr;
        return buf.data() + (i - bufStart) * channels;
    }

    // Copies the frame at index j into out[0..1] (mono on both); false when a stream gave out.
    bool fetch(std::int64_t j, float* out) {
        const std::int16_t* f = frame(mapIndex(j));
        if (!f) return false;
        out[0] = f[0] * kSampleScale;
        out[1] = channels == 2 ? f[1] * kSampleScale : out[0];
        return true;
    }

    void refill(std::int64_t i) {
        // Reading on from the window's end keeps its last frames, which interpolation still needs.
        constexpr std::int64_t keep = 3;
        // Three frames are enough because one output frame needs i - 1 to i + 2. When frame 4096
        // is asked for and the window holds 0 to 4095, frames 4093 to 4095 move to the front,
        // bufStart becomes 4093 and up to 4093 new frames follow without a seek.
        if (i == bufStart + bufFrames && bufFrames >= keep) {
            std::copy_n(buf.data() + (bufFrames - keep) * channels, keep * channels, buf.data());
            bufStart = i - keep;
            std::size_t n = stream->read(buf.data() + keep * channels, kStreamChunk - keep);
            bufFrames = keep + static_cast<std::int64_t>(n);
            return;
        }
        stream->seek(i);
        bufStart = i;
        bufFrames = static_cast<std::int64_t>(stream->read(buf.data(), kStreamChunk));
    }
};

struct MixCore::FeedVoice {
    std::shared_ptr<PcmFeed> feed;
    std::vector<float> buf;  // pulled frames not yet passed
    double pos = 0;
};

MixCore::MixCore(int outputRate) : rate_(outputRate > 0 ? outputRate : 44100) {}
MixCore::~MixCore() = default;

bool MixCore::add(Start start) {
    // Built before the lock is taken, so the audio thread does not wait for the stream buffer's
    // allocation.
    auto v = std::make_unique<Voice>();
    v->id = start.id;
    if (start.pcm) {
        v->srcRate = start.pcm->sampleRate;
        v->channels = start.pcm->channels;
        v->total = start.pcm->frames();
        v->pcm = std::move(start.pcm);
    } else if (start.stream) {
        v->srcRate = start.stream->info().sampleRate;
        v->channels = start.stream->info().channels;
        v->total = start.stream->info().frames;
        v->stream = std::move(start.stream);
        v->buf.resize(kStreamChunk * v->channels);
    } else {
        return false;
    }
    v->startFrame = static_cast<std::int64_t>(std::llround(std::max(0.0, start.startMs) * v->srcRate / 1000.0));
    v->pos = static_cast<double>(v->startFrame);
    v->endless = start.loops >= Mixer::ENDLESS;
    v->playsLeft = std::max(1, start.loops);
    // A 22050 Hz file on a 44100 Hz output moves half a source frame per output frame. The step is
    // fixed here, so the output rate must be settled before the first voice.
    v->step = static_cast<double>(v->srcRate) / rate_;
    v->volume = start.volume;
    std::lock_guard lock(mutex_);
    if (static_cast<int>(voices_.size()) >= Mixer::MAX_VOICES) return false;
    // This also keeps files with no frames out of voices_; the wrap loop in mixVoice() relies on
    // startFrame lying below total to finish.
    if (v->startFrame >= v->total) {
        // Nothing left to play from there: it ends at once, whatever its loop count.
        ended_.push_back(v->id);
        return true;
    }
    voices_.push_back(std::move(v));
    return true;
}

void MixCore::stop(ChannelId id) {
    std::unique_ptr<Voice> dropped;  // freed outside the lock
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](auto& v) { return v->id == id; });
    if (it != voices_.end()) {
        dropped = std::move(*it);
        voices_.erase(it);
    }
    // The voice may have ended since the last takeEnded(); removing its id keeps that end from
    // being delivered after the stop.
    ended_.erase(std::remove(ended_.begin(), ended_.end(), id), ended_.end());
}

void MixCore::setVolume(ChannelId id, float volume) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v->id == id) v->volume = volume;
}

double MixCore::positionMs(ChannelId id) const {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v->id == id) return v->pos * 1000.0 / v->srcRate;
    return -1;
}

bool MixCore::playing(ChannelId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](auto& v) { return v->id == id; });
}

int MixCore::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void MixCore::setGlobalVolume(float volume) {
    std::lock_guard lock(mutex_);
    global_ = volume;
}

void MixCore::addFeed(std::shared_ptr<PcmFeed> feed) {
    auto f = std::make_unique<FeedVoice>();
    f->feed = std::move(feed);
    std::lock_guard lock(mutex_);
    feeds_.push_back(std::move(f));
}

// Four-point (Catmull-Rom) interpolation between b and c at t in [0, 1).
static inline float cubic(float a, float b, float c, float d, float t) {
    // Gives b at t = 0 and c at t = 1, while a and d only bend the curve between them. For 0, 0,
    // 1, 1 and t = 0.5 the result is 0.5.
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

bool MixCore::mixVoice(Voice& v, float* out, std::size_t frames) {
    const float gain = v.volume * global_;
    for (std::size_t n = 0; n < frames; ++n) {
        while (v.pos >= static_cast<double>(v.total)) {
            // playsLeft includes the current pass: starting from 3, two ends wrap round and the
            // third returns false.
            if (!v.endless && --v.playsLeft <= 0) return false;
            // The overshoot carries into the next pass to keep time: with startFrame 200 and total
            // 1000, position 1000.5 becomes 200.5.
            v.pos = static_cast<double>(v.startFrame) + (v.pos - static_cast<double>(v.total));
            // A step longer than the whole pass could still land past the end; going back to
            // startFrame lets the while loop finish.
            if (v.pos >= static_cast<double>(v.total)) v.pos = static_cast<double>(v.startFrame);
            v.wrapped = true;
        }
        auto i = static_cast<std::int64_t>(v.pos);
        float t = static_cast<float>(v.pos - static_cast<double>(i));
        float l, r;
        // On a whole frame no interpolation is needed. A decoded file at the output rate has step
        // 1 and stays on this path.
        if (v.pcm && t == 0) {
            const std::int16_t* f = v.pcm->samples.data() + i * v.channels;
            l = f[0] * kSampleScale;
            r = v.channels == 2 ? f[1] * kSampleScale : l;
        } else if (v.pcm && i >= 1 && i + 2 < v.total && (i - 1 >= v.startFrame || !v.wrapped)) {
            // The four neighbours lie side by side in memory, so no index mapping is needed. Near
            // the file's ends, or just after a wrap, the branch below lets mapIndex() choose them.
            const std::int16_t* f = v.pcm->samples.data() + (i - 1) * v.channels;
            const int c = v.channels;
            l = cubic(f[0], f[c], f[2 * c], f[3 * c], t) * kSampleScale;
            r = c == 2 ? cubic(f[1], f[c + 1], f[2 * c + 1], f[3 * c + 1], t) * kSampleScale : l;
        } else {
            float p[4][2];
            if (!v.fetch(i, p[1])) return false;  // the stream gave out before its measured length
            if (t == 0) {
                l = p[1][0];
                r = p[1][1];
            } else {
                if (!v.fetch(i - 1, p[0])) std::copy_n(p[1], 2, p[0]);
                if (!v.fetch(i + 1, p[2])) std::copy_n(p[1], 2, p[2]);
                if (!v.fetch(i + 2, p[3])) std::copy_n(p[2], 2, p[3]);
                l = cubic(p[0][0], p[1][0], p[2][0], p[3][0], t);
                r = cubic(p[0][1], p[1][1], p[2][1], p[3][1], t);
            }
        }
        out[2 * n] += l * gain;
        out[2 * n + 1] += r * gain;
        v.pos += v.step;
    }
    return true;
}

void MixCore::mixFeed(FeedVoice& f, float* out, std::size_t frames) {
    const int ch = f.feed->channels();
    const double step = static_cast<double>(f.feed->sampleRate()) / rate_;
    const float gain = f.feed->volume() * global_;
    std::size_t have = f.buf.size() / ch;
    // Source frames for this block plus two spare for the right-hand neighbour: 1024 output frames
    // from 48000 Hz to 44100 Hz, with pos at 0, need 1115 + 2 = 1117.
    std::size_t need = static_cast<std::size_t>(std::ceil(f.pos + frames * step)) + 2;
    if (need > have) {
        f.buf.resize(need * ch);
        have += f.feed->pull(f.buf.data() + have * ch, need - have);
        f.buf.resize(have * ch);
    }
    std::size_t n = 0;
    for (; n < frames; ++n) {
        auto i = static_cast<std::size_t>(f.pos);
        if (i + 1 >= have) break;  // starved: silence until more arrives
        float t = static_cast<float>(f.pos - static_cast<double>(i));
        const float* a = f.buf.data() + i * ch;
        const float* b = a + ch;
        float l = a[0] + (b[0] - a[0]) * t;
        float r = ch == 2 ? a[1] + (b[1] - a[1]) * t : l;
        out[2 * n] += l * gain;
        out[2 * n + 1] += r * gain;
        f.pos += step;
    }
    // Whole frames are dropped and the fraction kept: 1114.56 leaves pos at 0.56. A large step can
    // carry pos past the buffer, so the count is capped and the remainder is skipped in the next
    // block.
    auto used = std::min(static_cast<std::size_t>(f.pos), have);
    f.buf.erase(f.buf.begin(), f.buf.begin() + static_cast<std::ptrdiff_t>(used * ch));
    f.pos -= static_cast<double>(used);
}

void MixCore::render(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (mixVoice(**it, out, frames)) {
            ++it;
        } else {
            ended_.push_back((*it)->id);
            it = voices_.erase(it);
        }
    }
    // Done before the mixing, so what a closed feed still had buffered is not heard.
    feeds_.erase(std::remove_if(feeds_.begin(), feeds_.end(), [](auto& f) { return f->feed->closed(); }),
                 feeds_.end());
    for (auto& f : feeds_) mixFeed(*f, out, frames);
    // Clipped only after everything is summed: 0.8 and 0.7 together come out as 1.0.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

static std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MixCore::markDeviceRender() { lastDeviceRenderNs_.store(steadyNs()); }

double MixCore::msSinceDeviceRender() const {
    std::int64_t last = lastDeviceRenderNs_.load();
    return last == 0 ? 1e12 : (steadyNs() - last) / 1e6;
}

std::vector<ChannelId> MixCore::takeEnded() {
    std::lock_guard lock(mutex_);
    std::vector<ChannelId> out;
    // Swapping empties ended_ under the same lock, so an id is handed out once.
    out.swap(ended_);
    return out;
}

}  // namespace rt
