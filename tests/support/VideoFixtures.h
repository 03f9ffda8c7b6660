#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// Writes a small real video with the ffmpeg tool: `seconds` of one plain colour (an ffmpeg colour
// name) at width × height, 24 pictures a second. ".mp4" gives H.264 with AAC sound (a 440 Hz tone),
// laid out for progressive playback; ".flv" gives an FLV picture-only clip. Returns the tool's
// complaint, empty on success.
std::string makeTestVideo(const std::filesystem::path& path, double seconds, int width = 160, int height = 120,
                          const std::string& colour = "red");

}  // namespace testsupport
