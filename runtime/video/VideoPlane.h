#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/video/ScaledVideo.h"
#include "runtime/video/VideoStream.h"

namespace rt {

struct RenderContext;

// A hardware video plane: drawn below the whole display tree, the attached stream's picture
// stretched into the viewport (stage pixels), black around it while a video shows. Its render-state
// reports come when a stream's picture size becomes known or changes (available) and when the
// stage stops offering the plane (unavailable). A new picture redraws the stage only where it differs
// from the one before.
class VideoPlane {
public:
    using RenderStateListener = std::function<void(bool available)>;

    Rect viewport() const { return viewport_; }
    void setViewport(const Rect& r);
    // Null detaches.
    void attachStream(VideoStreamPtr stream);
    const VideoStreamPtr& stream() const { return stream_; }
    // The attached stream's picture size (0 without one).
    int videoWidth() const { return stream_ ? stream_->videoWidth() : 0; }
    int videoHeight() const { return stream_ ? stream_->videoHeight() : 0; }
    bool available() const { return available_; }

    std::uint64_t addRenderStateListener(RenderStateListener fn);
    void removeRenderStateListener(std::uint64_t id);

private:
    friend class VideoService;
    VideoPlane(std::function<void()> changed, std::function<void(const Rect&)> damaged)
        : changed_(std::move(changed)), damaged_(std::move(damaged)) {}
    void showNextPicture();
    void update();
    void setAvailable(bool available);
    void paint(RenderContext& ctx) const;
    void report(bool available);

    std::function<void()> changed_;                // the stage needs drawing
    std::function<void(const Rect&)> damaged_;     // these stage pixels need drawing
    // Scaled at each drawing: an intro changes on most frames and is seen once, and its kept copy would cost
    // as much memory as the stage's own picture.
    ScaledVideo picture_{false};
    Rect viewport_{0, 0, 0, 0};
    VideoStreamPtr stream_;
    std::uint64_t frameListener_ = 0;
    bool available_ = false;
    int reportedWidth_ = 0, reportedHeight_ = 0;
    struct Listener {
        std::uint64_t id;
        RenderStateListener fn;
    };
    std::vector<Listener> listeners_;
    std::uint64_t nextId_ = 1;
};

}  // namespace rt
