/*
 * Collects text in one growing field and, once it is taller than the window, moves the field up by
 * the excess.
 */
#include "view/viewComponents/DebugTextfield.h"

#include <algorithm>

namespace zz {

DebugTextfield::DebugTextfield(const rt::Fonts* fonts) {
    setName("DebugTextfield");
    graphics().beginFill(0xFFFFFF);
    graphics().drawRect(0, 0, SIZE, SIZE);
    graphics().endFill();
    if (!fonts) return;
    field_ = std::make_shared<rt::TextField>(*fonts);
    rt::TextFormat format;
    format.font = "Arial";
    format.size = 24;
    field_->setFormat(format);
    field_->setWordWrap(true);
    field_->setMultiline(true);
    field_->setWidth(SIZE);
    field_->setHeight(SIZE);
    addChild(field_);
    // The field grows with its text and slides up behind this window.
    window_ = std::make_shared<rt::Shape>();
    window_->graphics().beginFill(0xFFFFFF);
    window_->graphics().drawRect(0, 0, SIZE, SIZE);
    window_->graphics().endFill();
    addChild(window_);
    field_->setMask(window_);
}

void DebugTextfield::appendText(const std::string& text) {
    text_ += text;
    if (!field_) return;
    field_->setText(text_);
    // The gutter counts twice, above and below the text. A full height of 620 makes the field 620
    // high at y = -120; one of 300 keeps it 500 high at y = 0.
    const double full = field_->textHeight() + 2 * rt::TextField::kGutter;
    field_->setHeight(std::max(SIZE, full));
    field_->setY(-std::max(0.0, full - SIZE));
}

}  // namespace zz
