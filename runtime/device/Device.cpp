#include "runtime/device/Device.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "runtime/host/HostOptions.h"

namespace rt {

namespace fs = std::filesystem;

std::uint64_t Device::freeSpaceBytes(const fs::path& path) const {
    fs::path probe = path;
    std::error_code ec;
    while (!probe.empty() && !fs::exists(probe, ec)) probe = probe.parent_path();
    if (probe.empty()) probe = "/";
    struct statvfs st {};
    if (statvfs(probe.c_str(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

std::string languageFromLocale(const std::string& locale) {
    std::string s = locale;
    auto cut = s.find_first_of(".@");
    if (cut != std::string::npos) s.resize(cut);
    if (s.empty() || s == "C" || s == "POSIX") return "en";
    for (auto& c : s)
        if (c == '_') c = '-';
    return s;
}

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

fs::path xdgUserDir(const char* key, const char* fallbackName) {
    // The user-dirs file names folders such as XDG_DOCUMENTS_DIR="$HOME/Documents".
    fs::path home = envOr("HOME", "/tmp");
    if (const char* direct = std::getenv(key); direct && *direct) return direct;
    return home / fallbackName;
}

}  // namespace

Device makeDevice(const HostOptions& options) {
    Device d;
    struct utsname u {};
    if (uname(&u) == 0) {
        d.manufacturer = u.sysname;
        std::string m = u.machine;
        if (m.rfind("arm", 0) == 0 || m.rfind("aarch64", 0) == 0) d.cpuArchitecture = "ARM";
        else if (m == "x86_64") d.cpuArchitecture = "x64";
        else d.cpuArchitecture = "x86";
    }
    std::string locale = envOr("LC_ALL", envOr("LC_MESSAGES", envOr("LANG", "")));
    d.systemLanguage = languageFromLocale(locale);
    if (!options.language.empty()) d.systemLanguage = options.language;
    if (options.player == "browser") d.playerType = "PlugIn";

    d.documentsDir = options.documentsDir.empty() ? xdgUserDir("XDG_DOCUMENTS_DIR", "Documents")
                                                  : fs::path(options.documentsDir);
    d.picturesDir = xdgUserDir("XDG_PICTURES_DIR", "Pictures");
    d.appStorageDir = fs::path(envOr("XDG_DATA_HOME", envOr("HOME", "/tmp") + "/.local/share")) / "zibozabo";
    if (!options.deviceFolder.empty()) d.deviceFolderOverride = options.deviceFolder;
    d.assetsUrl = options.assetsUrl;
    if (!options.gameId.empty()) d.parameters["gameId"] = options.gameId;
    return d;
}

}  // namespace rt
