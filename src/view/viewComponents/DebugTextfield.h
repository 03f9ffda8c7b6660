#pragma once
#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/text/TextField.h"

namespace rt {
class Fonts;
}

namespace zz {

// The on-screen debug log: a 500 x 500 multi-line, word-wrapped field on a white background that
// always shows its last line. Without fonts it only keeps the text.
class DebugTextfield : public rt::Container {
public:
    static constexpr double SIZE = 500;

    explicit DebugTextfield(const rt::Fonts* fonts);

    void appendText(const std::string& text);
    const std::string& text() const { return text_; }
    double fieldWidth() const { return SIZE; }
    // How far the text is scrolled up to show its last line.
    double scrolled() const { return field_ ? -field_->y() : 0; }

private:
    std::string text_;
    rt::TextFieldPtr field_;
    rt::ShapePtr window_;
};

}  // namespace zz
