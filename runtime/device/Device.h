#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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
    std::string analyticsUrl;             // usage-event collector (a setting); empty = events stay local
    std::string analyticsPropertyId;      // analytics property identifier (a setting)
    std::map<std::string, std::string> parameters;  // start parameters, e.g. "gameId"
    std::optional<std::uint32_t> randomSeed;        // --random-seed: the app's random choices repeat

    // Free bytes on the volume holding path (or its nearest existing parent); 0 when unknown.
    virtual std::uint64_t freeSpaceBytes(const std::filesystem::path& path) const;
    virtual ~Device() = default;
};

// Reads the machine (locale, XDG folders, architecture) and applies the command line's overrides.
Device makeDevice(const HostOptions& options);

// The system language as the player reports it: "zh_CN.UTF-8" -> "zh-CN", "zh_TW" -> "zh-TW",
// "de_DE@euro" -> "de", "pt_BR" -> "pt", "C"/"POSIX"/"" -> "en".
std::string languageFromLocale(const std::string& locale);

// The locale that names the language of messages, as GLib reads it: the first of LANGUAGE's list, else
// LC_ALL, else LC_MESSAGES, else LANG; empty for "C" or when none is set.
std::string systemLocale();

}  // namespace rt
