#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace rt {

struct HostOptions;

// What the app may ask of the machine it runs on.
class Device {
public:
    std::string playerType = "Desktop";   // the runtime's player type; the browser player reports "PlugIn"
    std::string manufacturer;             // e.g. "Linux"
    std::string cpuArchitecture;          // "x86", "x64" or "ARM"
    int screenWidth = 1363;
    int screenHeight = 768;
    double screenDpi = 96;
    std::string systemLanguage = "en";    // "en", "de", "zh-CN", ...
    std::string versionLabel = "1.0.0";
    int versionNumber = 100;
    std::filesystem::path documentsDir;   // XDG documents folder
    std::filesystem::path appStorageDir;  // XDG data folder of the app
    std::filesystem::path picturesDir;    // XDG pictures folder
    std::filesystem::path deviceFolderOverride;  // --device-folder, empty when not given
    std::string assetsUrl;                // asset server base URL (a setting), ends in '/'
    std::map<std::string, std::string> parameters;  // start parameters, e.g. "gameId"

    // Free bytes on the volume holding path (or its nearest existing parent); 0 when unknown.
    virtual std::uint64_t freeSpaceBytes(const std::filesystem::path& path) const;
    virtual ~Device() = default;
};

// Reads the machine (locale, XDG folders, architecture) and applies the command line's overrides.
Device makeDevice(const HostOptions& options);

// "zh_CN.UTF-8" -> "zh-CN", "de_DE@euro" -> "de-DE", "C"/"POSIX"/"" -> "en".
std::string languageFromLocale(const std::string& locale);

}  // namespace rt
