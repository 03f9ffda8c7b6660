#pragma once
#include <string>
#include <vector>

namespace rt {

// One pointer report at an app time, in stage pixels.
struct PointerReport {
    enum class Kind { Press, Move, Release };
    double atMs = 0;
    Kind kind = Kind::Move;
    double x = 0;
    double y = 0;
};

// The timed pointer input of a headless run (--input), one command a line:
//   MS press X Y | MS move X Y | MS release X Y | MS tap X Y | MS drag X1 Y1 X2 Y2 DURATION_MS
// A tap is a press and a release at the same time; a drag is a press, a move at every frame time
// in between along the straight line, and a final move and release at the end point. Blank lines
// and text after '#' are ignored. Reports come out sorted by time, script order kept for ties.
struct PointerScript {
    std::vector<PointerReport> reports;
    double lastMs() const { return reports.empty() ? 0 : reports.back().atMs; }
};

// Returns an empty string on success, else one line naming the file, the line and the fault.
std::string parsePointerScript(const std::string& text, const std::string& name, PointerScript& out);
std::string loadPointerScript(const std::string& path, PointerScript& out);

}  // namespace rt
