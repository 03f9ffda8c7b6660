/*
 * Finds this process's mappings of given files in the kernel's list under /proc/self, then either
 * gives their pages back or adds up what is resident. Both public functions first make their paths
 * canonical, because the list is matched by exact string, and share one walk that hands matches to
 * a callback. No state is kept between calls.
 */
#include "runtime/io/MappedPages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace rt::io {

namespace {

std::string canonicalPath(const std::filesystem::path& p) {
    std::error_code ec;
    auto c = std::filesystem::canonical(p, ec);
    // An empty string stands for a path that does not resolve. canonicalAll() drops it, since it
    // would otherwise equal the empty file name of anonymous mappings.
    return ec ? std::string() : c.string();
}

struct Mapping {
    unsigned long start = 0, end = 0;
    bool writable = false;
    std::string file;
};

// Parses one line of /proc/self/maps: "start-end perms offset dev inode   path".
bool parse(const std::string& line, Mapping& m) {
    char perms[5] = {};
    int pathAt = 0;
    // Skipped (starred) fields and %n are not counted, so 3 means that start, end and permissions
    // were read.
    if (std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %*s %n", &m.start, &m.end, perms, &pathAt) < 3) return false;
    m.writable = perms[1] == 'w';
    m.file = pathAt > 0 && pathAt < int(line.size()) ? line.substr(pathAt) : std::string();
    return true;
}

// Calls f for each mapping of one of the files, in the maps' order; `smaps` also reads each one's Rss.
void forEachMapping(const std::vector<std::string>& files, bool smaps,
                    const std::function<void(const Mapping&, long rssKb)>& f) {
    std::ifstream maps(smaps ? "/proc/self/smaps" : "/proc/self/maps");
    Mapping current;
    bool wanted = false;
    for (std::string line; std::getline(maps, line);) {
        Mapping m;
        // A header has its dash before the first space. Detail lines of smaps, such as "Rss: 12
        // kB", fail here and belong to the header last seen.
        if (parse(line, m) && (line.find('-') < line.find(' '))) {
            if (!smaps && std::find(files.begin(), files.end(), m.file) != files.end()) f(m, 0);
            current = m;
            wanted = std::find(files.begin(), files.end(), m.file) != files.end();
            continue;
        }
        if (smaps && wanted && line.rfind("Rss:", 0) == 0) f(current, std::stol(line.substr(4)));
    }
}

std::vector<std::string> canonicalAll(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> out;
    for (const auto& f : files)
        if (auto c = canonicalPath(f); !c.empty()) out.push_back(c);
    return out;
}

}  // namespace

long releaseMappedPages(const std::vector<std::filesystem::path>& files) {
    std::vector<Mapping> found;
    forEachMapping(canonicalAll(files), false, [&](const Mapping& m, long) {
        if (!m.writable) found.push_back(m);
    });
    // Read before any page goes: the list does not change under the walk.
    long bytes = 0;
    // A mapping that madvise refuses is left out of the sum and the others still go. One from
    // 0x1000 to 0x3000 adds 8192.
    for (const auto& m : found)
        if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0)
            bytes += long(m.end - m.start);
    return bytes;
}

long residentMappedBytes(const std::filesystem::path& file) {
    long kb = 0;
    forEachMapping(canonicalAll({file}), true, [&](const Mapping&, long rssKb) { kb += rssKb; });
    return kb * 1024;
}

}  // namespace rt::io
