#pragma once
#include <string>
#include <vector>

namespace rt {

// The binary's command line, parsed once by the host (runtime/host/Options.*).
struct HostOptions {
    struct Screenshot {
        double atMs = 0;
        std::string path;
    };

    bool headless = false;
    bool startInWindow = false;        // --window: the window host starts in a window, not full screen
    int stageWidth = 1363;
    int stageHeight = 768;
    double runMs = -1;                 // headless: stop after this much app time; -1 = until the app quits
    std::string inputScript;           // timed pointer script (press/move/release/tap/drag)
    std::vector<Screenshot> screenshots;
    std::string logPath;
    bool keepLogLines = false;         // the run log also keeps its lines in memory (tests read them back)
    std::string deviceFolder;          // overrides the device folder (documents/zibozabo/); absolute
    std::string documentsDir;          // overrides the XDG documents folder
    std::string assetsUrl;             // asset server base URL, ends in '/'
    std::string gameId;                // start parameter "gameId"
    std::string language;              // overrides the system language, e.g. "de" or "zh-CN"
    std::string player = "desktop";    // "desktop" (installed app) or "browser" (browser player)
    std::string analyticsUrl;          // usage events go to this collector; empty = only into the log
    std::string analyticsId;           // the analytics property identifier sent with every event
    std::string alertScript;           // headless: how scripted native alerts are answered
    std::string videoManifest;         // headless: videos are faked as this manifest says (video/VideoManifest.h)
    int videoPlanes = 1;               // hardware video planes the stage offers; 0: the software surface only
    long long randomSeed = -1;         // seed of the app's random choices (repeatable recordings); -1: unseeded
};

}  // namespace rt
