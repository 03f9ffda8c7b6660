/*
 * Finds the app's data folder from the path of the running executable and derives the default
 * asset address from it. The search tests candidate folders for the font table and takes the first
 * that has it. The process-wide accessor feeds it the target of /proc/self/exe and keeps the
 * result, so later callers share one answer.
 */
#include "runtime/device/Installation.h"

#include <unistd.h>

#include <system_error>

#include "runtime/io/Files.h"

#ifndef ZZ_VERSION_LABEL
#define ZZ_VERSION_LABEL "0.0.0"
#endif
#ifndef ZZ_VERSION_NUMBER
#define ZZ_VERSION_NUMBER 0
#endif
#ifndef ZZ_DATA_FROM_BIN
#define ZZ_DATA_FROM_BIN "../share/zibozabo"
#endif
#ifndef ZZ_ASSETS_URL
#define ZZ_ASSETS_URL ""
#endif

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPackAssets = "asset-pack/zibozabo/files/dial-lessons/assets";

bool holdsFiles(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "files/fonts.xml", ec);
}

fs::path runningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

}  // namespace

std::string Installation::defaultAssetsUrl() const {
    // Returned as configured, so a built-in address must bring its own trailing '/'; only the
    // pack's address gets one added below.
    if (!builtInAssetsUrl.empty()) return builtInAssetsUrl;
    if (assetPack.empty()) return "";
    std::string url = io::fileUrlOf(assetPack);
    if (url.back() != '/') url += '/';
    return url;
}

Installation findInstallation(const fs::path& executable) {
    Installation found;
    found.builtInAssetsUrl = ZZ_ASSETS_URL;
    const fs::path bin = executable.parent_path();
    // With the default relative path, /usr/bin/zibozabo gives /usr/bin/../share/zibozabo, folded
    // to /usr/share/zibozabo as text, without consulting the disk.
    const fs::path shared = (bin / ZZ_DATA_FROM_BIN).lexically_normal();
    std::error_code ec;
    if (!bin.empty() && holdsFiles(shared)) {
        found.dataDir = shared;
        if (fs::is_regular_file(shared / kPackAssets / "downloadinfo_v3.xml", ec)) found.assetPack = shared / kPackAssets;
        return found;
    }
    // The build tree links files/ into the build folder; tests and benchmarks sit one folder below it.
    for (const fs::path& dir : {bin, bin.parent_path()})
        if (!dir.empty() && holdsFiles(dir)) {
            found.dataDir = dir;
            return found;
        }
    // An unreadable program link also ends here: its empty path makes both searches above skip.
    found.dataDir = fs::current_path(ec);
    return found;
}

const Installation& installation() {
    // The first call fixes the result; a later change of working folder does not move a dataDir
    // taken from it.
    static const Installation self = findInstallation(runningProgram());
    return self;
}

const char* packageVersionLabel() { return ZZ_VERSION_LABEL; }
int packageVersionNumber() { return ZZ_VERSION_NUMBER; }

}  // namespace rt
