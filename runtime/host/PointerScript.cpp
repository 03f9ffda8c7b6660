/*
 * Turns script text into a flat list of pointer reports sorted by time. Each line is stripped of
 * its comment, split into words, checked and expanded into one or more reports. The caller's
 * script is replaced only once the whole text has parsed, so an error leaves it as it was.
 */
#include "runtime/host/PointerScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "runtime/animation/FrameClock.h"

namespace rt {

namespace {

// The whole word must be a finite number; "10px" is refused.
bool number(const std::string& word, double& v) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(v);
}

}  // namespace

std::string parsePointerScript(const std::string& text, const std::string& name, PointerScript& out) {
    using Kind = PointerReport::Kind;
    std::vector<PointerReport> reports;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        auto fail = [&](const std::string& why) { return name + ":" + std::to_string(lineNo) + ": " + why; };
        // A line of one word gets an empty verb and so ends in the error below.
        const std::string& verb = w.size() > 1 ? w[1] : "";
        std::size_t wanted = verb == "drag" ? 7 : 4;
        if (verb != "press" && verb != "move" && verb != "release" && verb != "tap" && verb != "drag")
            return fail("expected MS press|move|release|tap|drag ..., got '" + line + "'");
        if (w.size() != wanted)
            return fail(verb == "drag" ? "expected MS drag X1 Y1 X2 Y2 DURATION_MS"
                                       : "expected MS " + verb + " X Y");
        // Same indexes as w; slot 1, the verb, stays 0.
        std::vector<double> v(w.size());
        for (std::size_t i = 0; i < w.size(); ++i)
            if (i != 1 && !number(w[i], v[i])) return fail("not a number: '" + w[i] + "'");
        double at = v[0];
        if (at < 0) return fail("negative time");

        if (verb == "press") reports.push_back({at, Kind::Press, v[2], v[3]});
        if (verb == "move") reports.push_back({at, Kind::Move, v[2], v[3]});
        if (verb == "release") reports.push_back({at, Kind::Release, v[2], v[3]});
        if (verb == "tap") {
            reports.push_back({at, Kind::Press, v[2], v[3]});
            reports.push_back({at, Kind::Release, v[2], v[3]});
        }
        if (verb == "drag") {
            double x1 = v[2], y1 = v[3], x2 = v[4], y2 = v[5], duration = v[6];
            if (duration < 0) return fail("negative drag duration");
            reports.push_back({at, Kind::Press, x1, y1});
            const double step = 1000.0 / FRAME_RATE;
            // With a step of 40 ms, a drag of 100 ms moves at 40 and 80, with f at 0.4 and 0.8.
            // The strict comparison keeps the end point from being reported twice, and a duration
            // of 0 skips the loop and its division.
            for (int i = 1; i * step < duration; ++i) {
                double f = i * step / duration;
                reports.push_back({at + i * step, Kind::Move, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f});
            }
            reports.push_back({at + duration, Kind::Move, x2, y2});
            reports.push_back({at + duration, Kind::Release, x2, y2});
        }
    }
    // A drag can run past the start time of the next line. The stable sort keeps a tap's press
    // before its release.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const PointerReport& a, const PointerReport& b) { return a.atMs < b.atMs; });
    out.reports = std::move(reports);
    return {};
}

std::string loadPointerScript(const std::string& path, PointerScript& out) {
    // Lines ending in CR LF parse as well, since the CR counts as white space between words.
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path;
    std::ostringstream text;
    text << in.rdbuf();
    return parsePointerScript(text.str(), path, out);
}

}  // namespace rt
