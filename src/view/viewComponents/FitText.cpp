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

void shrinkToFit(rt::TextField& field, const DrawnText& drawn, double maxWidth, double minSize) {
    setSize(field, drawn.size);
    const double fullHeight = field.textHeight();
    double size = drawn.size;
    // Text width follows the size closely but not exactly (hinting, kerning): a few steps settle it.
    for (int step = 0; step < 8 && field.textWidth() > maxWidth && size > minSize; ++step) {
        const double next = std::floor(size * maxWidth / field.textWidth() * 10) / 10;
        size = std::max(minSize, std::min(next, size - 0.5));
        setSize(field, size);
    }
    field.setY(drawn.y + (fullHeight - field.textHeight()) / 2);
}

}  // namespace zz
