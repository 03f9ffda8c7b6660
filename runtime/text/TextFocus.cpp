#include "runtime/text/TextFocus.h"

#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

namespace rt {

TextFocus::TextFocus(Stage& stage) : stage_(&stage) {
    listener_ = stage.addEventListener(PointerEvent::MOUSE_DOWN, [this](Event& e) { pressed(e); });
}

TextFocus::~TextFocus() {
    if (stage_) stage_->removeEventListener(listener_);
    if (focused_) focused_->focus_ = nullptr;
}

void TextFocus::pressed(Event& event) {
    auto* field = dynamic_cast<TextField*>(event.targetObject());
    if (!field || field->type() != TextFieldType::Input) {
        setFocus(nullptr);
        return;
    }
    setFocus(field);
    if (focused_ != field) return;  // a focus handler moved it elsewhere
    if (auto* p = event.as<PointerEvent>()) field->placeCaretAt(p->localX, p->localY);
}

void TextFocus::setFocus(TextField* field) {
    if (field && field->type() != TextFieldType::Input) field = nullptr;
    if (field == focused_) return;
    // Keep both alive while their handlers run.
    auto keepOld = focused_ ? focused_->weak_from_this().lock() : nullptr;
    auto keepNew = field ? field->weak_from_this().lock() : nullptr;
    TextField* old = focused_;
    focused_ = field;
    if (old) old->setFocus(nullptr);
    // The old field's handler may have moved the focus on; only a field still chosen hears it gained it.
    if (field && focused_ == field) field->setFocus(this);
}

void TextFocus::textInput(std::string_view utf8) {
    if (!focused_) return;
    auto keep = focused_->weak_from_this().lock();
    focused_->insertText(utf8);
}

void TextFocus::key(Key key) {
    if (!focused_) return;
    auto keep = focused_->weak_from_this().lock();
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
