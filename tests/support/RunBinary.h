#pragma once
#include <string>
#include <vector>

namespace testsupport {

struct BinaryOutcome {
    int exitCode = -1;   // -1 when the program did not end normally
    std::string stderrText;
};

// Runs the built zibozabo with the arguments and waits for it. `env` is put before the command,
// e.g. "SDL_VIDEODRIVER=dummy". Standard output is dropped.
BinaryOutcome runZibozabo(const std::vector<std::string>& args, const std::string& env = "");

}  // namespace testsupport
