/*
 * Stamps each entry with app time and hands it to two independent sinks, a file and a list in
 * memory that linesOf() searches.
 */
#include "runtime/host/Log.h"

#include <cmath>

namespace rt {

Log::~Log() {
    if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    // Empties an existing file; if opening fails, write() goes on without a file.
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

// linesOf() splits at the first two spaces, so a category must not contain one.
void Log::write(std::string_view category, std::string_view text) {
    long long ms = now_ ? static_cast<long long>(std::llround(now_())) : 0;
    std::string line = std::to_string(ms);
    line += ' ';
    line += category;
    line += ' ';
    line += text;
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // Flushed per line so that a crash loses no earlier entry.
        std::fflush(file_);
    }
    // Moves the line away, so it comes last.
    if (keep_) lines_.push_back(std::move(line));
}

std::vector<std::string> Log::linesOf(std::string_view category) const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        auto first = line.find(' ');
        if (first == std::string::npos) continue;
        auto second = line.find(' ', first + 1);
        std::string_view cat(line.data() + first + 1,
                             (second == std::string::npos ? line.size() : second) - first - 1);
        if (cat == category) out.push_back(second == std::string::npos ? "" : line.substr(second + 1));
    }
    return out;
}

}  // namespace rt
