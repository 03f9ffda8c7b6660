/*
 * Checks rt::htmlToPangoMarkup in two ways: against a table of exact expected strings, and by
 * handing its output for malformed input to Pango's own parser. Both tests pass a callback that
 * turns a face name into a font family, so the converter needs no loaded fonts. The second
 * argument is the base size from which relative font sizes count.
 */
#include "runtime/text/HtmlMarkup.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

namespace {

struct Case {
    const char* html;
    const char* markup;
};

// An empty result means the face is unknown; the expected markup then has a span without
// font_family rather than one with an empty name.
std::string faces(std::string_view name) { return name == "Mathlete Bulky" ? "Comfortaa" : ""; }

TEST(HtmlMarkup, ConvertsTheSimpleHtmlOfFields) {
    const Case cases[] = {
        {"plain", "plain"},
        {"a<br>b<br/>c<BR />d", "a\nb\nc\nd"},
        {"<p>one</p><p>two</p>", "one\ntwo"},
        {"<p>one</p><p></p><p>three</p>", "one\n\nthree"},
        {"intro<p>para</p>", "intro\npara"},
        {"<P ALIGN=\"LEFT\">caps</P>", "caps"},
        {"<b>bold</b> <i>it</i> <u>under</u> <strong>s</strong> <em>e</em>",
         "<b>bold</b> <i>it</i> <u>under</u> <b>s</b> <i>e</i>"},
        {"<a href=\"https://example.org/?a=1&b=2\">link</a>", "<u>link</u>"},
        {"<font color=\"#FF8000\">o</font>", "<span foreground=\"#ff8000\">o</span>"},
        {"<font color='#f80'>o</font>", "<span foreground=\"#ff8800\">o</span>"},
        {"<font color=\"red\">no colour</font>", "<span>no colour</span>"},
        {"<font size=\"30\">big</font>", "<span size=\"30720\">big</span>"},
        {"<font size=\"+2\">a<font size=\"-4\">b</font></font>",
         "<span size=\"14336\">a<span size=\"10240\">b</span></span>"},
        {"<font size=\"huge\">x</font>", "<span>x</span>"},
        {"<font face=\"Mathlete Bulky\">12</font>", "<span font_family=\"Comfortaa\">12</span>"},
        {"<font face=\"Unknown\">12</font>", "<span>12</span>"},
        {"Tom &amp; Jerry &lt;3 &quot;q&quot; &#65;&#x42; &copy; &nbsp;", "Tom &amp; Jerry &lt;3 &quot;q&quot; AB \u00a9 \u00a0"},
        {"bare & and &unknown; and &#xZZ;", "bare &amp; and &amp;unknown; and &amp;#xZZ;"},
        {"1 < 2 and 3 > 2", "1 &lt; 2 and 3 &gt; 2"},
        {"a<b c <d", "a&lt;b c &lt;d"},
        {"<span class=\"x\">kept</span><img src=\"x.png\"/><textformat leading=\"2\">t</textformat>", "keptt"},
        {"<!-- note -->seen<?pi x?>", "seen"},
        {"<b><i>both</b> italic</i>", "<b><i>both</i></b><i> italic</i>"},
        {"<b>never closed", "<b>never closed</b>"},
        {"stray</b></font>", "stray"},
        {"<ul><li>one</li><li>two</li></ul>", "\u2022 one\n\u2022 two"},
        {"line\r\nbreaks\rhere\x01", "line\nbreaks\nhere"},
        {"\xff broken", "\xef\xbf\xbd broken"},
    };
    // Pango sizes are 1024ths of a point. With base 12, size +2 gives 14 * 1024 = 14336, and the
    // -4 nested inside it counts from 14, not 12, so it gives 10 * 1024 = 10240.
    for (const Case& c : cases) EXPECT_EQ(rt::htmlToPangoMarkup(c.html, 12, faces), c.markup) << c.html;
}

TEST(HtmlMarkup, PangoAcceptsWhatComesOutOfHostileInput) {
    const char* inputs[] = {
        "<b><i><u><font color=\"#123456\" size=\"+1\">deep</b></u>", "<<<>>>&&&;;", "<font face=\"&quot;&gt;\">x</font>",
        "</p></p><p><br><li></li>", "<a href=\"x\" <b>", "\"quotes' &apos;", "<font size=\"9999999\">n</font>",
        "<b attr=\"unterminated>text", "<\xc3\x28>", "&#0; &#1114112; &#xD800;",
    };
    for (const char* html : inputs) {
        // The family name returned here contains a quote. Put unescaped into font_family, it would
        // end the attribute early and the parse below would fail.
        std::string markup = rt::htmlToPangoMarkup(html, 20, [](std::string_view) { return "A\"B"; });
        GError* error = nullptr;
        EXPECT_TRUE(pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error))
            << html << " -> " << markup << ": " << (error ? error->message : "");
        // Pango sets error only when parsing fails, and the caller then owns it. The message above
        // reads it, so it is freed last.
        if (error) g_error_free(error);
    }
}

}  // namespace
