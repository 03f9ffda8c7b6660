#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/display/Geometry.h"

namespace rt::svg {

// A syntax error inside one attribute value; the document reader adds file and line.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The display tree's geometry: SVG's matrix(a b c d e f) is Matrix{a, b, c, d, tx, ty}.
using rt::Point;
using rt::Rect;
using Affine = rt::Matrix;

// Parses an SVG transform list: matrix, translate, scale, rotate (with optional centre), skewX, skewY.
Affine parseTransform(std::string_view text);

// Scans numbers the way SVG writes them: "10-5" is two numbers, ".5.5" too; commas and blanks separate.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : text_(text) {}
    void skipSeparators();
    bool atEnd();
    double number();
    // An arc flag: a single '0' or '1', which may touch the next number.
    bool flag();
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void advance() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A single length such as "12", "12.5px" or "-3"; percent and other units are refused.
double parseLength(std::string_view text);
// A number or a percentage ("50%" gives 0.5).
double parseFraction(std::string_view text);

}  // namespace rt::svg
