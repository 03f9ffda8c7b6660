#include "runtime/device/Device.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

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

std::string systemLocale(const std::function<const char*(const char*)>& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = env(name); v && *v) return v;
    return "";
}

fs::path userDirFromFile(const std::string& text, const std::string& key, const fs::path& home) {
    // Lines such as XDG_DOCUMENTS_DIR="$HOME/Documents"; only $HOME-relative or absolute paths are valid.
    std::string found;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
        std::string value = line.substr(key.size() + 1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        std::string unescaped;
        for (size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            unescaped += value[i];
        }
        if (unescaped.rfind("$HOME", 0) == 0) {
            std::string rest = unescaped.substr(5);
            if (!rest.empty() && rest.front() != '/') continue;
            while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
            found = (rest.empty() ? home : home / rest).string();
        } else if (!unescaped.empty() && unescaped.front() == '/') {
            found = unescaped;
        }
    }
    return found;
}

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

fs::path xdgUserDir(const char* key, const char* fallbackName) {
    fs::path home = envOr("HOME", "/tmp");
    if (const char* direct = std::getenv(key); direct && *direct) return direct;
    fs::path config = fs::path(envOr("XDG_CONFIG_HOME", (home / ".config").string())) / "user-dirs.dirs";
    std::ifstream in(config);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        fs::path dir = userDirFromFile(text.str(), key, home);
        // A folder set to $HOME itself means "not set up": keep the usual folder then.
        if (!dir.empty() && dir.lexically_normal() != home.lexically_normal()) return dir;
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
    d.systemLanguage = languageFromLocale(systemLocale([](const char* name) { return std::getenv(name); }));
    if (!options.language.empty()) d.systemLanguage = options.language;
    if (options.player == "browser") d.playerType = "PlugIn";

    d.documentsDir = options.documentsDir.empty() ? xdgUserDir("XDG_DOCUMENTS_DIR", "Documents")
                                                  : fs::path(options.documentsDir);
    d.picturesDir = xdgUserDir("XDG_PICTURES_DIR", "Pictures");
    d.appStorageDir = fs::path(envOr("XDG_DATA_HOME", envOr("HOME", "/tmp") + "/.local/share")) / "zibozabo";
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
