// Every language of the app in the field its script goes into, drawn to a picture that people look at
// (build/screenshots/text_languages.png).
#include "runtime/text/Fonts.h"
#include "runtime/text/TextField.h"
#include "support/SharedFonts.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

struct Sample {
    const char* lang;
    const char* text;
};

const Sample kSamples[] = {
    {"en", "What time is it? Half past seven."},
    {"de", "Wie spät ist es? Halb acht. Größe, Übung"},
    {"fr", "Quelle heure est-il ? Sept heures et demie."},
    {"it", "Che ore sono? Sono le sette e mezza."},
    {"nl", "Hoe laat is het? Half acht. Één, twee"},
    {"es", "¿Qué hora es? Son las siete y media. Año"},
    {"ru", "Который час? Половина восьмого. Pусский"},
    {"ar", "كم الساعة؟ السابعة والنصف. العربية"},
    {"zh", "现在几点？七点半。中文"},
    {"ja", "いま何時ですか？七時半です。日本語"},
};

bool usesUnicodeField(const std::string& lang) {
    return lang == "zh" || lang == "ar" || lang == "ru" || lang == "ja";
}

TEST(TextLanguages, AllTenLanguagesDrawWithRealGlyphs) {
    const rt::Fonts& fonts = testsupport::sharedFonts();
    const int width = 900, rowHeight = 52;
    const int height = rowHeight * static_cast<int>(std::size(kSamples)) + 10 + 80;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0x65 / 255.0, 0xBD / 255.0, 0xDA / 255.0);
    cairo_paint(cr);

    double y = 10;
    for (const Sample& s : kSamples) {
        const bool unicode = usesUnicodeField(s.lang);
        rt::TextField field(fonts, unicode ? rt::TextField::Kind::Unicode : rt::TextField::Kind::Plain);
        rt::TextFormat format = field.format();
        format.size = 30;
        format.color = 0x504697;
        format.lang = s.lang;
        const bool arabic = std::string(s.lang) == "ar";
        field.setFormat(format);
        field.setDirection(arabic ? rt::TextDirection::RightToLeft : rt::TextDirection::LeftToRight);
        // Arabic sizes itself from the right edge, as the app's callers ask for it.
        field.setWidth(width - 40);
        field.setX(20);
        field.setAutoSize(arabic ? rt::AutoSize::Right : rt::AutoSize::Left);
        field.setText(s.text);
        EXPECT_EQ(field.layout().unknownGlyphs(), 0) << s.lang;
        EXPECT_EQ(field.numLines(), 1) << s.lang;
        if (arabic) EXPECT_NEAR(field.x() + field.width(), width - 20, 0.001);

        cairo_save(cr);
        cairo_translate(cr, field.x(), y);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_rectangle(cr, 0, 0, field.width(), field.height());
        cairo_fill(cr);
        field.draw(cr);
        cairo_restore(cr);
        y += rowHeight;
    }

    // The display face and a wrapped HTML paragraph, as the imprint shows it.
    rt::TextField numerals(fonts);
    rt::TextFormat big;
    big.font = "Mathlete Bulky";
    big.size = 56;
    big.color = 0xF5A623;
    numerals.setFormat(big);
    numerals.setAutoSize(rt::AutoSize::Left);
    numerals.setText("12 3 6 9");
    cairo_save(cr);
    cairo_translate(cr, 20, y);
    numerals.draw(cr);
    cairo_restore(cr);

    rt::TextField imprint(fonts);
    rt::TextFormat small;
    small.size = 16;
    imprint.setFormat(small);
    imprint.setWordWrap(true);
    imprint.setMultiline(true);
    imprint.setWidth(560);
    imprint.setAutoSize(rt::AutoSize::Left);
    imprint.setHtmlText("<p><b>Imprint</b> &amp; <i>contact</i>: <font color=\"#C0392B\">Zibo</font> and "
                        "<font face=\"Mathlete Bulky\" size=\"+4\">Zabo</font></p><p><a href=\"x\">a link</a> "
                        "that wraps onto a second line of this box.</p>");
    cairo_save(cr);
    cairo_translate(cr, 320, y);
    imprint.draw(cr);
    cairo_restore(cr);

    cairo_surface_flush(surface);
    // Every row drew ink of the text colour, not only its white box.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (size_t row = 0; row < std::size(kSamples); ++row) {
        int dark = 0;
        for (int py = 10 + static_cast<int>(row) * rowHeight; py < 10 + (static_cast<int>(row) + 1) * rowHeight; ++py)
            for (int px = 0; px < width; ++px) {
                const uint32_t p = reinterpret_cast<const uint32_t*>(data + py * stride)[px];
                if (((p >> 16) & 0xFF) < 0x90 && (p & 0xFF) > 0x70) ++dark;
            }
        EXPECT_GT(dark, 200) << kSamples[row].lang;
    }

    std::filesystem::create_directories(std::string(ZZ_BUILD_DIR) + "/screenshots");
    const std::string path = std::string(ZZ_BUILD_DIR) + "/screenshots/text_languages.png";
    EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
