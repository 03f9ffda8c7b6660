/*
 * Stores one floating-point number as a line of text and reads it back. The writer gives the
 * shortest text that parses to the same double, and the reader accepts a file only if, apart from
 * surrounding blanks, it is one finite number.
 */
#include "model/AssetsVersionFile.h"

#include <charconv>
#include <cmath>

#include "runtime/io/Files.h"

namespace zz::assetsversion {

namespace {

// A version written by this app is one short line; anything much longer is not ours.
constexpr std::size_t kMaxLength = 64;

}  // namespace

std::optional<double> read(const std::filesystem::path& deviceFolder) {
    if (deviceFolder.empty()) return std::nullopt;
    auto text = rt::io::readFile(deviceFolder / FILE_PATH);
    if (!text || text->size() > kMaxLength) return std::nullopt;
    auto begin = text->find_first_not_of(" \t\r\n");
    auto end = text->find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::nullopt;
    const char* first = text->data() + begin;
    const char* last = text->data() + end + 1;
    double value = 0;
    auto result = std::from_chars(first, last, value);
    // The whole trimmed text must be consumed: "3.5\n" gives 3.5, but "3.5 x" stops at the blank
    // and counts as no version.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string write(const std::filesystem::path& deviceFolder, double version) {
    // NaN is refused here since read would reject it anyway.
    if (deviceFolder.empty() || !std::isfinite(version)) return "no version to write";
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, version);
    std::string text(buf, result.ptr);
    return rt::io::writeFileAtomically(deviceFolder / FILE_PATH, text + "\n");
}

void remove(const std::filesystem::path& deviceFolder) {
    if (!deviceFolder.empty()) rt::io::removeFile(deviceFolder / FILE_PATH);
}

}  // namespace zz::assetsversion
