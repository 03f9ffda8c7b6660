#include "model/DownloadInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "Rounding.h"
#include "model/modelComponents/LanguageSettings.h"
#include "runtime/io/Xml.h"

namespace zz::downloadinfo {

namespace {

std::string trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

// The number a whole text spells (surrounding blanks allowed); NaN when it spells none.
double numberOfText(const std::string& text) {
    std::string t = trim(text);
    if (t.empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || *end != '\0') return std::nan("");
    return v;
}

// Kilobytes of 1024 bytes to whole megabytes: divided by 1024, rounded to two decimals, then cut.
int megabytesOfKilobytes(double kb) { return cutToInt(roundHalfUp(kb / 1024.0 * 100.0) / 100.0); }

// An archive's size attribute in whole megabytes; a small archive is never shown as 0 MB, and a size
// that is missing, no number or negative is unknown.
int archiveMegabytes(const std::string& sizeText) {
    const std::string t = trim(sizeText);
    char* end = nullptr;
    const double kb = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || !std::isfinite(kb) || kb < 0) return LanguageSettings::UNKNOWN_SIZE;
    if (kb == 0) return 0;
    return std::max(1, megabytesOfKilobytes(kb));
}

// Archive names come from the server and become part of a URL: only plain file names are taken.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() > 255) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

std::vector<Archive> archivesOf(const rt::xml::Node& list) {
    std::vector<Archive> out;
    for (const auto& element : list.children("archive")) {
        Archive a;
        a.language = element.attribute("language");
        std::string name = trim(element.text());
        if (isPlainFileName(name)) {
            a.fileName = name;
            a.megabytes = archiveMegabytes(element.attribute("size"));
        } else {
            a.refusedName = name;
        }
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace

bool parse(std::string_view text, Description& out, std::string& why) {
    auto doc = rt::xml::Document::parse(text);
    if (!doc.ok()) {
        why = "the description is not well-formed: " + doc.error();
        return false;
    }
    rt::xml::Node root = doc.root();
    rt::xml::Node version = root.child("version");
    // A description without a version would count as a version change and cost every asset folder.
    if (!version || trim(version.text()).empty()) {
        why = "the description holds no version";
        return false;
    }
    // A version that is no finite number would never be recorded, so every start would count a
    // version change and fetch everything again.
    double number = numberOfText(version.text());
    if (!std::isfinite(number)) {
        why = "the description's version \"" + trim(version.text()).substr(0, 40) + "\" is no number";
        return false;
    }
    out.version = number;
    out.videos = archivesOf(root.child("videos"));
    out.speech = archivesOf(root.child("speech"));
    return true;
}

}  // namespace zz::downloadinfo
