// The download description reader on any bytes: it reads them or refuses them with a reason; what it
// takes is a finite version and archive names that are plain file names.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/DownloadInfo.h"

namespace {

bool plain(const std::string& name) {
    if (name.empty()) return true;  // a refused or missing name
    if (name.front() == '.' || name.size() > 255) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zz::downloadinfo::Description description;
    std::string why;
    if (!zz::downloadinfo::parse(text, description, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (!std::isfinite(description.version)) std::abort();
    for (const auto* list : {&description.videos, &description.speech})
        for (const auto& archive : *list) {
            if (!plain(archive.fileName)) std::abort();
            if (archive.megabytes < -1) std::abort();
        }
    return 0;
}
