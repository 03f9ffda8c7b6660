/*
 * Wraps a TextLayout in a display object with a box, a caret and keyboard focus. Setters that
 * affect the layout or the box hand their value on and end in fit(), which resizes the box if
 * asked to and requests a redraw only when something changed. Typed edits build the complete new
 * text and go through replaceText(), which also sends the change event. The caret is kept as a
 * byte index into text() and is clamped whenever the text is replaced.
 */
#include "runtime/text/TextField.h"

#include "runtime/text/Fonts.h"
#include "runtime/text/TextFocus.h"
#include "runtime/text/Utf8.h"

#include <cairo.h>

#include <algorithm>
#include <utility>

namespace rt {

TextField::TextField(const Fonts& fonts, Kind kind) : layout_(fonts), kind_(kind) {
    TextFormat format;
    format.font = std::string(kind == Kind::Unicode ? Fonts::kUnicodeFace : Fonts::kLatinFace);
    layout_.setFormat(format);
    fit();
}

TextField::~TextField() {
    if (focus_) focus_->forget(this);
}

void TextField::setText(std::string_view text) {
    layout_.setText(text);
    // The caret has to stay within the new text, because the editing methods cut the string at
    // caret_ and substr() throws when the position lies past the end.
    caret_ = std::min(caret_, this->text().size());
    fit();
}

void TextField::setHtmlText(std::string_view html) {
    layout_.setHtml(html);
    caret_ = std::min(caret_, text().size());
    fit();
}

std::string TextField::htmlText() const {
    if (layout_.isHtml()) return layout_.source();
    std::string html;
    for (char c : text()) {
        switch (c) {
            case '&': html += "&amp;"; break;
            case '<': html += "&lt;"; break;
            case '>': html += "&gt;"; break;
            // Line breaks become tags, so the result keeps its lines when given back to
            // setHtmlText().
            case '\n': html += "<br>"; break;
            default: html += c;
        }
    }
    return html;
}

void TextField::setFormat(const TextFormat& format) {
    layout_.setFormat(format);
    fit();
}

void TextField::setWidth(double w) {
    // With autoSize on and word wrap off, fit() replaces this width at once with that of the text.
    // The height is replaced in every autoSize mode except None.
    width_ = std::max(0.0, w);
    fit();
}

void TextField::setHeight(double h) {
    height_ = std::max(0.0, h);
    fit();
}

void TextField::setAutoSize(AutoSize mode) {
    autoSize_ = mode;
    fit();
}

void TextField::setWordWrap(bool on) {
    wordWrap_ = on;
    fit();
}

void TextField::setDirection(TextDirection direction) {
    layout_.setDirection(direction);
    fit();
}

void TextField::setType(TextFieldType type) {
    type_ = type;
    if (type != TextFieldType::Input && focus_) focus_->setFocus(nullptr);
}

// Brings the box in line with the text (autoSize) and tells the stage to draw again.
void TextField::fit() {
    // The order counts: the wrap width must be in place before the text is measured, and the
    // height is read last because it depends on the wrapping. A width of 100 leaves 96 for text.
    const double inner = std::max(0.0, width_ - 2 * kGutter);
    layout_.setWrapWidth(wordWrap_ ? inner : 0);
    layout_.setAlignWidth(inner);
    if (autoSize_ != AutoSize::None) {
        if (!wordWrap_) {
            const double w = textWidth() + 2 * kGutter;
            double shift = 0;
            // With a width of 100 and text 56 wide, w is 60. Right alignment moves the field by 40
            // to hold its right edge, Center by 20 to hold its middle. The shift is multiplied by
            // scaleX() because x is measured in the parent's units.
            if (autoSize_ == AutoSize::Right) shift = width_ - w;
            if (autoSize_ == AutoSize::Center) shift = (width_ - w) / 2;
            width_ = w;
            // Lines now align within the text's own width; the old inner width would push
            // right-aligned or centred lines out of the shrunken box.
            layout_.setAlignWidth(textWidth());
            // The edge that stays is one of the container's space.
            if (shift != 0) setX(x() + shift * scaleX());
        }
        height_ = textHeight() + 2 * kGutter;
    }
    // Setting what is already there must not cost the stage a frame.
    if (layout_.revision() != drawnRevision_ || width_ != drawnWidth_ || height_ != drawnHeight_) {
        // The remembered sizes start at -1, which no box can have, so the first call from the
        // constructor always invalidates.
        drawnRevision_ = layout_.revision();
        drawnWidth_ = width_;
        drawnHeight_ = height_;
        invalidate();
    }
}

void TextField::setFocus(TextFocus* focus) {
    // Setting the same focus again must not send a second event. focus_ changes before the event
    // goes out, so listeners already see the new hasFocus().
    if (focus_ == focus) return;
    focus_ = focus;
    invalidate();
    if (focus) {
        caret_ = text().size();
        Event e(FOCUS_IN, true);
        dispatchEvent(e);
    } else {
        Event e(FOCUS_OUT, true);
        dispatchEvent(e);
    }
}

void TextField::onStageChanged(bool added) {
    // A field taken off the stage gives up the keyboard before the base class handles the removal.
    if (!added && focus_) focus_->setFocus(nullptr);
    DisplayObject::onStageChanged(added);
}

size_t TextField::caretIndex() const { return utf8::length(std::string_view(text()).substr(0, caret_)); }

void TextField::setCaret(size_t byteIndex) {
    byteIndex = std::min(byteIndex, text().size());
    if (byteIndex == caret_) return;
    caret_ = byteIndex;
    // The caret is drawn only while the field has the focus, so otherwise moving it needs no
    // redraw.
    if (focus_) invalidate();
}

void TextField::setCaretIndex(size_t characters) { setCaret(utf8::prefixBytes(text(), characters)); }

void TextField::placeCaretAt(double localX, double localY) {
    // The layout knows nothing of the gutter, so it is subtracted here and added again in draw()
    // and inkBounds().
    setCaret(layout_.indexAt(localX - kGutter, localY - kGutter));
}

void TextField::moveCaret(int characters) {
    // The steps run on a local copy, so a move over several characters causes one redraw at most.
    size_t at = caret_;
    for (; characters > 0; --characters) at = utf8::next(text(), at);
    for (; characters < 0; ++characters) at = utf8::previous(text(), at);
    setCaret(at);
}

void TextField::moveCaretToStart() { setCaret(0); }
void TextField::moveCaretToEnd() { setCaret(text().size()); }

// The single path for typed edits. caret is a byte index into the new text. The caret and the box
// are updated before the event, so a listener reads a consistent field and may set its text again.
void TextField::replaceText(std::string newText, size_t caret) {
    layout_.setText(newText);
    caret_ = std::min(caret, text().size());
    fit();
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
}

void TextField::insertText(std::string_view utf8Text) {
    std::string insert = utf8::clean(utf8Text);
    // Line breaks go before the limit is applied, so dropped ones take up no room.
    if (!multiline_) insert.erase(std::remove(insert.begin(), insert.end(), '\n'), insert.end());
    const std::string& current = text();
    if (maxChars_ > 0) {
        const size_t have = utf8::length(current);
        // The limit counts characters, not bytes. With maxChars_ at 10 and 8 present, "abcd" is
        // cut to "ab". Text set by code may already exceed the limit, and the comparison keeps the
        // subtraction from wrapping around.
        const size_t room = have >= static_cast<size_t>(maxChars_) ? 0 : maxChars_ - have;
        insert.resize(utf8::prefixBytes(insert, room));
    }
    if (insert.empty()) return;
    // current refers to the layout's own string, so the new text is assembled in full before
    // replaceText() changes it.
    std::string next = current.substr(0, caret_) + insert + current.substr(caret_);
    replaceText(std::move(next), caret_ + insert.size());
}

void TextField::backspace() {
    if (caret_ == 0) return;
    const std::string& current = text();
    // Steps back a whole UTF-8 character: in "aé" with the caret at byte 3, from is 1 and both
    // bytes of the é go.
    const size_t from = utf8::previous(current, caret_);
    replaceText(current.substr(0, from) + current.substr(caret_), from);
}

void TextField::deleteForward() {
    const std::string& current = text();
    if (caret_ >= current.size()) return;
    const size_t to = utf8::next(current, caret_);
    replaceText(current.substr(0, caret_) + current.substr(to), caret_);
}

// The whole box takes presses, edges and empty areas included, not just the glyphs.
bool TextField::hitTestContent(double x, double y) const { return x >= 0 && y >= 0 && x <= width_ && y <= height_; }

double TextField::tweenProperty(std::string_view name) const {
    if (name == "width") return width_;
    if (name == "height") return height_;
    return DisplayObject::tweenProperty(name);
}

void TextField::setTweenProperty(std::string_view name, double value) {
    // Goes through the setters so that each tween step lays the text out again instead of scaling
    // it.
    if (name == "width") setWidth(value);
    else if (name == "height") setHeight(value);
    else DisplayObject::setTweenProperty(name, value);
}

Rect TextField::inkBounds() const {
    const TextLayout::Ink ink = layout_.inkExtent();
    return {kGutter + ink.x, kGutter + ink.y, ink.width, ink.height};
}

void TextField::draw(RenderContext& ctx) const {
    cairo_t* cr = ctx.cr;
    double r = 0, g = 0, b = 0, a = 1;
    // In mask mode the colour is left at opaque black, so the field's own colour and fading do not
    // affect the mask.
    if (!ctx.maskMode) ctx.color.apply(format().color, 1.0, r, g, b, a);
    if (a <= 0) return;
    const bool showCaret = focus_ && type_ == TextFieldType::Input;
    // An empty input field with the focus still goes on, since its caret has to show.
    if (layout_.text().empty() && !showCaret) return;

    cairo_save(cr);
    // The box clips its text, as a fixed-size field shows only what fits.
    if (textWidth() + 2 * kGutter > width_ + 0.5 || textHeight() + 2 * kGutter > height_ + 0.5) {
        // The half unit of tolerance in the test keeps rounding in the measured size from clipping
        // text that fits.
        cairo_rectangle(cr, 0, 0, width_, height_);
        cairo_clip(cr);
    }
    // Spans with colours of their own fade with the field only when drawn as one group.
    const bool group = a < 1 && layout_.hasOwnColors();
    // Inside the group everything is drawn at full alpha, and the finished picture is then painted
    // once with a. Text and caret thus fade together, and a is not applied twice.
    if (group) cairo_push_group(cr);
    const double drawAlpha = group ? 1 : a;
    layout_.draw(cr, kGutter, kGutter, r, g, b, drawAlpha);
    if (showCaret) {
        const TextLayout::Caret c = layout_.caret(caret_);
        cairo_set_source_rgba(cr, r, g, b, drawAlpha);
        cairo_set_line_width(cr, std::max(1.0, format().size / 16));
        cairo_move_to(cr, kGutter + c.x + 0.5, kGutter + c.y);
        cairo_line_to(cr, kGutter + c.x + 0.5, kGutter + c.y + c.height);
        cairo_stroke(cr);
    }
    if (group) {
        // The group must be popped before cairo_restore(), because cairo_push_group() makes a save
        // of its own that has to be undone first.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, a);
    }
    cairo_restore(cr);
}

}  // namespace rt
