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
    if (type != TextFieldType::Input && focused_ && focus_) focus_->setFocus(nullptr);
}

void TextField::fit() {
    const double inner = std::max(0.0, width_ - 2 * kGutter);
    layout_.setWrapWidth(wordWrap_ ? inner : 0);
    layout_.setAlignWidth(inner);
    if (autoSize_ == AutoSize::None) return;
    if (!wordWrap_) {
        const double w = textWidth() + 2 * kGutter;
        double shift = 0;
        if (autoSize_ == AutoSize::Right) shift = width_ - w;
        if (autoSize_ == AutoSize::Center) shift = (width_ - w) / 2;
        x_ += shift;
        width_ = w;
        layout_.setAlignWidth(textWidth());
    }
    height_ = textHeight() + 2 * kGutter;
}

bool TextField::press(double localX, double localY) {
    if (type_ != TextFieldType::Input) return false;
    if (focus_) focus_->setFocus(this);
    caret_ = layout_.indexAt(localX - kGutter, localY - kGutter);
    return true;
}

void TextField::setFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    if (focused) {
        caret_ = text().size();
        if (onFocusIn) onFocusIn();
    } else if (onFocusOut) {
        onFocusOut();
    }
}

size_t TextField::caretIndex() const { return utf8::length(std::string_view(text()).substr(0, caret_)); }

void TextField::setCaretIndex(size_t characters) { caret_ = utf8::prefixBytes(text(), characters); }

void TextField::replaceText(std::string newText, size_t caret) {
    layout_.setText(newText);
    caret_ = std::min(caret, text().size());
    fit();
    if (onChange) onChange();
}

void TextField::insertText(std::string_view utf8Text) {
    std::string insert = utf8::clean(utf8Text);
    if (!multiline_) insert.erase(std::remove(insert.begin(), insert.end(), '\n'), insert.end());
    const std::string& current = text();
    if (maxChars_ > 0) {
        const size_t have = utf8::length(current);
        const size_t room = have >= static_cast<size_t>(maxChars_) ? 0 : maxChars_ - have;
        insert.resize(utf8::prefixBytes(insert, room));
    }
    if (insert.empty()) return;
    std::string next = current.substr(0, caret_) + insert + current.substr(caret_);
    replaceText(std::move(next), caret_ + insert.size());
}

void TextField::backspace() {
    if (caret_ == 0) return;
    const std::string& current = text();
    const size_t from = utf8::previous(current, caret_);
    replaceText(current.substr(0, from) + current.substr(caret_), from);
}

void TextField::deleteForward() {
    const std::string& current = text();
    if (caret_ >= current.size()) return;
    const size_t to = utf8::next(current, caret_);
    replaceText(current.substr(0, caret_) + current.substr(to), caret_);
}

void TextField::moveCaret(int characters) {
    for (; characters > 0; --characters) caret_ = utf8::next(text(), caret_);
    for (; characters < 0; ++characters) caret_ = utf8::previous(text(), caret_);
}

bool TextField::hitTest(double localX, double localY) const {
    return localX >= 0 && localY >= 0 && localX <= width_ && localY <= height_;
}

void TextField::draw(cairo_t* cr) const {
    cairo_save(cr);
    // The box clips its text, as a fixed-size field shows only what fits.
    if (textWidth() + 2 * kGutter > width_ + 0.5 || textHeight() + 2 * kGutter > height_ + 0.5) {
        cairo_rectangle(cr, 0, 0, width_, height_);
        cairo_clip(cr);
    }
    layout_.draw(cr, kGutter, kGutter);
    if (focused_ && type_ == TextFieldType::Input) {
        const TextLayout::Caret c = layout_.caret(caret_);
        const uint32_t rgb = format().color;
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
        cairo_set_line_width(cr, std::max(1.0, format().size / 16));
        cairo_move_to(cr, kGutter + c.x + 0.5, kGutter + c.y);
        cairo_line_to(cr, kGutter + c.x + 0.5, kGutter + c.y + c.height);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace rt
