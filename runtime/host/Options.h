#pragma once
#include <string>
#include <vector>

#include "runtime/host/HostOptions.h"

namespace rt {

struct ParsedOptions {
    HostOptions options;
    bool help = false;     // --help: print usage() and exit 0
    bool version = false;  // --version: print the packaged version and exit 0
    std::string error;   // one line; non-empty means exit code 2
};

// Parses the binary's arguments (without the program name). Both "--name value" and
// "--name=value" are accepted; a later option replaces an earlier one, --screenshot adds up.
// Files the run reads (--input, --alerts) must exist, and folders that files are written into
// (--log, --screenshot) too.
ParsedOptions parseOptions(const std::vector<std::string>& args);
ParsedOptions parseOptions(int argc, const char* const* argv);

// The --help text.
std::string usage();

}  // namespace rt
