#pragma once
// The decoding side of one video stream, behind VideoStream. A source works on its own (a decoding
// thread, or nothing at all for the fake) and is asked by the main loop, under its own lock, for
// what it has. Every call here may come from the main loop at any time.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/video/VideoFrame.h"

namespace rt {

class PcmFeed;

// Woken by sources whenever they have made progress, so that the headless host can wait for them.
struct VideoSignal {
    std::mutex mutex;
    std::condition_variable cv;
    std::uint64_t progress = 0;
    void notify() {
        {
            std::lock_guard lock(mutex);
            ++progress;
        }
        cv.notify_all();
    }
};

// The largest picture a stream may have: pictures are decoded half a second ahead, so a huge one
// costs memory the app does not have. A larger stream fails as it opens.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr long long kMaxPicturePixels = 1920LL * 1088;
inline bool pictureTooLarge(int width, int height) {
    return width > kMaxPictureSide || height > kMaxPictureSide ||
           static_cast<long long>(width) * static_cast<long long>(height) > kMaxPicturePixels;
}
inline std::string pictureTooLargeText(int width, int height) {
    return "the picture of " + std::to_string(width) + "x" + std::to_string(height) + " is larger than allowed";
}

struct SourceEvent {
    enum class Kind { Opened, NotFound, Error };
    Kind kind;
    std::string message;        // what failed
    double duration = 0;        // Opened: seconds, 0 when the file does not say
    int width = 0, height = 0;  // Opened: the picture size, 0 without a picture
};

class VideoSource {
public:
    virtual ~VideoSource() = default;
    // Where the play position is and whether it moves: the source decodes a little ahead of it.
    virtual void setClock(double seconds, bool paused) = 0;
    virtual void seek(double seconds) = 0;
    // What happened since the last call, oldest first.
    virtual std::vector<SourceEvent> takeEvents() = 0;
    // The picture to show at the given time (drops those before it); null when there is none yet.
    virtual VideoFramePtr frameAt(double seconds) = 0;
    // Whether everything up to that time is decoded, or nothing more will come (end, failure).
    virtual bool ready(double seconds) const = 0;
    // Where the media ends, once the source has read to its end; negative before.
    virtual double endTime() const = 0;
    virtual std::int64_t bytesLoaded() const = 0;
    virtual std::int64_t bytesTotal() const = 0;
};

// What one play() of a stream reads: the URL as given, and where its sound goes (may be null).
struct SourceRequest {
    std::string url;
    std::shared_ptr<PcmFeed> feed;
    std::shared_ptr<VideoSignal> signal;
};

// The real decoder: a local path, a file:// URL or an http(s) URL, on a thread of its own.
std::unique_ptr<VideoSource> openFfmpegSource(SourceRequest request);

}  // namespace rt
