// Every language of the app in the field its script goes into, drawn on a stage to a picture that people
// look at (build/screenshots/text_languages.png).
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/TextField.h"
#include "support/SharedFonts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Sample {
    // Used twice: it decides which kind of field the sample goes into and is handed to the layout
    // as the format's language.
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

constexpr int kWidth = 900, kRowHeight = 52, kTop = 10;

// These four go into a Unicode field; the other six samples use the plain kind.
bool usesUnicodeField(const std::string& lang) { return lang == "zh" || lang == "ar" || lang == "ru" || lang == "ja"; }

// The stage gets the field as its newest child, and the caller keeps a pointer to go on setting it
// up.
rt::TextFieldPtr addField(rt::Stage& stage, rt::TextField::Kind kind, double x, double y) {
    auto field = std::make_shared<rt::TextField>(testsupport::sharedFonts(), kind);
    field->setPosition(x, y);
    stage.addChild(field);
    return field;
}

TEST(TextLanguages, AllTenLanguagesDrawWithRealGlyphs) {
    // Ten rows of 52 px plus the top margin end at y 530; the extra 80 px hold the numerals and
    // the imprint, giving 610.
    const int height = kRowHeight * static_cast<int>(std::size(kSamples)) + kTop + 80;
    rt::Stage stage(kWidth, height);
    stage.setColor(0x65BDDA);
    // Added before any field so that it is drawn beneath them all. Its rectangles can only be
    // filled in later, once each field has fitted itself to its text.
    auto boxes = std::make_shared<rt::Shape>();
    stage.addChild(boxes);

    double y = kTop;
    for (const Sample& s : kSamples) {
        const bool arabic = std::string(s.lang) == "ar";
        auto field = addField(stage, usesUnicodeField(s.lang) ? rt::TextField::Kind::Unicode : rt::TextField::Kind::Plain,
                              20, y);
        // Starts from the field's own format so that the face chosen by its kind is kept; only
        // size, colour and language are replaced.
        rt::TextFormat format = field->format();
        format.size = 30;
        format.color = 0x504697;
        format.lang = s.lang;
        field->setFormat(format);
        field->setDirection(arabic ? rt::TextDirection::RightToLeft : rt::TextDirection::LeftToRight);
        // Arabic sizes itself from the right edge, as the app's callers ask for it.
        field->setWidth(kWidth - 40);
        // The width must already be set, because Right keeps the edge the box has now: 20 + 860 =
        // 880, which is the kWidth - 20 checked below.
        field->setAutoSize(arabic ? rt::AutoSize::Right : rt::AutoSize::Left);
        field->setText(s.text);
        // Zero means that every character found a glyph in some font, so no placeholder boxes were
        // laid out.
        EXPECT_EQ(field->layout().unknownGlyphs(), 0) << s.lang;
        EXPECT_EQ(field->numLines(), 1) << s.lang;
        if (arabic) EXPECT_NEAR(field->x() + field->width(), kWidth - 20, 0.001);
        boxes->graphics().beginFill(0xFFFFFF, 0.85);
        // Drawn from the box after auto-sizing, so the picture shows how closely each field fits
        // its text.
        boxes->graphics().drawRect(field->x(), field->y(), field->width(), field->height());
        boxes->graphics().endFill();
        y += kRowHeight;
    }

    // The display face, and a wrapped HTML paragraph as the imprint shows it, half faded.
    auto numerals = addField(stage, rt::TextField::Kind::Plain, 20, y);
    // Built from scratch rather than from the field's format, so everything not set here has its
    // default value.
    rt::TextFormat big;
    big.font = "Mathlete Bulky";
    big.size = 56;
    big.color = 0xF5A623;
    numerals->setFormat(big);
    numerals->setAutoSize(rt::AutoSize::Left);
    numerals->setText("12 3 6 9");

    auto imprint = addField(stage, rt::TextField::Kind::Plain, 320, y);
    rt::TextFormat small;
    small.size = 16;
    imprint->setFormat(small);
    imprint->setWordWrap(true);
    imprint->setMultiline(true);
    // Starting at x 320, the box ends at 880, in line with the right edge of the rows above. The
    // width is also where the paragraphs wrap.
    imprint->setWidth(560);
    imprint->setAutoSize(rt::AutoSize::Left);
    imprint->setHtmlText("<p><b>Imprint</b> &amp; <i>contact</i>: <font color=\"#C0392B\">Zibo</font> and "
                         "<font face=\"Mathlete Bulky\" size=\"+4\">Zabo</font></p><p><a href=\"x\">a link</a> "
                         "that wraps onto a second line of this box, which is a little longer than the first one.</p>");
    imprint->setAlpha(0.5);
    // Two paragraphs give at least two lines, and the second one is too long for the box, so it
    // adds another.
    EXPECT_GE(imprint->numLines(), 3);

    rt::Renderer renderer(stage);
    renderer.render();
    // Every row drew ink of the text colour, not only its white box.
    for (size_t row = 0; row < std::size(kSamples); ++row) {
        int ink = 0;
        // Repeats the positions of the drawing loop: row 3, for example, starts at 10 + 3 * 52 =
        // 166.
        const int top = kTop + static_cast<int>(row) * kRowHeight;
        for (int py = top; py < top + kRowHeight; ++py)
            for (int px = 0; px < kWidth; ++px) {
                const uint32_t p = renderer.pixel(px, py);
                if (((p >> 16) & 0xFF) < 0x90 && (p & 0xFF) > 0x70) ++ink;
            }
        EXPECT_GT(ink, 200) << kSamples[row].lang;
    }
    // Creates the folder when it is absent and does nothing when it is there. ZZ_BUILD_DIR has to
    // be defined as a string by the build.
    std::filesystem::create_directories(std::string(ZZ_BUILD_DIR) + "/screenshots");
    EXPECT_TRUE(renderer.savePng(std::string(ZZ_BUILD_DIR) + "/screenshots/text_languages.png"));
}

}  // namespace
