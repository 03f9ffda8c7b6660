/*
 * Tries a relative path against the working folder first, then joins it to the data folder without
 * checking that anything lies there.
 */
#include "PackagedFiles.h"

#include <filesystem>

#include "runtime/device/Installation.h"

namespace zz {

std::string packagedPath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute() || path.find("://") != std::string::npos) return path;
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return path;
    return (rt::installation().dataDir / p).lexically_normal().string();
}

}  // namespace zz
