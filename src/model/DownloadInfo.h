#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zz::downloadinfo {

// One `archive` element of the download description.
struct Archive {
    std::string language;  // the attribute `language`, as written
    std::string fileName;  // the text, trimmed; empty when it is no plain file name
    int megabytes = 0;     // the size in whole megabytes (LanguageSettings::UNKNOWN_SIZE when unknown)
    std::string refusedName;  // a name that was no plain file name, for the log
};

struct Description {
    double version = 0;  // a finite number
    std::vector<Archive> videos;  // in document order
    std::vector<Archive> speech;
};

// Reads the bytes of downloadinfo_v3.xml. False, with the reason in `why`, when they are no usable
// description: not well-formed, no version, or a version that is no finite number.
bool parse(std::string_view text, Description& out, std::string& why);

}  // namespace zz::downloadinfo
