#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The run log: one line per notification, sound, speech, video, analytics event or alert,
// stamped with app time in milliseconds. Headless runs write it to --log; tests read lines().
class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Where time stamps come from (the frame clock); 0 until set.
    void setTimeSource(std::function<double()> nowMs) { now_ = std::move(nowMs); }
    // Also append every line to this file; false when it cannot be opened.
    bool openFile(const std::string& path);
    // Keep lines in memory (tests); on by default.
    void keepLines(bool keep) { keep_ = keep; }

    // "<ms> <category> <text>", e.g. "1000 notify startUpNotification body=ZiboZabo".
    void write(std::string_view category, std::string_view text);

    const std::vector<std::string>& lines() const { return lines_; }
    // Lines of one category, without their time stamp and category.
    std::vector<std::string> linesOf(std::string_view category) const;
    void clear() { lines_.clear(); }

private:
    std::function<double()> now_;
    std::FILE* file_ = nullptr;
    bool keep_ = true;
    std::vector<std::string> lines_;
};

}  // namespace rt
