#include "runtime/audio/MixCore.h"

#include <algorithm>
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
    // Streamed files: a window of decoded frames [bufStart, bufStart + bufFrames).
    std::vector<std::int16_t> buf;
    std::int64_t bufStart = 0;
    std::int64_t bufFrames = 0;

    const std::int16_t* frame(std::int64_t i) {
        if (pcm) return pcm->samples.data() + i * channels;
        if (i < bufStart || i >= bufStart + bufFrames) refill(i);
        if (i < bufStart || i >= bufStart + bufFrames) return nullptr;
        return buf.data() + (i - bufStart) * channels;
    }

    void refill(std::int64_t i) {
        // Keep the frame before i when it is in the window, so interpolation across the seam holds.
        if (i == bufStart + bufFrames && bufFrames > 0) {
            std::copy_n(buf.data() + (bufFrames - 1) * channels, channels, buf.data());
            bufStart = i - 1;
            std::size_t n = stream->read(buf.data() + channels, kStreamChunk - 1);
            bufFrames = 1 + static_cast<std::int64_t>(n);
            if (n == 0) bufFrames = 1;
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
    v->step = static_cast<double>(v->srcRate) / rate_;
    v->volume = start.volume;
    std::lock_guard lock(mutex_);
    if (static_cast<int>(voices_.size()) >= Mixer::MAX_VOICES) return false;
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

bool MixCore::mixVoice(Voice& v, float* out, std::size_t frames) {
    const float gain = v.volume * global_;
    for (std::size_t n = 0; n < frames; ++n) {
        while (v.pos >= static_cast<double>(v.total)) {
            if (!v.endless && --v.playsLeft <= 0) return false;
            v.pos = static_cast<double>(v.startFrame) + (v.pos - static_cast<double>(v.total));
            if (v.pos >= static_cast<double>(v.total)) v.pos = static_cast<double>(v.startFrame);
        }
        auto i = static_cast<std::int64_t>(v.pos);
        float t = static_cast<float>(v.pos - static_cast<double>(i));
        const std::int16_t* a = v.frame(i);
        if (!a) return false;  // the stream gave out before its measured length
        const std::int16_t* b = (i + 1 < v.total && t > 0) ? v.frame(i + 1) : a;
        if (!b) b = a;
        if (v.stream) a = v.frame(i);  // a refill for i + 1 may have moved the window
        float l, r;
        if (v.channels == 1) {
            l = r = (a[0] + (b[0] - a[0]) * t) * kSampleScale;
        } else {
            l = (a[0] + (b[0] - a[0]) * t) * kSampleScale;
            r = (a[1] + (b[1] - a[1]) * t) * kSampleScale;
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
    feeds_.erase(std::remove_if(feeds_.begin(), feeds_.end(), [](auto& f) { return f->feed->closed(); }),
                 feeds_.end());
    for (auto& f : feeds_) mixFeed(*f, out, frames);
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::vector<ChannelId> MixCore::takeEnded() {
    std::lock_guard lock(mutex_);
    std::vector<ChannelId> out;
    out.swap(ended_);
    return out;
}

}  // namespace rt
