// The real video decoder: FFmpeg demuxing and decoding on a thread of its own, a few tenths of a
// second ahead of the play position; pictures become 32-bit frames, sound goes to the mixer's feed.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "runtime/audio/PcmFeed.h"
#include "runtime/video/VideoSource.h"

namespace rt {

namespace {

constexpr double kLeadSeconds = 0.5;   // how far ahead of the play position pictures and sound are decoded
// and at most this many pictures ahead (a 640 x 360 picture is 0.9 MB; a game shows two videos at once)
constexpr std::size_t kLeadPictures = 4;
constexpr int kAudioRate = 48000;      // the feed's format; the mixer resamples it to the output
constexpr int kAudioChannels = 2;
// A network read that brings nothing for this long fails the stream.
constexpr const char* kNetworkTimeoutUs = "10000000";

// Compares the prefix as written, in lower case only; whatever does not match is treated as a
// local path by run().
bool isNetworkUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A '%' without two hex digits after it is copied as it stands, so "a%20b" becomes "a b"
        // while "100%" is unchanged. The digit checks also keep std::stoi from throwing, and the
        // casts are needed because isxdigit is undefined for negative chars.
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A local file's path from a plain path or a file:// URL.
std::string localPath(const std::string& url) {
    if (url.rfind("file://", 0) == 0) {
        std::string rest = url.substr(7);
        if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
        return percentDecoded(rest);
    }
    return url;
}

std::string errorText(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// One stream's codec context with the stream it reads. The context is owned and freed here, but
// the stream belongs to the AVFormatContext, so a Decoder must not be used after that is closed.
// When open() returns false the other members may be partly set, and callers must go by the result
// alone.
struct Decoder {
    AVCodecContext* ctx = nullptr;
    AVStream* stream = nullptr;
    int index = -1;
    ~Decoder() { avcodec_free_context(&ctx); }
    bool open(AVFormatContext* fmt, AVMediaType type) {
        index = av_find_best_stream(fmt, type, -1, -1, nullptr, 0);
        if (index < 0) return false;
        stream = fmt->streams[index];
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec) return false;
        ctx = avcodec_alloc_context3(codec);
        if (!ctx || avcodec_parameters_to_context(ctx, stream->codecpar) < 0) return false;
        ctx->thread_count = 1;  // no frame-threading delay; our videos are small
        ctx->max_pixels = kMaxPicturePixels;  // the decoder refuses larger pictures itself
        if (avcodec_open2(ctx, codec, nullptr) < 0) {
            avcodec_free_context(&ctx);
            return false;
        }
        return true;
    }
};

// Pictures the app has let go of, for the decoder's next ones: each new picture of a few hundred kB would
// otherwise cost fresh pages, zeroed, every time. Outlives the source while its pictures are still shown.
class FramePool : public std::enable_shared_from_this<FramePool> {
public:
    // Hands out a spare of exactly this size or a new picture. A reused one still holds its old
    // pixels, so the caller has to overwrite them all.
    std::shared_ptr<VideoFrame> take(int width, int height, double time) {
        std::unique_ptr<VideoFrame> frame;
        {
            std::lock_guard lock(mutex_);
            auto it = std::find_if(spare_.begin(), spare_.end(),
                                   [&](const auto& f) { return f->width == width && f->height == height; });
            if (it != spare_.end()) {
                frame = std::move(*it);
                spare_.erase(it);
            }
        }
        if (frame) frame->time = time;
        else frame = std::make_unique<VideoFrame>(width, height, time);
        // The deleter holds a shared_ptr to the pool, so the last owner of a picture returns it
        // here from whichever thread it is on, even after the source is gone. That is why the pool
        // must itself be owned by a shared_ptr.
        return {frame.release(), [pool = shared_from_this()](VideoFrame* f) { pool->giveBack(f); }};
    }

private:
    // One picture comes back for each one decoded once a video plays; a couple more would only be memory.
    static constexpr std::size_t kSpare = 2;
    void giveBack(VideoFrame* frame) {
        // Takes ownership first, so a picture beyond the spare limit is freed on return. The lock
        // is declared later and so released earlier, which keeps that freeing outside it.
        std::unique_ptr<VideoFrame> owned(frame);
        std::lock_guard lock(mutex_);
        if (spare_.size() < kSpare) spare_.push_back(std::move(owned));
    }
    std::mutex mutex_;
    std::vector<std::unique_ptr<VideoFrame>> spare_;
};

// Runs between two threads: the caller's side sets the clock, asks for seeks and collects pictures
// and events, while run() opens, reads and decodes. What they share is guarded by mutex_, apart
// from the atomic byte counts, and wake_ tells the decoding thread that there is room, a seek or a
// stop. start_, frameDuration_ and scaleScratch_ belong to the decoding thread and need no lock.
// The pool has its own mutex, which may be taken while mutex_ is held, so pool code must never
// take mutex_.
class FfmpegSource final : public VideoSource {
public:
    explicit FfmpegSource(SourceRequest request) : request_(std::move(request)) {
        // Started in the body, not the initialiser list, because run() uses members declared after
        // thread_.
        thread_ = std::thread([this] { run(); });
    }
    ~FfmpegSource() override {
        {
            // The flag is set under the lock so that the decoding thread cannot miss it between
            // testing its condition and going to sleep. It also makes the interrupt callback abort
            // a blocking FFmpeg call, so join() need not wait for the network. The feed is closed
            // only after the join, since the thread pushes into it.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        if (request_.feed) request_.feed->close();
    }

    void setClock(double seconds, bool paused) override {
        bool work;
        {
            std::lock_guard lock(mutex_);
            clock_ = seconds;
            paused_ = paused;
            work = decoderHasWork();
        }
        // Asked every frame: a decoder woken to find nothing to do costs the core two switches.
        if (work) wake_.notify_all();
    }
    void seek(double seconds) override {
        {
            std::lock_guard lock(mutex_);
            // Only records the request; the decoding thread does the actual seek. Queued pictures
            // go and decodedTo_ returns to -1, so ready() stays false until new material arrives,
            // and clearing eof_ lets a source that had reached its end work again. current_ is
            // kept, so the old picture stays up until a new one is due.
            seekTo_ = std::max(0.0, seconds);
            clock_ = seekTo_;
            frames_.clear();
            decodedTo_ = -1;
            eof_ = false;
        }
        if (request_.feed) request_.feed->clear();
        wake_.notify_all();
    }
    std::vector<SourceEvent> takeEvents() override {
        std::lock_guard lock(mutex_);
        std::vector<SourceEvent> out;
        out.swap(events_);
        return out;
    }
    VideoFramePtr frameAt(double seconds) override {
        std::lock_guard lock(mutex_);
        bool taken = false;
        // Takes every picture that is due and keeps the last, so a late caller skips pictures
        // instead of falling behind. The small tolerance absorbs rounding in the times. When
        // nothing is due the previous picture is returned again, or null before the first.
        while (!frames_.empty() && frames_.front()->time <= seconds + 1e-6) {
            current_ = frames_.front();
            frames_.pop_front();
            taken = true;
        }
        // Removing pictures may have freed a place in a full queue, which is what the decoder
        // sleeps on.
        if (taken && decoderHasWork()) wake_.notify_all();
        return current_;
    }
    bool ready(double seconds) const override {
        std::lock_guard lock(mutex_);
        // A finished thread or the end of the stream counts as ready, because waiting longer would
        // bring nothing. Otherwise a pending seek rules it out, as decodedTo_ does not yet speak
        // for the new position.
        return done_ || eof_ || (opened_ && seekTo_ < 0 && decodedTo_ >= seconds);
    }
    double endTime() const override {
        std::lock_guard lock(mutex_);
        return eof_ ? endTime_ : -1;
    }
    std::int64_t bytesLoaded() const override { return loaded_.load(); }
    std::int64_t bytesTotal() const override { return total_.load(); }

private:
    // Under the lock: pictures or sound to decode ahead of the play position.
    bool decoderHasWork() const {
        // Both limits must leave room. With the clock at 10 s decoding may run to 10.5 s, but at
        // 25 pictures a second four queued pictures cover only 0.16 s, so the count usually stops
        // it first. Without pictures the queue stays empty and the time limit alone holds.
        return !eof_ && decodedTo_ < clock_ + kLeadSeconds && frames_.size() < kLeadPictures;
    }
    void post(SourceEvent e) {
        {
            // The lock is dropped before notify(), so whoever is woken can call takeEvents()
            // without waiting on this thread. It also means post() must not be called with mutex_
            // held, as the mutex is not recursive.
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(e));
        }
        request_.signal->notify();
    }
    void finish() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        request_.signal->notify();
    }
    // FFmpeg calls this during blocking work on the decoding thread, and a nonzero result aborts
    // that work. It locks mutex_, so no FFmpeg call that may do input or output can be made while
    // the lock is held.
    static int interrupted(void* self) {
        auto* s = static_cast<FfmpegSource*>(self);
        std::lock_guard lock(s->mutex_);
        return s->stop_ ? 1 : 0;
    }

    void run() {
        const bool network = isNetworkUrl(request_.url);
        const std::string target = network ? request_.url : localPath(request_.url);
        std::error_code ec;
        if (!network && !std::filesystem::is_regular_file(target, ec)) {
            post({SourceEvent::Kind::NotFound, "no such file: " + target});
            return finish();
        }
        AVFormatContext* fmt = avformat_alloc_context();
        fmt->interrupt_callback.callback = &FfmpegSource::interrupted;
        fmt->interrupt_callback.opaque = this;
        AVDictionary* options = nullptr;
        if (network) av_dict_set(&options, "rw_timeout", kNetworkTimeoutUs, 0);
        // On failure avformat_open_input frees the context itself, so the error path below must
        // not close it. The dictionary is freed either way, because it comes back holding the
        // options nobody used.
        int r = avformat_open_input(&fmt, target.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (r < 0) {
            // Refused or absent addresses are reported as NotFound, other failures such as a
            // timeout or an unreadable format as Error.
            bool missing = r == AVERROR_HTTP_NOT_FOUND || r == AVERROR(ENOENT) || r == AVERROR_HTTP_FORBIDDEN ||
                           r == AVERROR_HTTP_OTHER_4XX;
            post({missing ? SourceEvent::Kind::NotFound : SourceEvent::Kind::Error, errorText(r)});
            return finish();
        }
        decode(fmt, network);
        avformat_close_input(&fmt);
        finish();
    }

    // The first video stream whose picture is too large, as its container says; -1 when none is.
    static int oversizedStream(const AVFormatContext* fmt) {
        for (unsigned i = 0; i < fmt->nb_streams; ++i) {
            const AVCodecParameters* par = fmt->streams[i]->codecpar;
            if (par->codec_type == AVMEDIA_TYPE_VIDEO && pictureTooLarge(par->width, par->height)) return int(i);
        }
        return -1;
    }

    void decode(AVFormatContext* fmt, bool network) {
        // Refused before any picture is decoded: probing a huge stream already costs its pictures.
        if (int i = oversizedStream(fmt); i >= 0) {
            const AVCodecParameters* par = fmt->streams[i]->codecpar;
            return post({SourceEvent::Kind::Error, pictureTooLargeText(par->width, par->height)});
        }
        // avformat_find_stream_info takes one dictionary per stream, and it opens decoders of its
        // own, so the picture limit has to be passed to them here. Each dictionary is still ours
        // to free afterwards.
        std::vector<AVDictionary*> probing(fmt->nb_streams, nullptr);
        for (auto& options : probing) av_dict_set_int(&options, "max_pixels", kMaxPicturePixels, 0);
        int r = avformat_find_stream_info(fmt, probing.empty() ? nullptr : probing.data());
        for (auto& options : probing) av_dict_free(&options);
        if (r < 0) return post({SourceEvent::Kind::Error, "unreadable video: " + errorText(r)});
        // Checked again because probing can fill in sizes that the container's header left out; a
        // third check follows once the decoder is open.
        if (int i = oversizedStream(fmt); i >= 0) {
            const AVCodecParameters* par = fmt->streams[i]->codecpar;
            return post({SourceEvent::Kind::Error, pictureTooLargeText(par->width, par->height)});
        }
        Decoder video, audio;
        bool hasVideo = video.open(fmt, AVMEDIA_TYPE_VIDEO);
        if (hasVideo && pictureTooLarge(video.ctx->width, video.ctx->height))
            return post({SourceEvent::Kind::Error, pictureTooLargeText(video.ctx->width, video.ctx->height)});
        // Without a feed the sound is never opened, and its packets are dropped in the read loop.
        bool hasAudio = request_.feed && audio.open(fmt, AVMEDIA_TYPE_AUDIO);
        if (!hasVideo && !hasAudio) return post({SourceEvent::Kind::Error, "no picture or sound to decode"});

        SwrContext* swr = nullptr;
        if (hasAudio) {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, kAudioRate, &audio.ctx->ch_layout,
                                    audio.ctx->sample_fmt, audio.ctx->sample_rate, 0, nullptr) < 0 ||
                swr_init(swr) < 0) {
                swr_free(&swr);
                hasAudio = false;
            }
        }
        // Some files do not start at time 0. With a start of 1.5 s, a picture stamped 1.54 s is
        // reported at 0.04 s, and a seek to 2 s asks FFmpeg for 3.5 s, or 3500000 in AV_TIME_BASE
        // units.
        start_ = fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time / double(AV_TIME_BASE) : 0.0;
        double duration = fmt->duration != AV_NOPTS_VALUE ? fmt->duration / double(AV_TIME_BASE) : 0.0;
        if (hasVideo) {
            AVRational rate = av_guess_frame_rate(fmt, video.stream, nullptr);
            // The length of one picture is the inverse of the rate: 30000/1001 gives about 0.0334
            // s, and an unknown rate is taken as 25 a second. It stays 0 when there is only sound,
            // which hasPictureClock() relies on.
            frameDuration_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
        }
        std::int64_t size = fmt->pb ? avio_size(fmt->pb) : 0;
        total_ = size > 0 ? size : 0;
        // A local file counts as fully loaded from the start; for a network stream the read loop
        // raises the number.
        if (!network) loaded_ = total_.load();
        {
            std::lock_guard lock(mutex_);
            opened_ = true;
        }
        post({SourceEvent::Kind::Opened, {}, duration, hasVideo ? video.ctx->width : 0, hasVideo ? video.ctx->height : 0});

        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* sws = nullptr;
        double discardBefore = 0;
        std::vector<float> samples;
        bool flushed = false;
        // Each round first waits for a reason to act, then handles a stop, a seek or one packet,
        // in that order. One packet may yield no picture or several, so the limits are tested
        // again before the next read.
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || seekTo_ >= 0 || decoderHasWork(); });
                if (stop_) break;
                if (seekTo_ >= 0) {
                    // The target is copied and cleared under the lock, so a newer seek arriving
                    // during the work below is seen in the next round.
                    discardBefore = seekTo_;
                    auto ts = static_cast<std::int64_t>((seekTo_ + start_) * AV_TIME_BASE);
                    seekTo_ = -1;
                    // The seek may read from the network and call interrupted(), which takes this
                    // mutex, so holding it here would deadlock.
                    lock.unlock();
                    // BACKWARD lands on a point at or before the target, usually a key picture,
                    // since later pictures cannot be decoded without it. What lies between is
                    // decoded and thrown away by means of discardBefore.
                    av_seek_frame(fmt, -1, ts, AVSEEK_FLAG_BACKWARD);
                    // Drops the old position's reference pictures, and also ends the drained state
                    // left by reaching the end; without it the decoder would accept no more
                    // packets.
                    if (hasVideo) avcodec_flush_buffers(video.ctx);
                    if (hasAudio) avcodec_flush_buffers(audio.ctx);
                    if (hasAudio) swr_convert(swr, nullptr, 0, nullptr, 0);
                    flushed = false;
                    continue;
                }
            }
            r = av_read_frame(fmt, packet);
            // Some formats report another error when the data runs out, so a plain end of input
            // without a read error also counts as the end.
            if (r == AVERROR_EOF || (r < 0 && fmt->pb && avio_feof(fmt->pb) && !fmt->pb->error)) {
                // A null packet makes the decoders give up the pictures and sound they still hold.
                // It is sent once, and a seek resets the flag.
                if (!flushed) {
                    if (hasVideo) drainVideo(video, nullptr, frame, sws, discardBefore);
                    if (hasAudio) drainAudio(audio, nullptr, frame, swr, samples, discardBefore);
                    flushed = true;
                }
                {
                    std::lock_guard lock(mutex_);
                    // If a seek came in during the drain, this end belongs to the old position and
                    // must not be recorded. Otherwise eof_ turns decoderHasWork() false, so the
                    // loop sleeps until a seek or a stop.
                    if (seekTo_ < 0) {
                        eof_ = true;
                        endTime_ = std::max(decodedTo_, 0.0);
                    }
                }
                request_.signal->notify();
                continue;
            }
            if (r < 0) {
                // A read cut short by the destructor also ends up here, and is no error to report.
                if (!interrupted(this)) post({SourceEvent::Kind::Error, "reading the video failed: " + errorText(r)});
                break;
            }
            // The read position moves back after a backward seek; taking the maximum keeps the
            // loaded count from shrinking.
            if (network && fmt->pb) loaded_ = std::max<std::int64_t>(loaded_, avio_tell(fmt->pb));
            if (hasVideo && packet->stream_index == video.index)
                drainVideo(video, packet, frame, sws, discardBefore);
            else if (hasAudio && packet->stream_index == audio.index)
                drainAudio(audio, packet, frame, swr, samples, discardBefore);
            // Needed for packets of other streams too, since av_read_frame hands over a reference
            // each time.
            av_packet_unref(packet);
        }
        sws_freeContext(sws);
        swr_free(&swr);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }

    double secondsOf(const AVFrame* f, const AVStream* s) const {
        std::int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        // -1 marks a frame without a time; the video and audio paths each deal with that in their
        // own way.
        if (ts == AV_NOPTS_VALUE) return -1;
        return ts * av_q2d(s->time_base) - start_;
    }

    // Hands the packet (null: the end) to the decoder, taking out what it has ready first when it is full.
    template <class Take>
    static void feedDecoder(Decoder& d, const AVPacket* packet, AVFrame* frame, Take take) {
        // EAGAIN means the decoder took nothing because its output is full, so the packet is sent
        // a second time once take() has emptied it. take() runs before the next receive, which
        // reuses the same frame.
        int r = avcodec_send_packet(d.ctx, packet);
        while (avcodec_receive_frame(d.ctx, frame) == 0) take();
        if (r == AVERROR(EAGAIN)) {
            avcodec_send_packet(d.ctx, packet);
            while (avcodec_receive_frame(d.ctx, frame) == 0) take();
        }
    }

    // The scaler's vector code writes whole blocks and can run past the end of a tightly packed
    // picture whose row is not a multiple of its block; it gets an aligned, padded buffer of its own.
    void scaleInto(SwsContext* sws, const AVFrame* frame, VideoFrame& out) {
        const int row = out.width * 4;
        // Rounds the row up to a multiple of 64: 642 pixels are 2568 bytes and get a stride of
        // 2624, while 640 pixels stay at 2560. The buffer has one spare row for overrun and 64
        // bytes more, because base is moved up to an aligned address.
        const int stride = (row + 63) & ~63;
        scaleScratch_.resize(std::size_t(stride) * (out.height + 1) + 64);
        auto* base = reinterpret_cast<uint8_t*>((reinterpret_cast<std::uintptr_t>(scaleScratch_.data()) + 63) &
                                                ~std::uintptr_t(63));
        uint8_t* dst[4] = {base, nullptr, nullptr, nullptr};
        int dstStride[4] = {stride, 0, 0, 0};
        sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
        for (int y = 0; y < out.height; ++y)
            std::memcpy(out.pixels.data() + std::size_t(y) * row, base + std::size_t(y) * stride, std::size_t(row));
    }

    void drainVideo(Decoder& d, const AVPacket* packet, AVFrame* frame, SwsContext*& sws, double discardBefore) {
        feedDecoder(d, packet, frame, [&] {
            double t = secondsOf(frame, d.stream);
            if (t < 0) t = std::max(0.0, decodedToNow());
            // Keeps a picture if it is still showing at the target. At 25 a second, a seek to 0.99
            // s keeps the one at 0.96 s, which lasts until 1.00 s; a seek to 1.00 s drops it.
            bool keep = t + frameDuration_ > discardBefore + 1e-6 && !pictureTooLarge(frame->width, frame->height);
            if (keep) {
                // Returns the same scaler while size and format stay the same and replaces it when
                // they change, hence the pointer by reference; decode() frees the last one.
                sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format),
                                           frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                           nullptr, nullptr);
                // Stamped no earlier than the target, so the picture kept from before it is due as
                // soon as the clock stands there.
                auto out = pool_->take(frame->width, frame->height, std::max(t, discardBefore));
                if (sws) scaleInto(sws, frame, *out);
                std::lock_guard lock(mutex_);
                // A seek may have emptied the queue while this picture was being scaled; adding it
                // now would show the old position.
                if (seekTo_ < 0) {
                    frames_.push_back(std::move(out));
                    decodedTo_ = std::max(decodedTo_, t + frameDuration_);
                }
            }
            av_frame_unref(frame);
            if (keep) request_.signal->notify();
        });
    }

    void drainAudio(Decoder& d, const AVPacket* packet, AVFrame* frame, SwrContext* swr, std::vector<float>& samples,
                    double discardBefore) {
        feedDecoder(d, packet, frame, [&] {
            double t = secondsOf(frame, d.stream);
            double length = frame->sample_rate > 0 ? double(frame->nb_samples) / frame->sample_rate : 0;
            // An upper bound that includes samples held back by the resampler; swr_convert then
            // returns how many it really wrote.
            int room = swr_get_out_samples(swr, frame->nb_samples);
            samples.resize(std::size_t(std::max(room, 0)) * kAudioChannels);
            uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data())};
            int got = swr_convert(swr, out, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame);
            if (got <= 0 || (t >= 0 && t + length <= discardBefore)) return;
            std::size_t skip = 0;
            // Cuts a block that straddles the target: starting at 1.984375 s for a target of 2 s,
            // it loses 0.015625 * 48000 = 750 samples per channel.
            if (t >= 0 && t < discardBefore) skip = std::size_t((discardBefore - t) * kAudioRate);
            if (skip < std::size_t(got))
                request_.feed->push(samples.data() + skip * kAudioChannels, std::size_t(got) - skip);
            // With pictures, they alone say how far decoding has come; sound moves decodedTo_ only
            // when there are none.
            if (!hasPictureClock()) {
                std::lock_guard lock(mutex_);
                if (seekTo_ < 0 && t >= 0) decodedTo_ = std::max(decodedTo_, t + length);
            }
            request_.signal->notify();
        });
    }

    bool hasPictureClock() const { return frameDuration_ > 0; }
    double decodedToNow() {
        std::lock_guard lock(mutex_);
        return decodedTo_;
    }

    SourceRequest request_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool opened_ = false;
    bool done_ = false;   // the thread has ended: nothing more will come
    bool eof_ = false;
    bool paused_ = false;
    double clock_ = 0;
    double seekTo_ = -1;
    double decodedTo_ = -1;
    double endTime_ = -1;
    double start_ = 0;
    double frameDuration_ = 0;
    std::vector<SourceEvent> events_;
    std::deque<VideoFramePtr> frames_;
    std::vector<uint8_t> scaleScratch_;  // decoding thread only
    std::shared_ptr<FramePool> pool_ = std::make_shared<FramePool>();
    VideoFramePtr current_;
    std::atomic<std::int64_t> loaded_{0};
    std::atomic<std::int64_t> total_{0};
};

}  // namespace

std::unique_ptr<VideoSource> openFfmpegSource(SourceRequest request) {
    // What goes wrong reaches the run log through the stream's reports; FFmpeg's own chatter does not.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    return std::make_unique<FfmpegSource>(std::move(request));
}

}  // namespace rt
