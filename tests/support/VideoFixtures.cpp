/*
 * Puts together an ffmpeg command whose pictures and sound are generated by lavfi, runs it through
 * popen and reports by string: empty when the exit status is 0, otherwise the tool's output.
 */
#include "support/VideoFixtures.h"

#include <cstdio>

namespace testsupport {

std::string makeTestVideo(const std::filesystem::path& path, double seconds, int width, int height,
                          const std::string& colour) {
    std::string d = std::to_string(seconds);
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    // -nostdin keeps ffmpeg off the test's own input; -v error leaves only complaints in the
    // output.
    std::string cmd = "ffmpeg -nostdin -v error -y -f lavfi -i color=c=" + colour + ":s=" + size + ":r=24:d=" + d;
    if (path.extension() == ".flv") {
        cmd += " -c:v flv -f flv";
    } else {
        cmd += " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=" + d +
               " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -movflags +faststart -shortest";
    }
    cmd += " '" + path.string() + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "cannot run ffmpeg";
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    // Empty means success to the caller, so a silent failure needs a text.
    if (status != 0 && out.empty()) out = "ffmpeg failed";
    return status == 0 ? std::string() : out;
}

}  // namespace testsupport
