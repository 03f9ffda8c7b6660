#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Container.h"

namespace rt {
struct Runtime;
}

namespace zz {

// What the screensaver asks of the FLV playback component: numbered video channels, of which one is
// active (takes the calls) and one visible, a video loaded into a channel, play, stop, seek and the
// report of the video's end. Releasing a channel falls back to the empty default channel 0.
class FlvPlayback {
public:
    virtual ~FlvPlayback() = default;

    // The component's picture, placed in the display tree by its owner.
    virtual rt::ContainerPtr view() = 0;
    virtual void setSize(double width, double height) = 0;
    virtual void setVolume(double volume) = 0;

    virtual void setActiveChannel(int index) = 0;
    virtual void setVisibleChannel(int index) = 0;
    // Loads the file into the active channel.
    virtual void load(const std::string& path) = 0;
    // Whether the active channel holds a video.
    virtual bool hasVideo() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void seek(double seconds) = 0;
    virtual void closeChannel(int index) = 0;
    // The one hearer of the end of the video; an empty function stops hearing it.
    virtual void setCompleteListener(std::function<void()> listener) = 0;
};

// Stands in for the component where the runtime plays no video: it keeps the channels' state and
// shows nothing, so the screensaver is a black screen whose video never ends.
std::unique_ptr<FlvPlayback> makeSilentFlvPlayback();

// The runtime's FLV playback component of that size, or the stand-in when the runtime has none.
std::unique_ptr<FlvPlayback> makeFlvPlayback(rt::Runtime& runtime, double width, double height);

}  // namespace zz
