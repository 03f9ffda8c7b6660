/*
 * Builds the text of the playback lines and hands each to the run log under its category. Times
 * are rounded to whole milliseconds and volumes go through formatNumber, so equal values give
 * equal text.
 */
#include "runtime/audio/PlaybackLog.h"

#include <cmath>
#include <cstdio>

#include "runtime/host/Log.h"

namespace rt {

std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    // Three decimals are written and then trimmed: "0.400" becomes "0.4", and "1.000" becomes "1."
    // and then "1". The point stops the loop, so "100.000" keeps the zeros of its whole part.
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 is printed as "-0.000" and trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

namespace {
std::string chText(ChannelId ch) { return "ch=" + std::to_string(ch); }
// Halves round away from zero, so 411.5 is logged as 412.
std::string ms(double v) { return std::to_string(std::llround(v)); }
}  // namespace

void PlaybackLog::start(std::string_view category, ChannelId ch, const Sound& s, double fromMs, int loops,
                        double volume) {
    log_.write(category, "start " + chText(ch) + " file=" + s.path() + " from=" + ms(fromMs) +
                             " loops=" + std::to_string(loops) + " volume=" + formatNumber(volume) +
                             " length=" + ms(s.durationMs()));
}

void PlaybackLog::end(std::string_view category, ChannelId ch, const Sound& s, double atMs) {
    log_.write(category, "end " + chText(ch) + " file=" + s.path() + " at=" + ms(atMs));
}

void PlaybackLog::stop(std::string_view category, ChannelId ch, const Sound& s, double positionMs) {
    log_.write(category, "stop " + chText(ch) + " file=" + s.path() + " position=" + ms(positionMs));
}

void PlaybackLog::volume(std::string_view category, ChannelId ch, double volume) {
    log_.write(category, "volume " + chText(ch) + " " + formatNumber(volume));
}

void PlaybackLog::globalVolume(double volume) { log_.write("sound", "global-volume " + formatNumber(volume)); }

void PlaybackLog::note(std::string_view text) { log_.write("sound", text); }

}  // namespace rt
