/*
 * Tests rt::TextLayout without a field or a stage: format, direction, widths and text go in
 * through setters, and measurements or pixels are read back. Setters may be called again after the
 * text is set, and the next measurement reflects them. Positions in the text are byte offsets into
 * UTF-8, so tests with other scripts have to step over whole characters. The cairo surfaces exist
 * only to give the layout something to draw on.
 */
#include "runtime/text/Fonts.h"
#include "runtime/text/TextLayout.h"
#include "support/SharedFonts.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

using testsupport::sharedFonts;

rt::TextFormat unicodeFormat(double size = 24) {
    rt::TextFormat f;
    f.font = std::string(rt::Fonts::kUnicodeFace);
    f.size = size;
    return f;
}

TEST(TextLayout, ArabicRunsRightToLeft) {
    const std::string arabic = "كم الساعة";  // the first logical letter is "ك"
    // Auto must find the direction from the letters themselves and end up with the same result as
    // the explicit setting.
    for (rt::TextDirection dir : {rt::TextDirection::Auto, rt::TextDirection::RightToLeft}) {
        rt::TextLayout layout(sharedFonts());
        layout.setFormat(unicodeFormat());
        layout.setDirection(dir);
        layout.setText(arabic);
        EXPECT_TRUE(layout.rightToLeft());
        double firstX, firstW, lastX, lastW;
        layout.charExtent(0, firstX, firstW);
        // charExtent takes the offset of a character's first byte, and Arabic letters take two
        // bytes each, hence size minus 2.
        layout.charExtent(arabic.size() - 2, lastX, lastW);  // the last letter, two bytes
        // Logical order and visual order are opposite here: the first letter starts where the last
        // one has already ended. Half a pixel is allowed for rounding.
        EXPECT_GT(firstX, lastX + lastW - 0.5);
        EXPECT_NEAR(firstX + firstW, layout.textWidth(), 1.0);  // the first letter ends the line on the right
    }
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
    // Where the text's left edge lands in a 400 px box, by alignment and direction.
    struct Case {
        rt::TextAlign align;
        // Start and End swap sides with the direction, while Left and Right mean the same side in
        // both.
        rt::TextDirection dir;
        const char* side;  // "left", "center", "right"
    };
    const Case cases[] = {
        {rt::TextAlign::Left, rt::TextDirection::LeftToRight, "left"},
        {rt::TextAlign::Center, rt::TextDirection::LeftToRight, "center"},
        {rt::TextAlign::Right, rt::TextDirection::LeftToRight, "right"},
        {rt::TextAlign::Start, rt::TextDirection::LeftToRight, "left"},
        {rt::TextAlign::End, rt::TextDirection::LeftToRight, "right"},
        {rt::TextAlign::Start, rt::TextDirection::RightToLeft, "right"},
        {rt::TextAlign::End, rt::TextDirection::RightToLeft, "left"},
        {rt::TextAlign::Left, rt::TextDirection::RightToLeft, "left"},
        {rt::TextAlign::Right, rt::TextDirection::RightToLeft, "right"},
    };
    for (bool wrap : {false, true}) {
        for (const Case& c : cases) {
            rt::TextLayout layout(sharedFonts());
            rt::TextFormat f = unicodeFormat();
            f.align = c.align;
            layout.setFormat(f);
            layout.setDirection(c.dir);
            // The width for aligning is separate from the width for wrapping. An unwrapped line
            // must find its place in the 400 px box as well, so each case runs with and without
            // wrapping.
            layout.setAlignWidth(400);
            if (wrap) layout.setWrapWidth(400);
            layout.setText(c.dir == rt::TextDirection::RightToLeft ? "العربية" : "Clock");
            const std::string& t = layout.text();
            // Extreme starting values let the first character replace both. Taking the smallest
            // and largest edge over all characters finds the text's extent whatever order they run
            // in.
            double left = 1e9, right = -1e9;
            for (size_t i = 0; i < t.size(); ++i) {
                // Skips UTF-8 continuation bytes, whose top two bits are 10, so that only the
                // first byte of each character is measured.
                if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;
                double x, w;
                layout.charExtent(i, x, w);
                left = std::min(left, x);
                right = std::max(right, x + w);
            }
            const std::string side = c.side;
            // For a text 60 px wide, the left edge is expected at 0, at 400 - 60 = 340 for right,
            // or at 340 / 2 = 170 for center.
            const double expected = side == "left" ? 0 : side == "right" ? 400 - (right - left) : (400 - (right - left)) / 2;
            EXPECT_NEAR(left, expected, 1.0) << side << " wrap=" << wrap << " align=" << static_cast<int>(c.align)
                                             << " rtl=" << (c.dir == rt::TextDirection::RightToLeft);
        }
    }
}

TEST(TextLayout, ScriptsOfEveryLanguageHaveGlyphs) {
    const char* texts[] = {"中文 现在几点", "日本語 いま何時ですか カタカナ", "Pусский Который час", "العربية كم الساعة",
                           "Deutsch Größe Français Ça Español ¿Año?", "0123456789 :.,!?"};
    // Every face is tried with every script, so a face that lacks some letters must still show
    // them through a fallback font.
    for (const char* face : {"ArialUnicodeMS", "Signika_Regular", "Arial", "Mathlete Bulky"}) {
        rt::TextLayout layout(sharedFonts());
        rt::TextFormat f = unicodeFormat();
        f.font = face;
        layout.setFormat(f);
        for (const char* t : texts) {
            layout.setText(t);
            EXPECT_EQ(layout.unknownGlyphs(), 0) << face << ": " << t;
        }
    }
}

TEST(TextLayout, WordWrapBreaksWithinTheWidth) {
    rt::TextLayout layout(sharedFonts());
    layout.setFormat(unicodeFormat(20));
    const std::string text = "The short hand shows the hours and the long hand shows the minutes of the clock";
    layout.setText(text);
    EXPECT_EQ(layout.numLines(), 1);
    // The height of a single line serves as the unit for the wrapped layouts below.
    const double oneLine = layout.textHeight();
    layout.setWrapWidth(200);
    EXPECT_GE(layout.numLines(), 3);
    EXPECT_LE(layout.textWidth(), 200);
    EXPECT_NEAR(layout.textHeight(), oneLine * layout.numLines(), 0.5);
    // Lines break at spaces: every line starts with the start of a word.
    for (int line = 1; line < layout.numLines(); ++line) {
        size_t at = layout.indexAt(0.5, oneLine * line + oneLine / 2);
        // Must stop the test at zero, because at - 1 would wrap around to a huge index in the
        // check below.
        ASSERT_GT(at, 0u);
        EXPECT_EQ(text[at - 1], ' ') << "line " << line;
    }
    // A word longer than the width is cut rather than left sticking out.
    layout.setText("Zeigerstellungsübungsaufgabe");
    layout.setWrapWidth(80);
    EXPECT_GT(layout.numLines(), 1);
    EXPECT_LE(layout.textWidth(), 80);
    // Newlines break lines with or without wrap; leading adds to each gap.
    rt::TextFormat f = unicodeFormat(20);
    f.leading = 10;
    layout.setFormat(f);
    // Zero turns wrapping off, so only the newlines in the text can break lines.
    layout.setWrapWidth(0);
    layout.setText("one\ntwo\r\nthree");
    EXPECT_EQ(layout.numLines(), 3);
    // Three lines have two gaps, so a leading of 10 adds 20, not 30.
    EXPECT_NEAR(layout.textHeight(), 3 * oneLine + 2 * 10, 0.5);
}

TEST(TextLayout, HtmlStylesSpansAndKeepsThePlainText) {
    rt::TextLayout layout(sharedFonts());
    layout.setFormat(unicodeFormat(20));
    layout.setHtml("<p>Hello <b>you</b></p><p><font size=\"40\">big</font> &amp; small</p>");
    EXPECT_EQ(layout.text(), "Hello you\nbig & small");
    EXPECT_EQ(layout.numLines(), 2);
    // The same text without styles, as a baseline: any extra height or width can only come from
    // the spans.
    rt::TextLayout plain(sharedFonts());
    plain.setFormat(unicodeFormat(20));
    plain.setText("Hello you\nbig & small");
    EXPECT_GT(layout.textHeight(), plain.textHeight() + 15);  // the 40 px span makes its line taller
    EXPECT_GT(layout.textWidth(), plain.textWidth());
}

TEST(TextLayout, LaysOutOnlyAfterAChange) {
    rt::TextLayout layout(sharedFonts());
    layout.setFormat(unicodeFormat());
    layout.setText("Half past seven");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 60);
    cairo_t* cr = cairo_create(surface);
    layout.draw(cr, 0, 0);
    // Read after the first draw, which has done the pending layout. The loop then sets equal
    // values again and must not raise the count.
    const int after = layout.layoutCount();
    for (int frame = 0; frame < 50; ++frame) {
        layout.setText("Half past seven");
        layout.setFormat(unicodeFormat());
        layout.draw(cr, 0, 0);
        (void)layout.textWidth();
    }
    EXPECT_EQ(layout.layoutCount(), after);
    layout.setText("Quarter to eight");
    layout.draw(cr, 0, 0);
    // Exactly one more: the new text costs a single layout, done by the time draw returns.
    EXPECT_EQ(layout.layoutCount(), after + 1);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace

namespace {

// The pixels of a text drawn alone.
std::vector<uint32_t> picture(const rt::TextLayout& layout) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 60);
    cairo_t* cr = cairo_create(surface);
    layout.draw(cr, 0, 0);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    // An ARGB32 row of 200 pixels takes 800 bytes without padding, so the rows can be copied as
    // one block. The copy has to be made before the surface that owns the memory is destroyed.
    std::vector<uint32_t> pixels(data, data + 200 * 60);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
}

TEST(TextLayout, JapaneseTakesJapaneseGlyphFormsWithoutBeingTold) {
    // 直 and 骨 are drawn differently in Chinese and Japanese.
    const char* text = "なお直骨";
    // Text, face and size are the same on every call, so a difference between two pictures comes
    // from lang alone.
    auto drawn = [&](const char* lang) {
        rt::TextLayout layout(sharedFonts());
        rt::TextFormat f = unicodeFormat(40);
        f.lang = lang;
        layout.setFormat(f);
        layout.setText(text);
        return picture(layout);
    };
    EXPECT_EQ(drawn(""), drawn("ja"));
    EXPECT_NE(drawn("ja"), drawn("zh"));
}

TEST(TextLayout, FormatChangesTheMeasure) {
    rt::TextLayout layout(sharedFonts());
    layout.setText("Zibo");
    const double plain = layout.textWidth();
    rt::TextFormat f;
    f.letterSpacing = 5;
    layout.setFormat(f);
    // Four letters have three gaps, so the text grows by 3 * 5 = 15 px and nothing is added after
    // the last letter.
    EXPECT_NEAR(layout.textWidth(), plain + 3 * 5, 0.5);  // between the characters
    // Resets to the default format so that bold is measured without the letter spacing.
    f = {};
    f.bold = true;
    layout.setFormat(f);
    EXPECT_GT(layout.textWidth(), plain);
    f = {};
    f.font = "Mathlete Bulky";
    layout.setFormat(f);
    // Only a difference is asked for, since another face may be wider or narrower.
    EXPECT_NE(layout.textWidth(), plain);
}

}  // namespace
