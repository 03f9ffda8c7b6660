/*
 * Shrinks a text field's font in measured steps until its text fits a box, then corrects its
 * vertical place.
 */
#include "view/viewComponents/FitText.h"

#include <algorithm>
#include <cmath>

namespace zz {

namespace {

void setSize(rt::TextField& field, double size) {
    rt::TextFormat format = field.format();
    format.size = size;
    field.setFormat(format);
}

}  // namespace

void shrinkToFit(rt::TextField& field, const DrawnText& drawn, double maxWidth, double maxHeight, double minSize) {
    // Starting from the drawn size keeps repeated calls from shrinking the text further each time.
    setSize(field, drawn.size);
    const double fullHeight = field.textHeight();
    const bool tooTall = fullHeight > maxHeight;
    double size = drawn.size;
    // Text size follows the font size closely but not exactly (hinting, kerning): a few steps settle it.
    for (int step = 0; step < 8 && size > minSize; ++step) {
        const double scale = std::min(maxWidth / field.textWidth(), maxHeight / field.textHeight());
        if (scale >= 1) break;
        // At size 20, text 250 wide in a width of 200 has scale 0.8 and goes to 16. A scale of
        // 0.99 would give 19.8, so the half-point minimum step takes it to 19.5.
        const double next = std::floor(size * scale * 10) / 10;
        size = std::max(minSize, std::min(next, size - 0.5));
        setSize(field, size);
    }
    if (tooTall && drawn.middle >= 0)
        field.setY(drawn.middle - rt::TextField::kGutter - field.textHeight() / 2);
    else
        field.setY(drawn.y + (fullHeight - field.textHeight()) / 2);
}

}  // namespace zz
