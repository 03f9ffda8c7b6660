#pragma once
#include <filesystem>
#include <string>

namespace rt {

// Where the app's own material lies, found from the place of the running program, so an installed
// copy works from any prefix and any working folder.
struct Installation {
    // The folder holding files/ (clip art, sounds, music, videos, the font table).
    std::filesystem::path dataDir;
    // The assets folder of the asset pack installed with the app (holding downloadinfo_v3.xml);
    // empty when none was installed.
    std::filesystem::path assetPack;
    // The asset server chosen when the app was built (a publisher's setting); empty when none.
    std::string builtInAssetsUrl;

    // The asset server to use when the command line names none: the built-in one, else the installed
    // pack as a file:// address, else empty.
    std::string defaultAssetsUrl() const;
    // A path below dataDir, e.g. "files/fonts.xml".
    std::string file(const std::string& relative) const { return (dataDir / relative).string(); }
};

// Looks around `executable`: an installed layout (PREFIX/bin/zibozabo beside PREFIX/share/zibozabo/)
// first, then the build tree (the program's folder or its parent holding files/), else the working folder.
Installation findInstallation(const std::filesystem::path& executable);

// The installation of this process, found once.
const Installation& installation();

// The version the app was packaged with, e.g. "1.0.0", and its number, e.g. 100.
const char* packageVersionLabel();
int packageVersionNumber();

}  // namespace rt
