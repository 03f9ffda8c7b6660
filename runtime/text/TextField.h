#pragma once
#include "runtime/text/TextFormat.h"
#include "runtime/text/TextLayout.h"

#include <functional>
#include <string>
#include <string_view>

typedef struct _cairo cairo_t;

namespace rt {

class Fonts;
class TextFocus;

enum class TextFieldType { Dynamic, Input };

// A text field: a box of width × height with its text inside a 2 px gutter, laid out by TextLayout.
// Plain fields (`tf`) default to the Latin face; Unicode fields (`tf_sans`) to the Unicode face and may run
// right to left. Input fields take typed text from the TextFocus they are given.
class TextField {
public:
    enum class Kind { Plain, Unicode };
    static constexpr double kGutter = 2;

    explicit TextField(const Fonts& fonts, Kind kind = Kind::Plain);
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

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

    // The box, in the field's own units. Position lives with the caller until the field joins the display tree.
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x) { x_ = x; }
    void setY(double y) { y_ = y; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setWidth(double w);
    void setHeight(double h);

    void setAutoSize(AutoSize mode);
    AutoSize autoSize() const { return autoSize_; }
    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }
    // Multi-line input fields take Enter and pasted line breaks; single-line ones drop them.
    void setMultiline(bool on) { multiline_ = on; }
    bool multiline() const { return multiline_; }
    void setDirection(TextDirection direction);
    TextDirection direction() const { return layout_.direction(); }
    bool rightToLeft() const { return layout_.rightToLeft(); }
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
    const TextLayout& layout() const { return layout_; }

    // Input. A press on an input field focuses it through its focus manager and puts the caret at the press.
    void setFocusManager(TextFocus* focus) { focus_ = focus; }
    TextFocus* focusManager() const { return focus_; }
    bool press(double localX, double localY);
    bool hasFocus() const { return focused_; }
    size_t caretIndex() const;  // in characters
    void setCaretIndex(size_t characters);
    // What the focus manager calls with typed text and editing keys; each edit sends one change event.
    void insertText(std::string_view utf8);
    void backspace();
    void deleteForward();
    void moveCaret(int characters);
    void moveCaretToStart() { caret_ = 0; }
    void moveCaretToEnd() { caret_ = text().size(); }

    std::function<void()> onChange;
    std::function<void()> onFocusIn;
    std::function<void()> onFocusOut;

    // The box at (0, 0) of the current transform.
    bool hitTest(double localX, double localY) const;
    void draw(cairo_t* cr) const;

private:
    friend class TextFocus;
    void setFocused(bool focused);
    void fit();
    void replaceText(std::string text, size_t caret);

    TextLayout layout_;
    Kind kind_;
    double x_ = 0, y_ = 0;
    double width_ = 100, height_ = 100;
    AutoSize autoSize_ = AutoSize::None;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool selectable_ = true;
    TextFieldType type_ = TextFieldType::Dynamic;
    int maxChars_ = 0;
    TextFocus* focus_ = nullptr;
    bool focused_ = false;
    size_t caret_ = 0;  // byte index into text()
};

}  // namespace rt
