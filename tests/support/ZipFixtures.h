#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace testsupport {

// Zip archives made by the tests, including hostile and broken ones.
struct ZipEntry {
    enum Kind { File, Folder, Link };
    std::string name;      // stored exactly as given: "../x", "/abs", "a\\b" are all possible
    std::string content;   // a link's target for Link
    Kind kind = File;
};

// Writes the archive (deflated entries); throws on failure.
void writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

// Cuts the file to `keep` bytes, as a download that stopped early leaves it.
void truncateFile(const std::filesystem::path& path, std::uintmax_t keep);

// Every regular file below `root`, as relative paths with '/' separators, sorted.
std::vector<std::string> listFiles(const std::filesystem::path& root);

}  // namespace testsupport
