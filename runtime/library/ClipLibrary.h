#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/library/ClipBuilder.h"
#include "runtime/library/ClipTemplate.h"
#include "runtime/library/LibraryError.h"

namespace rt {

// The library of clips drawn as SVG files, one per library name (files/library/AssetWatch.svg is
// "AssetWatch"; files/library/README.md has the conventions). A file is read and parsed on first use and
// kept; every create() builds a fresh clip from it.
class Fonts;

class ClipLibrary {
public:
    // The library folder packaged with the app.
    static std::string defaultFolder();

    // Text fields are laid out with `fonts`; without fonts (drawing-only tests) a named field is an empty
    // container of its name and unnamed labels are left out.
    explicit ClipLibrary(const Fonts* fonts, std::string folder = defaultFolder());

    // Whether the library has a file for this name (the file is not read).
    bool has(const std::string& name) const;
    // A new instance of the clip; throws LibraryError, naming the file and line, when the file is missing,
    // malformed or uses SVG outside the supported subset.
    ClipPtr create(const std::string& name);

    // The parsed form of a library file (read on first use). The last few files used stay parsed; the reference
    // holds until the next create().
    const svg::ClipTemplate& clipTemplate(const std::string& name);
    const std::string& folder() const { return folder_; }

private:
    std::string pathOf(const std::string& name) const;
    DisplayObjectPtr build(const svg::NodeTemplate& node, const std::string& file);
    void fillTimeline(Clip& clip, const svg::ClipTemplate& t, const std::string& file);

    std::string folder_;
    TextBuilder text_;
    struct Parsed {
        std::shared_ptr<const svg::ClipTemplate> clip;
        unsigned long lastUse = 0;
    };
    // Parsed files take several times their text's size and the instances built from them hold the same again:
    // only the most recently used stay.
    void forgetOldTemplates();
    std::map<std::string, Parsed> cache_;
    unsigned long uses_ = 0;
    std::vector<std::string> building_;  // library names being built, to catch symbols that contain themselves
};

}  // namespace rt
