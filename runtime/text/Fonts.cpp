/*
 * Builds a fontconfig configuration that holds only the table's own files, and a Pango font map
 * that draws from it. The constructor registers and checks the files first, so a missing file or
 * family throws there and not later while text is laid out. After that, library names are turned
 * into Pango family lists and descriptions, and createContext gives contexts bound to the same
 * font map. The configuration and the font map belong to the object and are let go of in its
 * destructor.
 */
#include "runtime/text/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <filesystem>

#include "runtime/device/Installation.h"
#include "runtime/io/MappedPages.h"

namespace rt {

namespace {

// Synthetic italic and bold for faces that lack them (the usual fontconfig rules, which our empty
// configuration would otherwise not have).
constexpr const char* kSyntheticRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="slant" compare="eq"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name>
        <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>
      </times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more"><const>medium</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

// Lists the fonts instead of asking for a match: a match settles for the closest font, which would
// hide a missing family, while a list comes back empty.
bool familyInstalled(FcConfig* config, const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(config, pattern, objects);
    bool any = found && found->nfont > 0;
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return any;
}

bool langMatches(std::string_view wanted, std::string_view fallbackLang) {
    // "zh-CN" and "zh_TW" are Chinese for a fallback marked "zh".
    if (fallbackLang.empty() || wanted.size() < fallbackLang.size()) return false;
    if (wanted.substr(0, fallbackLang.size()) != fallbackLang) return false;
    // The prefix must end at a subtag border: "zh" takes "zh" and "zh-CN" but not "zhx". The
    // comparison is case-sensitive.
    return wanted.size() == fallbackLang.size() || wanted[fallbackLang.size()] == '-' ||
           wanted[fallbackLang.size()] == '_';
}

}  // namespace

std::string Fonts::defaultTablePath() {
    const std::filesystem::path local = "files/fonts.xml";
    // A table below the working directory wins over the installed one.
    if (std::filesystem::exists(local)) return local.string();
    return installation().file("files/fonts.xml");
}

Fonts::Fonts(const std::string& tablePath) : Fonts(FontTable::load(tablePath)) {}

Fonts::Fonts(FontTable table) : table_(std::move(table)) {
    config_ = FcConfigCreate();
    try {
        registerFiles();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the configuration
        // has to be freed here. The font map does not exist yet at this point.
        FcConfigDestroy(config_);
        throw;
    }
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
    // At 72 dots per inch one point is one pixel, so sizes in points and in pixels agree.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 72.0);
}

Fonts::~Fonts() {
    if (fontMap_) {
        // The font map does not give its configuration back when finalized; without this every Fonts
        // would leave its registered fonts behind.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), nullptr);
        g_object_unref(fontMap_);
    }
    if (config_) FcConfigDestroy(config_);
}

// Works in two rounds: all files are added before any family is looked up, because a face's
// fallback family may come from a file listed under a later face.
void Fonts::registerFiles() {
    FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8*>(kSyntheticRules), FcTrue);
    std::vector<std::string> added;
    for (const FontTable::Face& face : table_.faces) {
        for (const FontTable::File& file : face.files) {
            // Faces may share a file; it is added once, going by the exact resolved path.
            if (std::find(added.begin(), added.end(), file.path) != added.end()) continue;
            std::error_code ec;
            // With the error code this overload does not throw, so a path that cannot be examined
            // is also reported as a missing file.
            if (!std::filesystem::is_regular_file(file.path, ec)) {
                std::string hint = file.package.empty() ? "" : " (install the Debian package " + file.package + ")";
                throw FontError("font \"" + face.name + "\": file " + file.path + " is missing" + hint);
            }
            if (!FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(file.path.c_str())))
                throw FontError("font \"" + face.name + "\": file " + file.path + " is not a readable font");
            added.push_back(file.path);
        }
    }
    for (const FontTable::Face& face : table_.faces) {
        if (!familyInstalled(config_, face.family))
            throw FontError("font \"" + face.name + "\": no file provides the family \"" + face.family + "\"");
        for (const FontTable::Fallback& fb : face.fallbacks)
            if (!familyInstalled(config_, fb.family))
                throw FontError("font \"" + face.name + "\": no file provides the fallback family \"" +
                                fb.family + "\"");
    }
}

const FontTable::Face& Fonts::face(std::string_view libraryName) const {
    if (const FontTable::Face* f = table_.find(libraryName)) return *f;
    // An unknown name gets the default face. The dereference relies on the default naming a face,
    // which FontTable::parse ensures; a table built by hand must keep to that too.
    return *table_.find(table_.defaultFace);
}

std::string Fonts::families(std::string_view libraryName, std::string_view lang) const {
    const FontTable::Face& f = face(libraryName);
    std::string list = f.family;
    // The first pass adds the fallbacks that match the language, the second the remaining ones,
    // each pass in table order. With fallbacks A (zh), B (any) and C (ja), "ja-JP" gives the
    // face's family, then C, A, B. None is dropped, so characters missing from the earlier
    // families can still be found.
    for (int pass = 0; pass < 2; ++pass)
        for (const FontTable::Fallback& fb : f.fallbacks)
            if (langMatches(lang, fb.lang) == (pass == 0)) list += "," + fb.family;
    return list;
}

// The caller owns the description and frees it with pango_font_description_free.
PangoFontDescription* Fonts::describe(std::string_view libraryName, double sizePx, bool bold, bool italic,
                                      std::string_view lang) const {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, families(libraryName, lang).c_str());
    // An absolute size is in Pango units and is not scaled by the resolution: 12.5 pixels become
    // 12.5 * 1024 = 12800.
    pango_font_description_set_absolute_size(desc, sizePx * PANGO_SCALE);
    // Weight and style apply to the whole family list, so fallbacks are asked for bold as well.
    // Where a family has no bold or italic font, the synthetic rules loaded in registerFiles make
    // one.
    pango_font_description_set_weight(desc,
                                      bold || face(libraryName).boldOnly ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return desc;
}

void Fonts::releaseFilePages() const {
    std::vector<std::filesystem::path> files;
    for (const FontTable::Face& face : table_.faces)
        for (const FontTable::File& file : face.files) files.push_back(file.path);
    io::releaseMappedPages(files);
}

// The caller owns the context and releases it with g_object_unref.
PangoContext* Fonts::createContext() const {
    PangoContext* context = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Hinted metrics would round advances to whole pixels. Together with the unrounded glyph
    // positions set below, this keeps text widths in proportion to the font size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    // Pango keeps its own copy of the options, so these can go.
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 72.0);
    pango_context_set_round_glyph_positions(context, FALSE);
    // A fixed language replaces the one Pango takes from the locale, so that the choice of fonts
    // does not depend on the user's settings.
    pango_context_set_language(context, pango_language_from_string("en"));
    return context;
}

}  // namespace rt
