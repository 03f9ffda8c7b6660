/*
 * Builds the asset pack by running the build script through a shell, once per process, and
 * describes the result to the tests. A failure is not thrown but left in the error field with the
 * script's output, while the paths are filled in either way, so callers look at error first.
 */
#include "support/LocalAssetPack.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testsupport {

const LocalAssetPack& localAssetPack() {
    static const LocalAssetPack pack = [] {
        LocalAssetPack p;
        // A second build of the same sources (the sanitizer build) may use the pack of another build, made by
        // that build's app: ZZ_PACK_BUILD_DIR names that build folder.
        const char* other = std::getenv("ZZ_PACK_BUILD_DIR");
        // An empty variable counts as unset.
        const std::filesystem::path build = other && *other ? other : ZZ_BUILD_DIR;
        const std::filesystem::path root = build / "asset-pack";
        std::string cmd = std::string(ZZ_SOURCE_DIR) + "/tools/build-asset-pack --binary '" + (build / "zibozabo").string() +
                          "' '" + root.string() + "' 2>&1";
        std::string out;
        if (FILE* f = popen(cmd.c_str(), "r")) {
            char buf[4096];
            while (size_t n = fread(buf, 1, sizeof buf, f)) out.append(buf, n);
            if (pclose(f) != 0) p.error = "build-asset-pack failed: " + out;
        } else {
            p.error = "cannot run build-asset-pack";
        }
        p.assets = root / "zibozabo/files/dial-lessons/assets";
        p.baseUrl = "file://" + p.assets.string() + "/";
        if (std::ifstream in{p.assets / "downloadinfo_v3.xml"}) {
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            // The 9 is the length of the opening tag. In "<version>12</version>" from is 0 and to
            // is 11, which leaves 2 characters, "12". Without the file or either tag, version
            // stays empty.
            const auto from = text.find("<version>"), to = text.find("</version>");
            if (from != std::string::npos && to != std::string::npos) p.version = text.substr(from + 9, to - from - 9);
        }
        return p;
    }();
    return pack;
}

}  // namespace testsupport
