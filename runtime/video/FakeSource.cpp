/*
 * Plays a manifest entry as if it were a video, without a file, thread or decoder. The constructor
 * copies the entry, and the first takeEvents call turns it into one report: not found, failed or
 * opened. After that setClock and seek move one stored time, which triggers a later error and
 * drives the loaded byte count. frameAt instead draws from the time it is given. Nothing here
 * takes a lock, so calls on one source must not overlap.
 */
#include "runtime/video/FakeSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace rt {

namespace {

constexpr double kPicturesPerSecond = 8;

class FakeSource final : public VideoSource {
public:
    FakeSource(std::string url, const VideoManifest::Entry* entry) : url_(std::move(url)) {
        if (entry) entry_ = *entry;
        found_ = entry && !entry->notFound;
        // A negative byte count means the manifest gives none, so 100000 bytes per second are
        // assumed: 2.5 s becomes 250000.
        total_ = found_ ? (entry_.bytes >= 0 ? entry_.bytes : static_cast<long long>(entry_.duration * 100000)) : 0;
    }

    void setClock(double seconds, bool) override { clock_ = seconds; }
    void seek(double seconds) override { clock_ = std::max(0.0, seconds); }

    std::vector<SourceEvent> takeEvents() override {
        std::vector<SourceEvent> out;
        if (!announced_) {
            announced_ = true;
            if (!found_)
                out.push_back({SourceEvent::Kind::NotFound, "not in the video manifest: " + url_});
            else if (entry_.error && entry_.errorAt <= 0)
                out.push_back({SourceEvent::Kind::Error, *entry_.error});
            else
                out.push_back({SourceEvent::Kind::Opened, {}, entry_.duration, entry_.width, entry_.height});
        } else if (found_ && entry_.error && entry_.errorAt > 0 && !errorSent_ && clock_ >= entry_.errorAt) {
            errorSent_ = true;
            out.push_back({SourceEvent::Kind::Error, *entry_.error});
        }
        return out;
    }

    VideoFramePtr frameAt(double seconds) override {
        if (!found_ || entry_.width <= 0 || entry_.height <= 0) return nullptr;
        // Rounds down to a picture step, so 1.3 s gives floor(10.4) / 8 = 1.25 s, and calls within
        // one step share the cached picture.
        double t = std::floor(std::max(0.0, seconds) * kPicturesPerSecond) / kPicturesPerSecond;
        if (!current_ || current_->time != t) current_ = picture(t);
        return current_;
    }
    bool ready(double) const override { return true; }
    double endTime() const override { return found_ ? entry_.duration : -1; }
    std::int64_t bytesLoaded() const override {
        // Loads twice as fast as it plays, so the buffer bar runs ahead of the handle.
        if (entry_.duration <= 0) return total_;
        // With 1000000 bytes over 10 s and the clock at 2, (2 * 2 + 0.5) / 10 gives 450000; min
        // caps it at the total.
        return std::min<std::int64_t>(total_, static_cast<std::int64_t>(total_ * (clock_ * 2 + 0.5) / entry_.duration));
    }
    std::int64_t bytesTotal() const override { return total_; }

private:
    VideoFramePtr picture(double t) const {
        auto f = std::make_shared<VideoFrame>(entry_.width, entry_.height, t);
        std::size_t h = std::hash<std::string>{}(entry_.name);
        std::uint8_t r = 60 + h % 150, g = 60 + (h >> 8) % 150, b = 60 + (h >> 16) % 150;
        double cx = entry_.width * (entry_.duration > 0 ? std::clamp(t / entry_.duration, 0.0, 1.0) : 0.5);
        double cy = entry_.height / 2.0, radius = entry_.height / 5.0;
        for (int y = 0; y < entry_.height; ++y) {
            std::uint8_t* row = f->pixels.data() + std::size_t(y) * entry_.width * 4;
            for (int x = 0; x < entry_.width; ++x) {
                bool disc = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
                row[x * 4 + 0] = disc ? 255 : b;
                row[x * 4 + 1] = disc ? 246 : g;
                row[x * 4 + 2] = disc ? 224 : r;
                row[x * 4 + 3] = 255;
            }
        }
        return f;
    }

    std::string url_;
    VideoManifest::Entry entry_;
    bool found_ = false;
    bool announced_ = false;
    bool errorSent_ = false;
    double clock_ = 0;
    long long total_ = 0;
    mutable VideoFramePtr current_;
};

}  // namespace

std::unique_ptr<VideoSource> openFakeSource(const std::string& url, const VideoManifest::Entry* entry) {
    return std::make_unique<FakeSource>(url, entry);
}

}  // namespace rt
