#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt::svg {

// A syntax error inside one attribute value; the document reader adds file and line.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// An affine map in SVG's matrix(a b c d e f) order: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine translate(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(double degrees);

    // this ∘ inner: inner is applied first, as with nested SVG transforms.
    Affine operator*(const Affine& inner) const;
    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    double determinant() const { return a * d - b * c; }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
    bool operator==(const Affine&) const = default;
};

// Parses an SVG transform list: matrix, translate, scale, rotate (with optional centre), skewX, skewY.
Affine parseTransform(std::string_view text);

// Scans numbers the way SVG writes them: "10-5" is two numbers, ".5.5" too; commas and blanks separate.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : text_(text) {}
    void skipSeparators();
    bool atEnd();
    bool atNumber();
    double number();
    // An arc flag: a single '0' or '1', which may touch the next number.
    bool flag();
    std::size_t position() const { return pos_; }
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
