#pragma once
// A device folder that holds the local pack's English intro videos, as after their download.
#include <filesystem>
#include <string>

#include "support/LocalAssetPack.h"
#include "support/TempFolder.h"

inline std::string deviceWithPackIntros(const testsupport::TempFolder& dir) {
    namespace fs = std::filesystem;
    const auto& pack = testsupport::localAssetPack();
    auto device = dir.path() / "device";
    fs::create_directories(device / "assets/assets_en");
    fs::copy(pack.assets / "assets_en/intro", device / "assets/assets_en/intro", fs::copy_options::recursive);
    return device.string();
}
