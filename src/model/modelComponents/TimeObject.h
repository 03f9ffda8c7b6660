#pragma once
#include <string>

namespace zz {

// A time of day on the 12-hour dial; no range check.
class TimeObject {
public:
    TimeObject() = default;
    TimeObject(int h, int m) : hours(h), minutes(m) {}
    int hours = 0;
    int minutes = 0;
};

inline std::string describeForLog(const TimeObject& time) {
    return "TimeObject(" + std::to_string(time.hours) + ":" + (time.minutes >= 0 && time.minutes < 10 ? "0" : "") +
           std::to_string(time.minutes) + ")";
}

}  // namespace zz
