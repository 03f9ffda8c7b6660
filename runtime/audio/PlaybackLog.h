#pragma once
#include <string>
#include <string_view>

#include "runtime/audio/Mixer.h"

namespace rt {

class Log;

// The run-log lines both mixers write, so that a headless run and a run on the speakers read
// alike:
//   start ch=3 file=files/sounds/x.mp3 from=0 loops=0 volume=1 length=412
//   end ch=3 file=files/sounds/x.mp3 at=1412
//   stop ch=3 file=files/sounds/x.mp3 position=200
//   volume ch=3 0.4
//   global-volume 0.5
class PlaybackLog {
public:
    explicit PlaybackLog(Log& log) : log_(log) {}
    void start(std::string_view category, ChannelId ch, const Sound& s, double fromMs, int loops, double volume);
    void end(std::string_view category, ChannelId ch, const Sound& s, double atMs);
    void stop(std::string_view category, ChannelId ch, const Sound& s, double positionMs);
    void volume(std::string_view category, ChannelId ch, double volume);
    void globalVolume(double volume);
    void note(std::string_view text);

private:
    Log& log_;
};

// "0.5", "1", "0.125": short and exact enough for a log line.
std::string formatNumber(double v);

}  // namespace rt
