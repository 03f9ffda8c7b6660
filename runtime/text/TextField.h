#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/text/TextFormat.h"
#include "runtime/text/TextLayout.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {

class Fonts;
class TextFocus;

enum class TextFieldType { Dynamic, Input };

// A text field: a box of width × height with its text inside a 2 px gutter, laid out by TextLayout.
// Plain fields (`tf`) start in the Latin face; Unicode fields (`tf_sans`) in the Unicode face, and may run
// right to left. The box takes pointer presses; an input field pressed on the stage takes the keyboard
// through the stage's TextFocus and sends Event::CHANGE after each typed edit, FOCUS_IN and FOCUS_OUT when
// the focus comes and goes (all three bubble).
class TextField : public DisplayObject {
public:
    enum class Kind { Plain, Unicode };
    static constexpr double kGutter = 2;
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit TextField(const Fonts& fonts, Kind kind = Kind::Plain);
    ~TextField() override;

    Kind kind() const { return kind_; }
    bool isUnicode() const { return kind_ == Kind::Unicode; }

    // Text. Setting text or HTML by code sends no change event and ignores maxChars.
    void setText(std::string_view text);
    const std::string& text() const { return layout_.text(); }
    void setHtmlText(std::string_view html);
    // The HTML last set, or the plain text escaped as HTML.
    std::string htmlText() const;

    // The format of the whole field: face by library name, size, colour, bold, alignment, spacing.
    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return layout_.format(); }

    // The box in the field's own units. Unlike other objects, setting the width or height of a text field
    // resizes its box and never scales it (tweens of width and height do the same).
    double width() const { return width_; }
    double height() const { return height_; }
    void setWidth(double w);
    void setHeight(double h);

    void setAutoSize(AutoSize mode);
    AutoSize autoSize() const { return autoSize_; }
    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }
    // Multi-line input fields take Enter and typed line breaks; single-line ones drop them.
    void setMultiline(bool on) { multiline_ = on; }
    bool multiline() const { return multiline_; }
    void setDirection(TextDirection direction);
    TextDirection direction() const { return layout_.direction(); }
    bool rightToLeft() const { return layout_.rightToLeft(); }
    // Kept for the callers that set it; text is never selected by the pointer.
    void setSelectable(bool on) { selectable_ = on; }
    bool selectable() const { return selectable_; }
    void setType(TextFieldType type);
    TextFieldType type() const { return type_; }
    // Most characters typed input may hold; 0 = no limit.
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    int maxChars() const { return maxChars_; }

    double textWidth() const { return layout_.textWidth(); }
    double textHeight() const { return layout_.textHeight(); }
    int numLines() const { return layout_.numLines(); }
    // Where the text's glyphs are drawn, in the field's own units (empty without text); what lies outside
    // the box is clipped away.
    Rect inkBounds() const;
    const TextLayout& layout() const { return layout_; }

    // Input editing, as TextFocus drives it; each edit that changes the text sends one Event::CHANGE.
    bool hasFocus() const { return focus_ != nullptr; }
    size_t caretIndex() const;  // in characters
    void setCaretIndex(size_t characters);
    void placeCaretAt(double localX, double localY);
    void insertText(std::string_view utf8);
    void backspace();
    void deleteForward();
    void moveCaret(int characters);
    void moveCaretToStart();
    void moveCaretToEnd();

    // DisplayObject
    void draw(RenderContext& ctx) const override;
    Rect contentBounds() const override { return {0, 0, width_, height_}; }
    // Glyphs may reach a little past the box (accents, swashes).
    Rect damageBounds() const override { return contentBounds().inflated(format().size * 0.25); }
    bool hitTestContent(double x, double y) const override;
    bool isInteractive() const override { return true; }
    double tweenProperty(std::string_view name) const override;
    void setTweenProperty(std::string_view name, double value) override;

protected:
    void onStageChanged(bool added) override;

private:
    friend class TextFocus;
    void setFocus(TextFocus* focus);
    void fit();
    void replaceText(std::string text, size_t caret);
    void setCaret(size_t byteIndex);

    TextLayout layout_;
    Kind kind_;
    double width_ = 100, height_ = 100;
    AutoSize autoSize_ = AutoSize::None;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool selectable_ = true;
    TextFieldType type_ = TextFieldType::Dynamic;
    int maxChars_ = 0;
    TextFocus* focus_ = nullptr;  // set while the field has the focus
    size_t caret_ = 0;            // byte index into text()
    unsigned drawnRevision_ = ~0u;  // the layout revision and box the stage last heard of
    double drawnWidth_ = -1, drawnHeight_ = -1;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace rt
