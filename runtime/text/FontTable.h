#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A font table, a missing font file or a family the files do not provide.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parsed font table (files/fonts.xml): library font names mapped to families and the files that hold them.
struct FontTable {
    struct Fallback {
        std::string family;
        std::string lang;  // empty: any language
    };
    struct File {
        std::string path;     // absolute, or resolved against the table's folder
        std::string package;  // the Debian package that installs it, for the error message
    };
    struct Face {
        std::string name;     // library name, e.g. "Signika_Regular"
        std::string family;   // the family in the font files, e.g. "Lato"
        bool boldOnly = false;  // weight="bold": the face has no lighter weight
        std::vector<Fallback> fallbacks;
        std::vector<File> files;
    };

    std::string defaultFace;
    std::vector<Face> faces;

    // Throws FontError naming the table and what is wrong (unreadable XML, a face without name, family or
    // file, a duplicate name, a default that names no face).
    static FontTable parse(std::string_view xml, const std::string& tablePath);
    static FontTable load(const std::string& tablePath);

    // Library names match ignoring case, spaces, '_' and '-': "Arial Unicode MS" finds "ArialUnicodeMS".
    static std::string key(std::string_view libraryName);
    const Face* find(std::string_view libraryName) const;
};

}  // namespace rt
