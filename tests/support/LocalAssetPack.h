#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// The asset pack tools/build-asset-pack lays out in the build folder (the one `make pack` fills),
// built on first use in a process and found fresh after that. The tool locks its work folder, so
// tests in parallel processes wait for one build.
struct LocalAssetPack {
    std::string error;             // empty when the pack stands
    std::filesystem::path assets;  // the folder the asset server serves
    std::string baseUrl;           // file:// address of that folder, ending in '/'
    std::string version;           // the version its download description gives
};
const LocalAssetPack& localAssetPack();

}  // namespace testsupport
