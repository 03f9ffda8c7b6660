// Desktop entry point: the command line, the services, the app, the host.
#include <cstdio>
#include <exception>

#include "AppEntry.h"
#include "runtime/device/Installation.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/host/Options.h"
#include "runtime/host/PointerScript.h"
#include "runtime/host/Services.h"
#include "runtime/host/WindowHost.h"

namespace {

// Exit code 2 stands for a start refused before the app is built: bad options, a pointer script
// that fails to load, or services that cannot be created. An exception caught in main gives 1
// instead.
int usageError(const std::string& message) {
    std::fprintf(stderr, "zibozabo: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    rt::ParsedOptions parsed = rt::parseOptions(argc, argv);
    // Help and version are answered before the parse error is looked at, so if the parser sets
    // both, the text is printed and the exit code is 0.
    if (parsed.help) {
        std::fputs(rt::usage().c_str(), stdout);
        return 0;
    }
    if (parsed.version) {
        std::printf("zibozabo %s\n", rt::packageVersionLabel());
        return 0;
    }
    if (!parsed.error.empty()) return usageError(parsed.error);
    const rt::HostOptions& options = parsed.options;

    rt::PointerScript script;
    if (!options.inputScript.empty())
        if (std::string error = rt::loadPointerScript(options.inputScript, script); !error.empty())
            return usageError(error);

    try {
        std::string error;
        auto services = rt::Services::create(options, error);
        if (!services) return usageError(error);
        // Declared after the services and so destroyed before them, as it is built on their
        // runtime.
        auto app = zz::createApp(services->runtime());
        if (options.headless) {
            rt::HeadlessHost host(*services);
            return host.run(script);
        }
        return rt::runWindow(*services, script);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zibozabo: %s\n", e.what());
        return 1;
    }
}
