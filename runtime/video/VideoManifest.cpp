/*
 * Turns manifest text into entries and picks the entry that answers for a URL. Loading reads the
 * whole file and hands its text to the parser, which cuts comments, splits each line into words
 * and reads the first as the name, the rest as facts. The first bad fact ends the parse with no
 * manifest at all, and its message gains the path on the way out.
 */
#include "runtime/video/VideoManifest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rt {

namespace {

// Splits a line into words; "double quotes" keep spaces inside one word.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    // The flag any tells an empty quoted word from no word at all, so "" counts as a word while a
    // run of spaces adds none.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) out.push_back(word);
    return out;
}

bool number(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word has to be a number: 2.5 passes, 4s and -1 do not, and neither does NaN, which
    // fails the comparison.
    return !s.empty() && end && *end == '\0' && out >= 0;
}

}  // namespace

const VideoManifest::Entry* VideoManifest::find(const std::string& url) const {
    const Entry* any = nullptr;
    for (const auto& e : entries) {
        if (e.name == "*") {
            // Only remembered, so that a named entry further down still wins over it.
            if (!any) any = &e;
            continue;
        }
        if (url == e.name) return &e;
        // The character before the tail must be a slash: videos/Level1.mp4 matches Level1.mp4,
        // MyLevel1.mp4 does not.
        if (url.size() > e.name.size() && url.compare(url.size() - e.name.size(), e.name.size(), e.name) == 0 &&
            url[url.size() - e.name.size() - 1] == '/')
            return &e;
    }
    return any;
}

std::optional<VideoManifest> VideoManifest::parse(const std::string& text, std::string& error) {
    VideoManifest manifest;
    std::istringstream in(text);
    std::string line;
    int number_ = 0;
    while (std::getline(in, line)) {
        ++number_;
        // A # after the line's first quote is kept, since it may belong to a quoted message.
        if (auto hash = line.find('#'); hash != std::string::npos && line.find('"') > hash) line.resize(hash);
        auto w = words(line);
        if (w.empty()) continue;
        Entry e;
        e.name = w[0];
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number_) + ": " + why;
            return std::nullopt;
        };
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::string& fact = w[i];
            auto eq = fact.find('=');
            // Without "=" the key is the whole word and the value is empty.
            std::string key = fact.substr(0, eq), value = eq == std::string::npos ? "" : fact.substr(eq + 1);
            double v = 0;
            if (key == "notfound" && eq == std::string::npos) {
                e.notFound = true;
            } else if (key == "error") {
                e.error = value.empty() ? std::string("video error") : value;
            } else if (key == "duration" && number(value, v)) {
                e.duration = v;
            } else if (key == "at" && number(value, v)) {
                e.errorAt = v;
            } else if (key == "bytes" && number(value, v)) {
                e.bytes = static_cast<long long>(v);
            } else if (key == "size") {
                int wpx = 0, hpx = 0;
                char x = 0;
                std::istringstream s(value);
                if (!(s >> wpx >> x >> hpx) || x != 'x' || wpx < 0 || hpx < 0) return fail("bad size \"" + value + "\"");
                e.width = wpx;
                e.height = hpx;
            } else {
                // A known key with an unreadable number, such as duration=4s, ends up here too.
                return fail("unknown fact \"" + fact + "\"");
            }
        }
        manifest.entries.push_back(std::move(e));
    }
    return manifest;
}

std::optional<VideoManifest> VideoManifest::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream s;
    s << in.rdbuf();
    auto m = parse(s.str(), error);
    if (!m) error = path + ": " + error;
    return m;
}

}  // namespace rt
