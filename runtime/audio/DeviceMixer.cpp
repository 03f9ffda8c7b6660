/*
 * Plays sounds through an SDL audio device, or hands over to the recording mixer when none opens.
 * load() queues a job for the worker threads; poll() on the main loop fills in the sound and runs
 * its callback. play() gives the core a voice and keeps a matching entry in channels_ until stop()
 * or until poll() sees the end. The device callback touches only the core, which has its own lock,
 * while jobsMutex_ covers the hand-over between workers and main loop.
 */
#include "runtime/audio/DeviceMixer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

#include "runtime/audio/RecordingMixer.h"
#include "runtime/host/Log.h"

namespace rt {

std::unique_ptr<DeviceMixer> DeviceMixer::open(Log& log, std::function<double()> nowMs, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    auto core = std::make_unique<MixCore>(44100);
    SDL_AudioSpec want{}, have{};
    want.freq = core->outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &DeviceMixer::callback;
    // The callback gets the bare core, as no mixer exists yet. Moving the unique_ptr below does
    // not change the core's address, so this pointer holds as long as core_ lives.
    want.userdata = core.get();
    // Only the rate may differ from the request; SDL converts the rest, so callback() can count on
    // stereo floats.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused, so the core can still take the rate it settled on.
    core->setOutputRate(have.freq);
    const char* driver = SDL_GetCurrentAudioDriver();
    log.write("sound", std::string("device ") + (driver ? driver : "?") + " rate=" + std::to_string(have.freq));
    return std::unique_ptr<DeviceMixer>(new DeviceMixer(log, std::move(nowMs), dev, std::move(core)));
}

DeviceMixer::DeviceMixer(Log& log, std::function<double()> nowMs, unsigned device, std::unique_ptr<MixCore> core)
    : now_(std::move(nowMs)), log_(log), device_(device), core_(std::move(core)) {
    if (!now_) now_ = [] { return 0.0; };
    // hardware_concurrency() may report 0, which the clamp turns into one worker; 6 threads give 3
    // and 16 give 4.
    unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
    core_->markDeviceRender();  // the device gets its grace time from now
    SDL_PauseAudioDevice(device_, 0);
}

DeviceMixer::~DeviceMixer() {
    // No callback runs once this returns, so core_ can be freed afterwards without the audio
    // thread still using it.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        std::lock_guard lock(jobsMutex_);
        // Set under the lock, or a worker that has just tested the condition could miss the
        // wake-up and leave join() waiting forever.
        quitting_ = true;
    }
    jobsChanged_.notify_all();
    for (auto& t : workers_) t.join();
}

void DeviceMixer::callback(void* self, unsigned char* stream, int len) {
    auto* core = static_cast<MixCore*>(self);
    auto frames = static_cast<std::size_t>(len) / (2 * sizeof(float));
    core->markDeviceRender();
    core->render(reinterpret_cast<float*>(stream), frames);
}

void DeviceMixer::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(jobsMutex_);
            jobsChanged_.wait(lock, [&] { return quitting_ || !queue_.empty(); });
            // Checked before the queue is used, so jobs still waiting at shutdown are dropped; one
            // already being read is finished before join() returns.
            if (quitting_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Mp3Info info;
        std::string error;
        std::shared_ptr<const Pcm> pcm;
        std::shared_ptr<const Bytes> bytes;
        if (job->sound->kind() == SoundKind::Decoded) {
            pcm = cache_.decoded(job->file, error);
            if (pcm) info = Mp3Info{pcm->sampleRate, pcm->channels, pcm->frames()};
        } else {
            bytes = cache_.compressed(job->file, info, error);
        }
        {
            // Results and flag change in one locked step. The worker leaves the job alone
            // afterwards, so once the main loop has seen finished it may read the rest without the
            // lock.
            std::lock_guard lock(jobsMutex_);
            job->info = info;
            job->pcm = std::move(pcm);
            job->bytes = std::move(bytes);
            job->error = std::move(error);
            job->finished = true;
        }
        // Workers and finishJob() wait on the same condition, so waking just one thread could pick
        // the wrong one.
        jobsChanged_.notify_all();
    }
}

SoundPtr DeviceMixer::load(const std::string& path, SoundKind kind, LoadDone done) {
    auto sound = std::make_shared<MixerSound>(path, kind);
    auto job = std::make_shared<Job>();
    job->sound = sound;
    job->file = localPathOf(path);
    job->done = std::move(done);
    {
        std::lock_guard lock(jobsMutex_);
        queue_.push_back(job);
        pending_.push_back(job);
    }
    jobsChanged_.notify_all();
    return sound;
}

void DeviceMixer::apply(Job& job) {
    // Both finishJob() and poll() can reach the same job; the flag keeps the second from setting
    // the state or logging the error again.
    if (job.applied) return;
    job.applied = true;
    if (job.pcm || job.bytes) {
        job.sound->pcm = job.pcm;
        job.sound->bytes = job.bytes;
        job.sound->setReady(job.info);
    } else {
        job.sound->setFailed(job.error);
        log_.note("load-error " + job.error);
    }
}

// Blocks the main loop until a worker is through with the job. The job stays in pending_, so its
// done callback still comes from poll().
void DeviceMixer::finishJob(Job& job) {
    std::unique_lock lock(jobsMutex_);
    jobsChanged_.wait(lock, [&] { return job.finished; });
    lock.unlock();
    apply(job);
}

ChannelId DeviceMixer::play(const SoundPtr& sound, double startMs, int loops, double volume,
                            std::function<void()> ended, std::string_view logCategory) {
    auto s = std::dynamic_pointer_cast<MixerSound>(sound);
    if (!s) return 0;
    if (s->state() == LoadState::Loading) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(jobsMutex_);
            for (auto& j : pending_)
                if (j->sound == s) job = j;
        }
        if (job) finishJob(*job);
    }
    if (s->state() != LoadState::Ready) return 0;
    MixCore::Start start;
    start.id = next_;
    if (s->pcm) {
        start.pcm = s->pcm;
    } else {
        std::string error;
        start.stream = Mp3Stream::open(s->bytes, s->path(), error);
        if (!start.stream) {
            log_.note("play-error " + error);
            return 0;
        }
    }
    start.startMs = startMs;
    start.loops = loops;
    start.volume = static_cast<float>(volume);
    // The voice can sound, or even end, before channels_ has its entry. The end still finds it, as
    // ends wait in the core until poll() takes them on this same thread.
    if (!core_->add(std::move(start))) {
        log_.note("voices-full file=" + s->path());
        return 0;
    }
    ChannelId id = next_++;
    Playback p{s, std::string(logCategory), volume, std::move(ended)};
    // Only the logged start is clamped: 5000 ms into a 3000 ms file logs 3000, and the core ends
    // that playback at once.
    log_.start(p.category, id, *s, std::clamp(startMs, 0.0, s->durationMs()), loops, volume);
    channels_.emplace(id, std::move(p));
    return id;
}

void DeviceMixer::stop(ChannelId channel) {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    double pos = std::max(0.0, core_->positionMs(channel));
    core_->stop(channel);
    log_.stop(it->second.category, channel, *it->second.sound, pos);
    channels_.erase(it);
}

void DeviceMixer::setVolume(ChannelId channel, double volume) {
    auto it = channels_.find(channel);
    if (it == channels_.end() || it->second.volume == volume) return;
    it->second.volume = volume;
    core_->setVolume(channel, static_cast<float>(volume));
    log_.volume(it->second.category, channel, volume);
}

double DeviceMixer::volume(ChannelId channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 0 : it->second.volume;
}

double DeviceMixer::positionMs(ChannelId channel) const {
    if (!channels_.count(channel)) return 0;
    double pos = core_->positionMs(channel);
    // A negative position means the core has ended the voice but poll() has not reported it yet,
    // so the answer is the file's end.
    return pos < 0 ? channels_.at(channel).sound->durationMs() : pos;
}

bool DeviceMixer::isPlaying(ChannelId channel) const { return channels_.count(channel) > 0; }

void DeviceMixer::setGlobalVolume(double volume) {
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == global_) return;
    global_ = volume;
    core_->setGlobalVolume(static_cast<float>(volume));
    log_.globalVolume(volume);
}

std::shared_ptr<PcmFeed> DeviceMixer::openFeed(int sampleRate, int channels, std::string_view label) {
    auto feed = std::make_shared<PcmFeed>(sampleRate, channels, std::string(label));
    core_->addFeed(feed);
    log_.note("feed-open " + std::string(label));
    return feed;
}

void DeviceMixer::suspendDevice(bool suspended) { SDL_PauseAudioDevice(device_, suspended ? 1 : 0); }

void DeviceMixer::keepTimeWithoutDevice() {
    using namespace std::chrono;
    const std::int64_t nowNs = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    // A few blocks late is normal for a busy device; longer means it stopped taking sound.
    if (core_->voiceCount() == 0 || core_->msSinceDeviceRender() < 300) {
        if (stalled_) log_.note("device takes sound again");
        stalled_ = false;
        return;
    }
    if (!stalled_) {
        log_.note("device takes no sound; playbacks go on silently");
        stalled_ = true;
        // Backdated by the 300 ms waited above, so the first pass makes up time already lost: at
        // 44100 Hz that is 13230 frames, mixed as twelve blocks of 1024 and one of 942.
        silentUntilNs_ = nowNs - 300'000'000;
    }
    // At most one second is made up per call, so a main loop held up for 5 s moves the playbacks
    // on by 1 s.
    auto frames = static_cast<std::size_t>(std::min<std::int64_t>(nowNs - silentUntilNs_, 1'000'000'000) *
                                           core_->outputRate() / 1'000'000'000);
    silentUntilNs_ = nowNs;
    std::vector<float> scratch(2 * 1024);
    while (frames > 0) {
        std::size_t n = std::min<std::size_t>(frames, 1024);
        // The samples are thrown away; what counts is that render() moves the positions and
        // records the ends.
        core_->render(scratch.data(), n);
        frames -= n;
    }
}

void DeviceMixer::poll() {
    // Comes first so that ends reached by silent rendering are delivered in this same call.
    keepTimeWithoutDevice();
    // Finished jobs are moved out under the lock and reported after it, so a callback can call
    // load(), which takes the same mutex.
    std::vector<std::shared_ptr<Job>> done;
    {
        std::lock_guard lock(jobsMutex_);
        for (auto it = pending_.begin(); it != pending_.end();) {
            if ((*it)->finished) {
                done.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& job : done) {
        apply(*job);
        if (job->done) job->done(*job->sound);
    }
    // A stop on the main loop removes the playback from channels_ first, so an end the audio
    // thread reported just before is dropped here.
    for (ChannelId id : core_->takeEnded()) {
        auto it = channels_.find(id);
        if (it == channels_.end()) continue;
        // The entry is gone before ended() runs, so the callback sees isPlaying() give false and
        // can start or stop playbacks. If it stops one that comes later in this list, that end is
        // skipped.
        Playback p = std::move(it->second);
        channels_.erase(it);
        log_.end(p.category, id, *p.sound, now_());
        if (p.ended) p.ended();
    }
}

std::unique_ptr<Mixer> openDeviceMixer(Log& log, std::function<double()> nowMs) {
    std::string error;
    // nowMs is copied here, not moved, because the fallback below still needs it.
    if (auto mixer = DeviceMixer::open(log, nowMs, error)) return mixer;
    log.write("sound", error + "; sound is timed but silent");
    return openRecordingMixer(log, std::move(nowMs));
}

}  // namespace rt
