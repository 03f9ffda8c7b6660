#include "runtime/device/Device.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <glib.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "runtime/device/Installation.h"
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
    // Like the player reports it: the bare language code, except Chinese, which keeps its script's
    // region ("zh-CN" simplified, "zh-TW" traditional).
    std::string s = locale;
    auto cut = s.find_first_of(".@");
    if (cut != std::string::npos) s.resize(cut);
    if (s.empty() || s == "C" || s == "POSIX") return "en";
    for (auto& c : s)
        if (c == '-') c = '_';
    std::string language = s.substr(0, s.find('_'));
    std::string region = s.find('_') == std::string::npos ? "" : s.substr(s.find('_') + 1);
    for (auto& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (language == "zh") {
        if (region == "CN" || region == "SG" || region == "HANS") return "zh-CN";
        if (region == "TW" || region == "HK" || region == "MO" || region == "HANT") return "zh-TW";
    }
    return language;
}

std::string systemLocale() {
    // GLib reads LANGUAGE (a list, as gettext does), then LC_ALL, LC_MESSAGES and LANG; its list ends in "C".
    const gchar* const* names = g_get_language_names();
    return names && names[0] && std::string_view(names[0]) != "C" ? names[0] : "";
}

namespace {

fs::path userDir(const char* key, GUserDirectory directory, const char* fallbackName) {
    if (const char* direct = std::getenv(key); direct && *direct) return direct;
    // The user-dirs.dirs file may have changed since the last look.
    g_reload_user_special_dirs_cache();
    const fs::path home = g_get_home_dir();
    if (const gchar* dir = g_get_user_special_dir(directory); dir && *dir) {
        // A folder set to $HOME itself means "not set up": keep the usual folder then.
        if (fs::path(dir).lexically_normal() != home.lexically_normal()) return dir;
    }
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
    d.systemLanguage = languageFromLocale(systemLocale());
    if (!options.language.empty()) d.systemLanguage = options.language;
    if (options.player == "browser") d.playerType = "PlugIn";

    d.documentsDir = options.documentsDir.empty() ? userDir("XDG_DOCUMENTS_DIR", G_USER_DIRECTORY_DOCUMENTS, "Documents")
                                                  : fs::path(options.documentsDir);
    d.picturesDir = userDir("XDG_PICTURES_DIR", G_USER_DIRECTORY_PICTURES, "Pictures");
    d.appStorageDir = fs::path(g_get_user_data_dir()) / "zibozabo";
    if (!options.deviceFolder.empty()) d.deviceFolderOverride = options.deviceFolder;
    d.versionLabel = packageVersionLabel();
    d.versionNumber = packageVersionNumber();
    // A server named on the command line wins over the one the app was installed with.
    d.assetsUrl = options.assetsUrl.empty() ? installation().defaultAssetsUrl() : options.assetsUrl;
    d.analyticsUrl = options.analyticsUrl;
    d.analyticsPropertyId = options.analyticsId;
    if (!options.gameId.empty()) d.parameters["gameId"] = options.gameId;
    if (options.randomSeed >= 0) d.randomSeed = static_cast<std::uint32_t>(options.randomSeed);
    return d;
}

}  // namespace rt
