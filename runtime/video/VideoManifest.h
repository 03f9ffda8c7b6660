#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rt {

// What the headless fake pretends about each video, one line a video:
//
//   # name   facts
//   Level1.mp4  duration=4 size=640x360
//   Level3.mp4  notfound
//   Level4.mp4  duration=6 error="decoder failed" at=2.5
//   *           duration=2 size=320x240           (any other video; without it they are not found)
//
// A name matches a URL or path that is it or ends in "/" + it. Facts: duration (seconds), size
// (pixels), bytes (the file's size, by default 100 kB a second), notfound, error (a message) and
// at (when the error comes, in seconds of play; 0: instead of the start).
struct VideoManifest {
    struct Entry {
        std::string name;
        double duration = 4;
        int width = 640, height = 360;
        long long bytes = -1;
        bool notFound = false;
        std::optional<std::string> error;
        double errorAt = 0;
    };
    std::vector<Entry> entries;

    // The entry for a URL: the first named one that matches, else "*", else none.
    const Entry* find(const std::string& url) const;

    // Reads a manifest's text; on a bad line gives nothing and sets error to "line N: why".
    static std::optional<VideoManifest> parse(const std::string& text, std::string& error);
    static std::optional<VideoManifest> load(const std::string& path, std::string& error);
};

}  // namespace rt
