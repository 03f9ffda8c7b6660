/*
 * Turns command line arguments into HostOptions. parseOptions() walks the arguments from left to
 * right, looks each name up in a table of rules and lets the rule's setter check the value and
 * store it. Errors travel as text: a setter returns a message, empty for success, and the first
 * one ends parsing. What depends on two options together is checked after the walk, when all of
 * them are known.
 */
#include "runtime/host/Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace rt {

namespace fs = std::filesystem;

namespace {

// The whole text must be a number: "12ms" is refused because parsing stops at the 'm'. from_chars
// also reads "inf" and "nan", which the isfinite test turns away.
std::optional<double> parseNumber(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads an int, so "1.5" stops at the point and is refused, and a number too large for int comes
// back as an error in ec.
std::optional<int> parseDimension(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > 16384) return std::nullopt;
    return v;
}

// Upper and lower case both pass, as in "A.PNG". Five characters is the least, so a bare ".png"
// without a name is refused.
bool endsWithPng(const std::string& path) {
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 4);
    for (auto& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// The folder a file is to be written into must exist; empty parent means the working directory.
bool parentExists(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    return parent.empty() || fs::is_directory(parent, ec);
}

bool isReadableFile(const std::string& path) {
    // With an error code the check returns false on failure instead of throwing. It looks at the
    // kind of file without opening it, so a folder is refused too.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

using Setter = std::function<std::string(HostOptions&, const std::string&)>;  // returns an error

// takesValue decides how parseOptions() reads the arguments: when false, the next argument is left
// alone and "--headless=1" is an error.
struct OptionRule {
    bool takesValue;
    Setter set;
};

// Built on the first call and kept until the program ends, so references to its rules stay valid.
// A new option needs an entry here and a line in usage(); the parsing loop stays as it is.
const std::map<std::string, OptionRule>& optionRules() {
    static const std::map<std::string, OptionRule> table = {
        {"--headless", {false, [](HostOptions& o, const std::string&) { o.headless = true; return std::string(); }}},
        {"--window", {false, [](HostOptions& o, const std::string&) { o.startInWindow = true; return std::string(); }}},
        {"--stage", {true, [](HostOptions& o, const std::string& v) {
             // "1280x720" splits into 1280 and 720. In "1280x720x2" the second part is "720x2",
             // which parseDimension() refuses. Both sizes are checked before either is stored.
             auto x = v.find('x');
             auto w = x == std::string::npos ? std::nullopt : parseDimension(v.substr(0, x));
             auto h = x == std::string::npos ? std::nullopt : parseDimension(v.substr(x + 1));
             if (!w || !h) return "expected WIDTHxHEIGHT in pixels (1 to 16384), got '" + v + "'";
             o.stageWidth = *w;
             o.stageHeight = *h;
             return std::string();
         }}},
        {"--run-ms", {true, [](HostOptions& o, const std::string& v) {
             auto ms = parseNumber(v);
             // Negative values are refused, which keeps the default of -1 free to mean that no end
             // was given.
             if (!ms || *ms < 0) return "expected milliseconds of app time, got '" + v + "'";
             o.runMs = *ms;
             return std::string();
         }}},
        {"--input", {true, [](HostOptions& o, const std::string& v) {
             if (!isReadableFile(v)) return "no such file: " + v;
             o.inputScript = v;
             return std::string();
         }}},
        {"--screenshot", {true, [](HostOptions& o, const std::string& v) {
             // Splits at the first colon, so the path may hold more of them: "1500:out/a:b.png"
             // gives 1500 ms and "out/a:b.png".
             auto colon = v.find(':');
             auto ms = colon == std::string::npos ? std::nullopt : parseNumber(v.substr(0, colon));
             std::string path = colon == std::string::npos ? "" : v.substr(colon + 1);
             if (!ms || *ms < 0 || !endsWithPng(path)) return "expected MS:FILE.png, got '" + v + "'";
             if (!parentExists(path)) return "no such folder for " + path;
             // Appends where the other setters overwrite, which makes the option repeatable.
             o.screenshots.push_back({*ms, path});
             return std::string();
         }}},
        {"--log", {true, [](HostOptions& o, const std::string& v) {
             if (!parentExists(v)) return "no such folder for " + v;
             o.logPath = v;
             return std::string();
         }}},
        // Relative to the folder the program is started in, as every path on a command line.
        {"--device-folder", {true, [](HostOptions& o, const std::string& v) {
             std::error_code ec;
             // Resolved now, so a later change of the working directory does not move the folder.
             // lexically_normal() then removes "." and ".." from the text alone, without following
             // symbolic links.
             fs::path absolute = fs::absolute(v, ec);
             if (ec) return "cannot resolve the folder '" + v + "': " + ec.message();
             o.deviceFolder = absolute.lexically_normal().string();
             return std::string();
         }}},
        {"--documents-dir", {true, [](HostOptions& o, const std::string& v) { o.documentsDir = v; return std::string(); }}},
        {"--assets-url", {true, [](HostOptions& o, const std::string& v) { o.assetsUrl = v; return std::string(); }}},
        {"--game-id", {true, [](HostOptions& o, const std::string& v) { o.gameId = v; return std::string(); }}},
        {"--language", {true, [](HostOptions& o, const std::string& v) { o.language = v; return std::string(); }}},
        {"--player", {true, [](HostOptions& o, const std::string& v) {
             if (v != "desktop" && v != "browser") return "expected desktop or browser, got '" + v + "'";
             o.player = v;
             return std::string();
         }}},
        {"--analytics-url", {true, [](HostOptions& o, const std::string& v) {
             // rfind with position 0 tests only the start of the text. The comparison is
             // case-sensitive.
             if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) return "expected an http(s) URL, got '" + v + "'";
             o.analyticsUrl = v;
             return std::string();
         }}},
        {"--analytics-id", {true, [](HostOptions& o, const std::string& v) { o.analyticsId = v; return std::string(); }}},
        {"--alerts", {true, [](HostOptions& o, const std::string& v) {
             if (!isReadableFile(v)) return "no such file: " + v;
             o.alertScript = v;
             return std::string();
         }}},
        {"--video-manifest", {true, [](HostOptions& o, const std::string& v) {
             if (!isReadableFile(v)) return "no such file: " + v;
             o.videoManifest = v;
             return std::string();
         }}},
        {"--random-seed", {true, [](HostOptions& o, const std::string& v) {
             auto n = parseNumber(v);
             // The range is tested before the cast, because casting a double that does not fit the
             // integer type is undefined. The cast drops any fraction, so 2.5 differs from 2 and
             // is refused, while "1e3" passes as 1000. The upper limit is the largest unsigned
             // 32-bit value.
             if (!n || *n < 0 || *n > 4294967295.0 || *n != static_cast<long long>(*n))
                 return "expected a whole number from 0 to 4294967295, got '" + v + "'";
             o.randomSeed = static_cast<long long>(*n);
             return std::string();
         }}},
        {"--video-planes", {true, [](HostOptions& o, const std::string& v) {
             auto n = parseNumber(v);
             // Same order as for the seed: range first, then the cast that finds fractions.
             if (!n || *n < 0 || *n > 4 || *n != static_cast<int>(*n)) return "expected 0 to 4 planes, got '" + v + "'";
             o.videoPlanes = static_cast<int>(*n);
             return std::string();
         }}},
    };
    return table;
}

}  // namespace

// The options are complete only when help and version are false and error is empty; otherwise they
// hold just what was set before parsing stopped. The order of arguments counts: "--help --bad"
// asks for help, "--bad --help" is an error.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only the first '=' separates, so "--log=a=b" gives the name "--log" and the value "a=b".
        // An argument without leading dashes stays whole, for the error message to show.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h") {
            out.help = true;
            return out;
        }
        if (name == "--version") {
            out.version = true;
            return out;
        }
        auto it = optionRules().find(name);
        if (it == optionRules().end()) {
            out.error = (name.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + name +
                        " (see --help)";
            return out;
        }
        const OptionRule& rule = it->second;
        if (!rule.takesValue && value) {
            out.error = name + " takes no value";
            return out;
        }
        // The value may also be the next argument, taken as it stands even if it starts with a
        // dash. Stepping i past it keeps the loop from reading it as an option.
        if (rule.takesValue && !value) {
            if (i + 1 >= args.size()) {
                out.error = name + " needs a value";
                return out;
            }
            value = args[++i];
        }
        // Catches both "--log=" and an empty argument, so a setter that takes a value never sees
        // an empty one.
        if (rule.takesValue && value->empty()) {
            out.error = name + " needs a value";
            return out;
        }
        // Flags get an empty string, which their setters ignore. The option's name goes in front
        // of the setter's message here, so setters need not repeat it.
        if (std::string err = rule.set(out.options, value.value_or("")); !err.empty()) {
            out.error = name + ": " + err;
            return out;
        }
    }
    const HostOptions& o = out.options;
    // Checked after the loop because --run-ms may come before or after --screenshot. With --run-ms
    // 1500 a shot at 2000 is refused and one at 1500 is accepted. Without --run-ms there is no
    // limit to compare with.
    for (const auto& shot : o.screenshots)
        if (o.runMs >= 0 && shot.atMs > o.runMs) {
            out.error = "--screenshot at " + std::to_string(static_cast<long long>(shot.atMs)) +
                        " ms lies after the end of the run (--run-ms " +
                        std::to_string(static_cast<long long>(o.runMs)) + ")";
            return out;
        }
    return out;
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

std::string usage() {
    // Written by hand apart from the table of rules, so names, ranges and defaults have to be kept
    // in step with it.
    return R"(usage: zibozabo [options]
  --headless                 no window and no audio device; app time runs on a virtual clock
  --window                   start in a window instead of full screen (F11 toggles, Escape leaves full screen)
  --stage WxH                stage size in pixels (default 1363x768)
  --run-ms N                 stop after N ms of app time (headless default: the last scripted time)
  --input FILE               timed pointer script, one command a line, in stage pixels:
                               MS press X Y | MS move X Y | MS release X Y | MS tap X Y
                               MS drag X1 Y1 X2 Y2 DURATION_MS          (# starts a comment)
  --screenshot MS:FILE.png   write the stage as a PNG at app time MS (repeatable)
  --log FILE                 write the run log (notifications, sounds, speech, analytics, alerts)
  --device-folder DIR        use DIR as the app's device folder
  --documents-dir DIR        use DIR as the documents folder
  --assets-url URL           base address of the asset server, ending in '/'
  --game-id ID               start parameter "gameId": start that game directly
  --language ID              system language, e.g. de or zh-CN
  --player desktop|browser   run as the installed app (default) or as the browser player
  --analytics-url URL        send usage events to this collector (default: none, events stay in the log)
  --analytics-id ID          the analytics property identifier sent with each event
  --alerts FILE              headless: how native alerts are answered
  --video-manifest FILE      headless: fake every video as the manifest says instead of decoding it
  --video-planes N           hardware video planes the stage offers (default 1; 0: software surface)
  --random-seed N            seed the app's random choices, so that a scripted run repeats exactly
  --version                  the version and exit
  --help                     this text
A bad option or value, or a missing file, ends the program with exit code 2.
)";
}

}  // namespace rt
