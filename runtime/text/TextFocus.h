#pragma once
#include "runtime/display/Event.h"

#include <string_view>

namespace rt {

class Stage;
class TextField;

// Which input field has the keyboard. Given the stage, it watches its presses: a press on an input field
// focuses it and puts the caret under the pointer, a press anywhere else takes the focus away. The host
// feeds typed text (composed UTF-8, as the window system delivers it) and editing keys here, and turns the
// window system's text input on while wantsTextInput() says so. The stage must outlive it.
class TextFocus {
public:
    enum class Key { Backspace, Delete, Left, Right, Home, End, Enter };

    TextFocus() = default;
    explicit TextFocus(Stage& stage);
    ~TextFocus();
    TextFocus(const TextFocus&) = delete;
    TextFocus& operator=(const TextFocus&) = delete;

    // Moves the focus (nullptr: none). The field losing it hears FOCUS_OUT, then the one gaining it FOCUS_IN
    // with the caret at its end. Only input fields take the focus.
    void setFocus(TextField* field);
    TextField* focused() const { return focused_; }
    bool wantsTextInput() const { return focused_ != nullptr; }

    void textInput(std::string_view utf8);
    void key(Key key);

    // A field being destroyed lets go of the focus without events.
    void forget(TextField* field);

private:
    void pressed(Event& event);

    Stage* stage_ = nullptr;
    ListenerId listener_ = 0;
    TextField* focused_ = nullptr;
};

}  // namespace rt
