#pragma once
#include "runtime/text/TextFormat.h"

#include <cstddef>
#include <string>
#include <string_view>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace rt {

class Fonts;

// Lays out and draws the text of one field with Pango: plain text or simple HTML, in one format, with or
// without word wrap, in either direction. Laying out happens only after the text, the format, the widths
// or the direction changed; measuring and drawing reuse the last layout.
class TextLayout {
public:
    explicit TextLayout(const Fonts& fonts);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void setText(std::string_view plain);
    // Simple HTML (see htmlToPangoMarkup); text() then gives the text without its tags.
    void setHtml(std::string_view html);
    const std::string& text() const;
    bool isHtml() const { return html_; }
    // The plain text or HTML as last set.
    const std::string& source() const { return source_; }

    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return format_; }
    // Greater than 0: lines break at words to stay within this width. 0: lines break only at newlines.
    void setWrapWidth(double px);
    // The width that alignment works in when lines do not wrap (a field's box less its gutters).
    void setAlignWidth(double px);
    void setDirection(TextDirection direction);
    TextDirection direction() const { return direction_; }
    // The base direction in force: the set one, or for Auto the one of the text's first strong character.
    bool rightToLeft() const;

    double textWidth() const;   // the widest line
    double textHeight() const;  // all lines, leading included
    int numLines() const;
    // Where the glyphs' ink lies, in the layout's own space (alignment included); all 0 without text.
    struct Ink {
        double x = 0, y = 0, width = 0, height = 0;
    };
    Ink inkExtent() const;
    int unknownGlyphs() const;  // characters no registered font can draw
    int layoutCount() const { return layouts_; }
    // Counts the changes of text, format, widths or direction (each one that changes something).
    unsigned revision() const { return revision_; }

    struct Caret {
        double x = 0, y = 0, height = 0;
    };
    // Where the caret stands before the character at a byte index of text().
    Caret caret(size_t byteIndex) const;
    // The byte index nearest to a point, rounded to the nearer side of the character hit.
    size_t indexAt(double x, double y) const;
    // The x range of the character at a byte index (its visual extent, whatever the direction).
    void charExtent(size_t byteIndex, double& x, double& width) const;

    // Draws with the text's top-left (the box's inner corner) at (x, y) of the current cairo transform, in
    // the given colour (0..1) where the HTML gives none; the format's colour is the caller's to apply.
    void draw(cairo_t* cr, double x, double y, double r, double g, double b, double a) const;
    // Draws in the format's colour.
    void draw(cairo_t* cr, double x, double y) const;
    // Whether HTML spans bring colours of their own.
    bool hasOwnColors() const;

private:
    void ensure() const;
    void layOut() const;

    const Fonts& fonts_;
    PangoContext* context_ = nullptr;
    PangoLayout* layout_ = nullptr;
    std::string source_;          // as set: plain text or HTML
    mutable std::string text_;    // what is shown
    bool html_ = false;
    TextFormat format_;
    double wrapWidth_ = 0;
    double alignWidth_ = 0;
    TextDirection direction_ = TextDirection::Auto;
    mutable bool dirty_ = true;
    mutable bool rtl_ = false;
    mutable bool ownColors_ = false;
    mutable int layouts_ = 0;
    unsigned revision_ = 0;
};

}  // namespace rt
