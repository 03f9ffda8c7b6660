/*
 * Setters record a changed value, raise dirty_ and bump revision_; nothing is laid out until a
 * getter or draw() calls ensure(). layOut() then settles in order the language, the shown text
 * with its attributes, the font, the base direction, the alignment and the width, since later
 * steps read what earlier ones set. The results stay in the Pango layout and in mutable members,
 * so const calls can refresh them. Byte indexes taken and returned here count in text_, the shown
 * text, not in source_.
 */
#include "runtime/text/TextLayout.h"

#include "runtime/text/Fonts.h"
#include "runtime/text/HtmlMarkup.h"
#include "runtime/text/Utf8.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Pango measures in 1/PANGO_SCALE (1024ths) of a pixel, so 1536 units give 1.5 pixels and
// units(1.5) gives 1536 back.
double px(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int units(double pixels) { return static_cast<int>(std::lround(pixels * PANGO_SCALE)); }

// The list takes ownership of the attribute, so callers must not free it.
void insertWhole(PangoAttrList* list, PangoAttribute* attr) {
    attr->start_index = 0;
    attr->end_index = PANGO_ATTR_INDEX_TO_TEXT_END;
    // Before: the spans of the HTML override what the whole field's format says.
    pango_attr_list_insert_before(list, attr);
}

// The direction of the first letter; digits and punctuation have none.
bool firstStrongIsRightToLeft(const std::string& text) {
    // Stepping with g_utf8_next_char() needs valid UTF-8, which text_ is by the time layOut()
    // passes it in.
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        switch (g_unichar_get_script(c)) {
            case G_UNICODE_SCRIPT_ARABIC:
            case G_UNICODE_SCRIPT_HEBREW:
            case G_UNICODE_SCRIPT_SYRIAC:
            case G_UNICODE_SCRIPT_THAANA:
            case G_UNICODE_SCRIPT_NKO:
                // Marks and digits of these scripts are passed over like any other non-letter. In
                // "12 שלום" the digits and the space decide nothing, and the first Hebrew letter
                // returns true.
                if (g_unichar_isalpha(c)) return true;
                break;
            default:
                if (g_unichar_isalpha(c)) return false;
        }
    }
    // Text without any letter, the empty one included, counts as left to right.
    return false;
}

// Looks at raw bytes, so it can run on source_ before cleaning, tags and all. The letter "の"
// (U+306E) is E3 81 AE and matches on its first two bytes. Writing the bound as i + 2 < size()
// keeps texts under three bytes from wrapping around.
bool containsKana(const std::string& text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        // U+3040..U+30FF (hiragana and katakana) are E3 81 80 .. E3 83 BF in UTF-8.
        const auto b0 = static_cast<unsigned char>(text[i]), b1 = static_cast<unsigned char>(text[i + 1]);
        if (b0 == 0xE3 && b1 >= 0x81 && b1 <= 0x83) return true;
    }
    return false;
}

}  // namespace

// The context is kept beside the layout because layOut() changes its base direction later.
TextLayout::TextLayout(const Fonts& fonts) : fonts_(fonts) {
    context_ = fonts.createContext();
    layout_ = pango_layout_new(context_);
}

// Both objects are reference counted and this class owns one reference to each.
TextLayout::~TextLayout() {
    g_object_unref(layout_);
    g_object_unref(context_);
}

// The same characters set before as HTML still count as a change, since they would now be shown
// with their tags.
void TextLayout::setText(std::string_view plain) {
    if (!html_ && source_ == plain) return;
    source_ = plain;
    html_ = false;
    dirty_ = true;
    ++revision_;
}

void TextLayout::setHtml(std::string_view html) {
    if (html_ && source_ == html) return;
    source_ = html;
    html_ = true;
    dirty_ = true;
    ++revision_;
}

// The reference is to the cached member, so its contents change with the next layout after a
// setter.
const std::string& TextLayout::text() const {
    ensure();
    return text_;
}

// The whole format is compared, so a new colour alone also bumps revision_ and lays the text out
// again.
void TextLayout::setFormat(const TextFormat& format) {
    if (format_ == format) return;
    format_ = format;
    dirty_ = true;
    ++revision_;
}

// Negative widths become 0, which turns wrapping off. Clamping comes before the comparison, so
// going from 0 to -5 changes nothing.
void TextLayout::setWrapWidth(double px) {
    px = std::max(0.0, px);
    if (wrapWidth_ == px) return;
    wrapWidth_ = px;
    dirty_ = true;
    ++revision_;
}

void TextLayout::setAlignWidth(double px) {
    px = std::max(0.0, px);
    if (alignWidth_ == px) return;
    alignWidth_ = px;
    dirty_ = true;
    ++revision_;
}

void TextLayout::setDirection(TextDirection direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    dirty_ = true;
    ++revision_;
}

bool TextLayout::rightToLeft() const {
    ensure();
    return rtl_;
}

// Everything that reads text_, rtl_, ownColors_ or the Pango layout must come through here first,
// or it sees the state before the last setter.
void TextLayout::ensure() const {
    if (dirty_) layOut();
}

void TextLayout::layOut() const {
    dirty_ = false;
    ++layouts_;

    // Kana mark Japanese: its Han characters then take Japanese glyph forms rather than Chinese ones.
    const std::string lang = !format_.lang.empty() ? format_.lang : containsKana(source_) ? "ja" : "";
    // Stays null for plain text and when the markup is refused; an empty list is then made below,
    // so the inserts have one to work on.
    PangoAttrList* attrs = nullptr;
    ownColors_ = false;
    if (html_) {
        std::string markup = htmlToPangoMarkup(source_, format_.size, [this, &lang](std::string_view face) {
            return fonts_.families(face, lang);
        });
        // Searched in the converted markup, where a colour has already become Pango's foreground
        // attribute.
        ownColors_ = markup.find(" foreground=\"") != std::string::npos;
        char* plain = nullptr;
        // On success Pango hands over a new attribute list and a new string without tags and with
        // entities decoded. The string is copied and freed here, the list is released further
        // down.
        if (pango_parse_markup(markup.c_str(), -1, 0, &attrs, &plain, nullptr, nullptr)) {
            text_ = plain;
            g_free(plain);
        } else {
            // The converter writes well-formed markup; should Pango still refuse it, show the source as text.
            text_ = utf8::clean(source_);
        }
    } else {
        text_ = utf8::clean(source_);
    }
    if (!attrs) attrs = pango_attr_list_new();

    if (format_.underline) insertWhole(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (format_.letterSpacing != 0) insertWhole(attrs, pango_attr_letter_spacing_new(units(format_.letterSpacing)));
    // Tells Pango which language to shape for; describe() below gets the same lang for choosing
    // the font.
    if (!lang.empty()) insertWhole(attrs, pango_attr_language_new(pango_language_from_string(lang.c_str())));

    PangoFontDescription* desc =
        fonts_.describe(format_.font, format_.size, format_.bold, format_.italic, lang);
    // The layout copies the description, so ours can be freed at once. Attributes are shared by
    // reference instead, and the unref below drops only our own hold.
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout_, text_.c_str(), static_cast<int>(text_.size()));
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_spacing(layout_, units(format_.leading));

    // One direction for the whole field, so that Left stays left and Start follows the direction.
    if (direction_ == TextDirection::Auto) {
        // Reads text_ rather than source_, so the letters of HTML tags cannot make a Hebrew text
        // look left to right.
        rtl_ = firstStrongIsRightToLeft(text_);
    } else {
        rtl_ = direction_ == TextDirection::RightToLeft;
    }
    pango_context_set_base_dir(context_, rtl_ ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    pango_layout_set_auto_dir(layout_, FALSE);
    // The layout does not notice changes made to its context by itself; without this call it could
    // keep lines shaped for the former direction.
    pango_layout_context_changed(layout_);

    PangoAlignment align = PANGO_ALIGN_LEFT;
    switch (format_.align) {
        case TextAlign::Left: align = PANGO_ALIGN_LEFT; break;
        case TextAlign::Center: align = PANGO_ALIGN_CENTER; break;
        case TextAlign::Right: align = PANGO_ALIGN_RIGHT; break;
        // Pango knows only left and right here, so the direction is applied by hand: a Hebrew
        // field with Start aligns right, with End left.
        case TextAlign::Start: align = rtl_ ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT; break;
        case TextAlign::End: align = rtl_ ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT; break;
    }
    pango_layout_set_alignment(layout_, align);

    // Breaks fall between words, and inside a word only when it is too long for a line. The wrap
    // width then also serves for alignment and alignWidth_ goes unused.
    if (wrapWidth_ > 0) {
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_width(layout_, units(wrapWidth_));
    } else {
        // Pango aligns within the layout's width; without wrapping give it the wider of the box and the text.
        pango_layout_set_width(layout_, -1);
        // Left-aligned left-to-right lines start at 0 whatever the width, so they skip the extra
        // measuring.
        if (align != PANGO_ALIGN_LEFT || rtl_) {
            PangoRectangle logical;
            pango_layout_get_extents(layout_, nullptr, &logical);
            // The text is measured unwrapped first. A centred text of 80 pixels in a box of 100
            // gets the box's 102400 units and starts at 10 pixels; one of 150 pixels gets 153601.
            // The added unit keeps the widest line inside the width so that it does not wrap.
            pango_layout_set_width(layout_, std::max(units(alignWidth_), logical.width + 1));
        }
    }
}

double TextLayout::textWidth() const {
    ensure();
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return px(logical.width);
}

// Empty text still has the height of one line, because Pango keeps one line in an empty layout.
double TextLayout::textHeight() const {
    ensure();
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return px(logical.height);
}

// Ink can reach outside the logical box, for instance with slanted glyphs, so x and y may be
// negative.
TextLayout::Ink TextLayout::inkExtent() const {
    ensure();
    if (text_.empty()) return {};
    PangoRectangle ink;
    pango_layout_get_extents(layout_, &ink, nullptr);
    return {px(ink.x), px(ink.y), px(ink.width), px(ink.height)};
}

int TextLayout::numLines() const {
    ensure();
    return pango_layout_get_line_count(layout_);
}

int TextLayout::unknownGlyphs() const {
    ensure();
    return pango_layout_get_unknown_glyphs_count(layout_);
}

TextLayout::Caret TextLayout::caret(size_t byteIndex) const {
    ensure();
    PangoRectangle strong;
    // An index past the end is clamped and puts the caret after the last character.
    int index = static_cast<int>(std::min(byteIndex, text_.size()));
    // The strong cursor is where a character of the base direction would go in; the weak one,
    // which can differ in mixed text, is not asked for.
    pango_layout_get_cursor_pos(layout_, index, &strong, nullptr);
    return {px(strong.x), px(strong.y), px(strong.height)};
}

size_t TextLayout::indexAt(double x, double y) const {
    ensure();
    int index = 0, trailing = 0;
    // A point outside the text still gives the closest position, so the returned flag is not
    // needed. trailing is 0 on the leading half of a character, otherwise the number of code
    // points in it.
    pango_layout_xy_to_index(layout_, units(x), units(y), &index, &trailing);
    size_t at = static_cast<size_t>(index);
    // Steps over a whole cluster: "e" with a combining acute at index 0, hit on its far half, has
    // trailing 2 and moves from 0 to 1 to 3.
    for (int i = 0; i < trailing; ++i) at = utf8::next(text_, at);
    return std::min(at, text_.size());
}

void TextLayout::charExtent(size_t byteIndex, double& x, double& width) const {
    ensure();
    PangoRectangle r;
    pango_layout_index_to_pos(layout_, static_cast<int>(std::min(byteIndex, text_.size())), &r);
    // A right-to-left character reports a negative width from its leading edge.
    x = px(std::min(r.x, r.x + r.width));
    width = px(std::abs(r.width));
}

bool TextLayout::hasOwnColors() const {
    ensure();
    return ownColors_;
}

void TextLayout::draw(cairo_t* cr, double x, double y) const {
    const uint32_t c = format_.color;
    // Splits 0xRRGGBB into fractions, so 0xFF8000 becomes 1, 0.502 and 0, fully opaque.
    draw(cr, x, y, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1);
}

void TextLayout::draw(cairo_t* cr, double x, double y, double r, double g, double b, double a) const {
    ensure();
    if (text_.empty()) return;
    // Saving and restoring keeps the caller's source colour as it was.
    cairo_save(cr);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout_);
    cairo_restore(cr);
}

}  // namespace rt
