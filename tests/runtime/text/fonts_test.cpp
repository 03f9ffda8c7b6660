/*
 * Checks a font table from its XML to the pixels drawn with it. Small tables written to a scratch
 * folder or passed as strings show which error text comes back, while the shared fonts serve for
 * name lookup, script fallback and drawing. familyUsed asks Pango which face it really chose, so a
 * wrong fallback shows up by name. The last tests build fresh instances or release file pages,
 * then compare sizes, pixels and resident memory.
 */
#include "runtime/io/MappedPages.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/TextLayout.h"
#include "support/SharedFonts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using testsupport::sharedFonts;

// One folder per test process: suites running side by side never rewrite a file another one reads.
const testsupport::TempFolder& scratch() {
    static testsupport::TempFolder folder;
    return folder;
}

std::string tablePath(const std::string& name) { return (scratch() / ("zz_fonts_" + name + ".xml")).string(); }

// The unnamed stream is destroyed at the end of its statement, so the file is flushed and closed
// before the path is handed out.
std::string writeTable(const std::string& name, const std::string& xml) {
    std::string path = tablePath(name);
    std::ofstream(path) << xml;
    return path;
}

// Only a FontError is turned into text; any other exception passes through and fails the test. The
// fallback text holds none of the phrases looked for, so a table that loads by mistake fails too.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::FontError& e) {
        return e.what();
    }
    return "(no error)";
}

const char* kLato = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";

TEST(FontTable, BrokenTablesAreRefusedWithTheReason) {
    struct Case {
        std::string xml;
        std::string expected;
    };
    const std::string file = std::string("<file>") + kLato + "</file>";
    const Case cases[] = {
        {"<fonts>\n<font name=\"A\" family=\"Lato\">\n<file>x</font>", "line 3"},
        {"<other/>", "no <fonts> root"},
        {"<fonts/>", "no <font> entries"},
        {"<fonts><font family=\"Lato\">" + file + "</font></fonts>", "without a name"},
        {"<fonts><font name=\"A\">" + file + "</font></fonts>", "\"A\" has no family"},
        {"<fonts><font name=\"A\" family=\"Lato\"/></fonts>", "\"A\" lists no file"},
        {"<fonts><font name=\"A\" family=\"Lato\">" + file + "</font><font name=\"a\" family=\"Lato\">" + file +
             "</font></fonts>",
         "\"a\" is listed twice"},
        {"<fonts default=\"B\"><font name=\"A\" family=\"Lato\">" + file + "</font></fonts>",
         "default \"B\" names no font"},
    };
    for (const Case& c : cases) {
        std::string message = errorOf([&] { rt::FontTable::parse(c.xml, "t.xml"); });
        EXPECT_NE(message.find("t.xml"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.xml << "\n -> " << message;
    }
    EXPECT_NE(errorOf([] { rt::Fonts("/nonexistent/fonts.xml"); }).find("cannot be read"), std::string::npos);
}

TEST(Fonts, MissingFilesAndFamiliesAreNamed) {
    std::string missing = writeTable("missing", R"(<fonts><font name="Display" family="Lato">
        <file package="fonts-example">/usr/share/fonts/none/Missing.ttf</file></font></fonts>)");
    std::string message = errorOf([&] { rt::Fonts fonts(missing); });
    EXPECT_NE(message.find("/usr/share/fonts/none/Missing.ttf"), std::string::npos) << message;
    EXPECT_NE(message.find("fonts-example"), std::string::npos) << message;

    // The file named here is the one the other tables use, so only the family can be at fault, and
    // the message must quote it.
    std::string wrongFamily = writeTable("family", std::string(R"(<fonts><font name="Display" family="Not Lato">
        <file>)") + kLato + "</file></font></fonts>");
    message = errorOf([&] { rt::Fonts fonts(wrongFamily); });
    EXPECT_NE(message.find("\"Not Lato\""), std::string::npos) << message;

    // A relative file is found beside the table.
    std::filesystem::path dir = scratch() / "relative";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(kLato, dir / "Face.ttf", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "fonts.xml") << R"(<fonts><font name="Face" family="Lato"><file>Face.ttf</file></font></fonts>)";
    rt::Fonts relative((dir / "fonts.xml").string());
    EXPECT_TRUE(relative.has("Face"));
}

TEST(Fonts, LibraryNamesResolveToFamilyLists) {
    const rt::Fonts& fonts = sharedFonts();
    EXPECT_EQ(fonts.families("Signika_Regular"), "Lato");
    EXPECT_EQ(fonts.families("signika regular"), "Lato");
    EXPECT_EQ(fonts.families("Arial Unicode MS"), fonts.families(rt::Fonts::kUnicodeFace));
    EXPECT_EQ(fonts.families("No Such Face"), "Lato");  // the table's default
    // families() answers with the default for an unlisted name, so has() is the way to tell the
    // two apart.
    EXPECT_FALSE(fonts.has("No Such Face"));
    // A language reorders this list without dropping a family: "ja" puts the JP face before the SC
    // one, "ar" moves Arabic to second place, and Noto Sans stays first. "zh-CN" changes nothing
    // because SC already leads the CJK faces.
    EXPECT_EQ(fonts.families(rt::Fonts::kUnicodeFace), "Noto Sans,Noto Sans CJK SC,Noto Sans CJK JP,Noto Sans Arabic");
    EXPECT_EQ(fonts.families(rt::Fonts::kUnicodeFace, "ja"), "Noto Sans,Noto Sans CJK JP,Noto Sans CJK SC,Noto Sans Arabic");
    EXPECT_EQ(fonts.families(rt::Fonts::kUnicodeFace, "zh-CN"), fonts.families(rt::Fonts::kUnicodeFace));
    EXPECT_EQ(fonts.families(rt::Fonts::kUnicodeFace, "ar"), "Noto Sans,Noto Sans Arabic,Noto Sans CJK SC,Noto Sans CJK JP");
}

// The family of the font Pango picks for the first character of a text.
std::string familyUsed(const rt::Fonts& fonts, const char* face, const char* lang, const char* text, bool bold) {
    PangoContext* context = fonts.createContext();
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = fonts.describe(face, 24, bold, false, lang);
    // The layout keeps its own copy of the description, so ours can be freed at once.
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (*lang) {
        PangoAttrList* attrs = pango_attr_list_new();
        // The list takes over the attribute, which must not be freed here; the layout holds its
        // own reference to the list.
        pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(lang)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, text, -1);
    // An empty line has no runs, hence the null check. The line and its runs belong to the layout,
    // so they are read before it is released.
    PangoLayoutRun* run = pango_layout_get_line_readonly(layout, 0)->runs
                              ? static_cast<PangoLayoutRun*>(pango_layout_get_line_readonly(layout, 0)->runs->data)
                              : nullptr;
    std::string family = "(none)";
    if (run) {
        PangoFontDescription* used = pango_font_describe(run->item->analysis.font);
        // The family name is owned by the description, so it is copied into the string before the
        // description is freed.
        family = pango_font_description_get_family(used);
        if (pango_font_description_get_weight(used) >= PANGO_WEIGHT_BOLD) family += " bold";
        pango_font_description_free(used);
    }
    g_object_unref(layout);
    g_object_unref(context);
    return family;
}

TEST(Fonts, EachFaceAndScriptComesFromTheTablesFiles) {
    struct Case {
        const char* face;
        const char* lang;
        const char* text;
        bool bold;
        const char* family;
    };
    // The face asked for and the weight found are separate: "Mathlete Bulky" gives a bold face
    // though bold is false. The two Han samples carry a language, which decides between the SC and
    // JP faces.
    const Case cases[] = {
        {"Signika_Regular", "", "Hallo", false, "Lato"},
        {"Signika_Regular", "", "Hallo", true, "Lato bold"},
        {"Mathlete Bulky", "", "12", false, "Comfortaa bold"},
        {"Arial", "", "Abc", false, "Liberation Sans"},
        {"ArialUnicodeMS", "", "Привет", false, "Noto Sans"},
        {"ArialUnicodeMS", "zh", "时钟", false, "Noto Sans CJK SC"},
        {"ArialUnicodeMS", "ja", "時計", false, "Noto Sans CJK JP"},
        {"ArialUnicodeMS", "", "ساعة", false, "Noto Sans Arabic"},
        {"ArialUnicodeMS", "", "ساعة", true, "Noto Sans Arabic bold"},
        {"DejaVu Sans", "", "Hallo", false, "Lato"},  // installed on the machine, yet not ours
    };
    for (const Case& c : cases)
        EXPECT_EQ(familyUsed(sharedFonts(), c.face, c.lang, c.text, c.bold), c.family) << c.face << " " << c.text;
}

TEST(Fonts, MeasurementIsTheSameWithTwoFreshInstances) {
    const char* samples[] = {"Wie spät ist es?", "Quelle heure est-il ?", "Который час?", "现在几点？", "今何時ですか？",
                             "كم الساعة؟"};
    std::vector<double> first;
    for (int round = 0; round < 2; ++round) {
        rt::Fonts fonts;
        rt::TextLayout layout(fonts);
        rt::TextFormat format;
        format.font = std::string(rt::Fonts::kUnicodeFace);
        format.size = 30;
        layout.setFormat(format);
        std::vector<double> sizes;
        for (const char* s : samples) {
            layout.setText(s);
            sizes.push_back(layout.textWidth());
            sizes.push_back(layout.textHeight());
        }
        // The first round sets the sizes and the second must match them exactly, with no
        // tolerance, so nothing may depend on what an earlier instance left behind.
        if (round == 0) first = sizes;
        else EXPECT_EQ(sizes, first);
    }
    // Metrics are unhinted and scale with the size.
    rt::TextLayout layout(sharedFonts());
    rt::TextFormat format;
    format.size = 20;
    layout.setFormat(format);
    layout.setText("Zibo und Zabo");
    double at20 = layout.textWidth();
    format.size = 40;
    layout.setFormat(format);
    // The text is set once and only the format changes, so this also shows that a new size causes
    // a new measurement.
    EXPECT_NEAR(layout.textWidth(), 2 * at20, 0.01);
}

TEST(Fonts, FilePagesGoBackAndTheSameTextDrawsTheSameAfter) {
    const rt::Fonts& fonts = sharedFonts();
    std::string cjk;
    for (const auto& face : fonts.table().faces)
        for (const auto& file : face.files)
            if (file.path.find("CJK-Regular") != std::string::npos) cjk = file.path;
    ASSERT_FALSE(cjk.empty());
    // Each call lays the text out anew and returns a copy of the whole surface, 80 rows of one
    // stride each, as the data goes away with the surface.
    auto draw = [&] {
        rt::TextLayout layout(fonts);
        rt::TextFormat format;
        format.size = 40;
        layout.setFormat(format);
        layout.setText("中文 日本語 한국어 Zibo");
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 80);
        cairo_t* cr = cairo_create(s);
        layout.draw(cr, 0, 0, 0, 0, 0, 1);
        cairo_destroy(cr);
        // Cairo may hold back drawing, so it has to be flushed before the bytes are read directly.
        cairo_surface_flush(s);
        const auto* data = cairo_image_surface_get_data(s);
        std::string pixels(reinterpret_cast<const char*>(data), size_t(cairo_image_surface_get_stride(s)) * 80);
        cairo_surface_destroy(s);
        return pixels;
    };
    const std::string before = draw();
    // A new image surface starts out all zero; without this check two blank pictures would pass as
    // equal.
    ASSERT_NE(before, std::string(before.size(), '\0'));
    EXPECT_GT(rt::io::residentMappedBytes(cjk), 500'000);
    fonts.releaseFilePages();
    // Drawing brought over 500,000 bytes of the file into memory, and the release must leave under
    // 100,000. The next draw needs those pages again and has to give identical pixels.
    EXPECT_LT(rt::io::residentMappedBytes(cjk), 100'000);
    EXPECT_EQ(draw(), before);
}

// The second number in statm is resident memory in pages; with pages of 4096 bytes, each counts as
// 4 KB.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(Fonts, AFreshInstanceGivesItsFontsBack) {
    // Each instance registers some hundreds of kilobytes of font descriptions (CJK most of all).
    auto cycle = [] {
        rt::Fonts fonts;
        rt::TextLayout layout(fonts);
        layout.setText("Zibo 中文 日本語 العربية");
        (void)layout.textWidth();
    };
    // One cycle runs before the baseline so that memory taken once per process is not counted as
    // growth.
    cycle();
    const long before = residentKb();
    for (int i = 0; i < 6; ++i) cycle();
    // Six cycles share the 2500 KB, about 416 KB each; keeping 500 KB per instance would add 3000
    // KB and fail.
    EXPECT_LT(residentKb() - before, 2500);
}

}  // namespace
