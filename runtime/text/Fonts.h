#pragma once
#include "runtime/text/FontTable.h"

#include <string>
#include <string_view>

typedef struct _FcConfig FcConfig;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace rt {

// The app's fonts, found by library name. The files of the font table are registered with a fontconfig
// configuration of our own that holds nothing else, behind a Pango font map of our own, so text measures
// and looks the same in tests and in the app whatever else the machine has installed.
class Fonts {
public:
    static constexpr std::string_view kLatinFace = "Signika_Regular";
    static constexpr std::string_view kDisplayFace = "Mathlete Bulky";
    static constexpr std::string_view kUnicodeFace = "ArialUnicodeMS";  // the face of tf_sans fields

    // Loads the table and registers every file it names. Throws FontError when the table is broken, a file
    // is missing (naming the Debian package to install) or the files lack a family the table names.
    explicit Fonts(const std::string& tablePath = defaultTablePath());
    explicit Fonts(FontTable table);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // files/fonts.xml below the working directory when present, else below the source tree.
    static std::string defaultTablePath();

    const FontTable& table() const { return table_; }
    bool has(std::string_view libraryName) const { return table_.find(libraryName) != nullptr; }
    // The library name a field really gets: the name itself when known, else the table's default face.
    const FontTable::Face& face(std::string_view libraryName) const;

    // Pango family list for a library name: its family, then its fallbacks, those for `lang` ("ja", "zh-CN")
    // first. An unknown name gives the default face's list.
    std::string families(std::string_view libraryName, std::string_view lang = {}) const;

    // A description of the face at a size in pixels; the caller frees it with pango_font_description_free.
    PangoFontDescription* describe(std::string_view libraryName, double sizePx, bool bold, bool italic,
                                   std::string_view lang = {}) const;

    // A fresh Pango context on the private font map, with the fixed resolution (1 pt = 1 px), unhinted metrics
    // and a fixed default language. The caller owns the reference (g_object_unref).
    PangoContext* createContext() const;

    // Hands back the resident pages of the table's font files. FreeType and HarfBuzz keep the files of
    // every face ever used mapped, and the pages read stay resident: the CJK faces, laid out for the language
    // names of the settings, hold about 11 MB. Text drawn later reads again only what it needs.
    void releaseFilePages() const;
    PangoFontMap* fontMap() const { return fontMap_; }

private:
    void registerFiles();

    FontTable table_;
    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
};

}  // namespace rt
