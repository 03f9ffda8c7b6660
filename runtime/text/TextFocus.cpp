#include "runtime/text/TextFocus.h"

#include "runtime/text/TextField.h"

namespace rt {

TextFocus::~TextFocus() {
    if (focused_) focused_->focused_ = false;
}

void TextFocus::setFocus(TextField* field) {
    if (field == focused_) return;
    TextField* old = focused_;
    focused_ = field;
    if (old) old->setFocused(false);
    // The old field's handler may have moved the focus on; only a field still chosen hears it gained it.
    if (field && focused_ == field) {
        field->setFocusManager(this);
        field->setFocused(true);
    }
}

bool TextFocus::wantsTextInput() const { return focused_ && focused_->type() == TextFieldType::Input; }

void TextFocus::textInput(std::string_view utf8) {
    if (wantsTextInput()) focused_->insertText(utf8);
}

void TextFocus::key(Key key) {
    if (!wantsTextInput()) return;
    TextField& f = *focused_;
    const int forward = f.rightToLeft() ? -1 : 1;  // arrows move the way the text reads on screen
    switch (key) {
        case Key::Backspace: f.backspace(); break;
        case Key::Delete: f.deleteForward(); break;
        case Key::Left: f.moveCaret(-forward); break;
        case Key::Right: f.moveCaret(forward); break;
        case Key::Home: f.moveCaretToStart(); break;
        case Key::End: f.moveCaretToEnd(); break;
        case Key::Enter:
            if (f.multiline()) f.insertText("\n");
            break;
    }
}

void TextFocus::forget(TextField* field) {
    if (focused_ == field) focused_ = nullptr;
}

}  // namespace rt
