#pragma once
#include <string_view>

namespace rt {

class TextField;

// Which input field has the keyboard. The host feeds typed text (already composed UTF-8, as the window system
// delivers it) and editing keys here; a press on an input field focuses it, and the host clears the focus
// when a press lands anywhere else.
class TextFocus {
public:
    enum class Key { Backspace, Delete, Left, Right, Home, End, Enter };

    TextFocus() = default;
    ~TextFocus();
    TextFocus(const TextFocus&) = delete;
    TextFocus& operator=(const TextFocus&) = delete;

    // Moves the focus (nullptr: none); the field losing it hears onFocusOut, the one gaining it onFocusIn.
    void setFocus(TextField* field);
    TextField* focused() const { return focused_; }
    // True while an input field has the focus: the host turns the window system's text input on.
    bool wantsTextInput() const;

    void textInput(std::string_view utf8);
    void key(Key key);

    // A field being destroyed lets go of the focus without events.
    void forget(TextField* field);

private:
    TextField* focused_ = nullptr;
};

}  // namespace rt
