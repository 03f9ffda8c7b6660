/*
 * Builds one shell command from the arguments, runs it through popen and hands back the exit code
 * together with what came out on standard error.
 */
#include "support/RunBinary.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

namespace {
// Single quotes for the shell, with any quote inside closed, escaped and reopened.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

BinaryOutcome runZibozabo(const std::vector<std::string>& args, const std::string& env) {
    std::string cmd = env + " " + quoted(std::string(ZZ_BUILD_DIR) + "/zibozabo");
    for (const auto& a : args) cmd += " " + quoted(a);
    // The order matters: standard error takes over the pipe first, then standard output alone goes
    // to /dev/null. The other way round, both would be dropped.
    cmd += " 2>&1 >/dev/null";
    BinaryOutcome out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out.stderrText += buf.data();
    int status = pclose(p);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace testsupport
