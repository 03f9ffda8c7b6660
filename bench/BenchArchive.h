#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "support/ZipFixtures.h"

// The 50 MB archive both transfer benchmarks use: files of the size and kind of speech and video
// assets (mostly incompressible), made once per machine under /tmp.
inline std::filesystem::path benchArchive() {
    namespace fs = std::filesystem;
    fs::path path = fs::temp_directory_path() / "zz-bench-50mb.zip";
    if (fs::exists(path) && fs::file_size(path) > 45u << 20) return path;
    std::vector<testsupport::ZipEntry> entries;
    unsigned v = 12345;
    for (int i = 0; i < 200; ++i) {
        std::string data(256 * 1024, '\0');
        for (size_t k = 0; k < data.size(); ++k) {
            v = v * 1103515245u + 12345u;
            // A little structure, as in real media files, so deflate has some work to do.
            data[k] = (k % 64 < 8) ? static_cast<char>(k & 7) : static_cast<char>(v >> 16);
        }
        entries.push_back({"speech/en/file_" + std::to_string(i) + ".mp3", std::move(data)});
    }
    fs::path temp = path;
    temp += ".part";
    testsupport::writeZip(temp, entries);
    fs::rename(temp, path);
    return path;
}
