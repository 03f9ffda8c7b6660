#include "PackagedFiles.h"

#include <filesystem>

namespace zz {

std::string packagedPath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute() || path.find("://") != std::string::npos) return path;
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return path;
    return (std::filesystem::path(ZZ_SOURCE_DIR) / p).lexically_normal().string();
}

}  // namespace zz
