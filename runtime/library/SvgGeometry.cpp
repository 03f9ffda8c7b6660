/*
 * Turns SVG attribute text into numbers and affine matrices. NumberScanner walks a string view
 * with one cursor, pos_, which its calls share, so values must be read in the order they are
 * written. parseTransform finds each name(...) group itself and hands the text inside the
 * parentheses to a scanner, while parseLength and parseFraction strip a unit suffix and require
 * exactly one number. Malformed input surfaces as SyntaxError.
 */
#include "runtime/library/SvgGeometry.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace rt::svg {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

void NumberScanner::skipSeparators() {
    while (pos_ < text_.size() && (isBlank(text_[pos_]) || text_[pos_] == ',')) ++pos_;
}

// Moves the cursor past separators before testing, so trailing blanks or commas count as the end.
bool NumberScanner::atEnd() {
    skipSeparators();
    return pos_ >= text_.size();
}

// Finds the extent of the literal by hand, then converts just that slice. A sign or second point
// ends a number, so "10-5" reads as 10 and -5, and "1.5.5" as 1.5 and .5.
double NumberScanner::number() {
    skipSeparators();
    std::size_t start = pos_;
    std::size_t i = pos_;
    if (i < text_.size() && (text_[i] == '-' || text_[i] == '+')) ++i;
    // Counts digits on both sides of the point: ".5" and "5." pass, while "." or a lone sign
    // throws.
    std::size_t digits = 0;
    while (i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i]))) ++i, ++digits;
    if (i < text_.size() && text_[i] == '.') {
        ++i;
        while (i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i]))) ++i, ++digits;
    }
    if (digits == 0) {
        throw SyntaxError("expected a number at \"" + std::string(text_.substr(start, 12)) + "\"");
    }
    // The exponent is taken only if a digit follows; in "2em" the number is 2 and "em" stays
    // unread.
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text_.size() && (text_[j] == '-' || text_[j] == '+')) ++j;
        if (j < text_.size() && std::isdigit(static_cast<unsigned char>(text_[j]))) {
            while (j < text_.size() && std::isdigit(static_cast<unsigned char>(text_[j]))) ++j;
            i = j;
        }
    }
    std::string_view literal = text_.substr(start, i - start);
    // std::from_chars rejects a leading plus.
    if (literal.front() == '+') literal.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    // Also catches values outside the range of double, such as "1e999".
    if (ec != std::errc() || end != literal.data() + literal.size()) {
        throw SyntaxError("bad number \"" + std::string(literal) + "\"");
    }
    pos_ = i;
    return value;
}

// Consumes exactly one character because arc flags may be packed together: "0110" yields flags 0
// and 1, then number() reads 10.
bool NumberScanner::flag() {
    skipSeparators();
    if (pos_ < text_.size() && (text_[pos_] == '0' || text_[pos_] == '1')) return text_[pos_++] == '1';
    throw SyntaxError("expected an arc flag 0 or 1");
}

// Blank text returns a default-constructed Affine.
Affine parseTransform(std::string_view text) {
    Affine result;
    std::size_t pos = 0;
    while (true) {
        while (pos < text.size() && (isBlank(text[pos]) || text[pos] == ',')) ++pos;
        if (pos >= text.size()) break;
        std::size_t nameStart = pos;
        while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]))) ++pos;
        std::string_view name = text.substr(nameStart, pos - nameStart);
        while (pos < text.size() && isBlank(text[pos])) ++pos;
        if (name.empty() || pos >= text.size() || text[pos] != '(') {
            throw SyntaxError("bad transform \"" + std::string(text) + "\"");
        }
        std::size_t close = text.find(')', pos);
        if (close == std::string_view::npos) throw SyntaxError("unclosed transform \"" + std::string(text) + "\"");
        NumberScanner scan(text.substr(pos + 1, close - pos - 1));
        std::vector<double> v;
        while (!scan.atEnd()) v.push_back(scan.number());
        pos = close + 1;

        auto need = [&](std::size_t lo, std::size_t hi) {
            if (v.size() < lo || v.size() > hi) {
                throw SyntaxError("wrong number of values in " + std::string(name) + "()");
            }
        };
        Affine m;
        if (name == "matrix") {
            need(6, 6);
            m = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate") {
            need(1, 2);
            m = Affine::translation(v[0], v.size() > 1 ? v[1] : 0);
        } else if (name == "scale") {
            need(1, 2);
            // A single value scales both axes.
            m = Affine::scaling(v[0], v.size() > 1 ? v[1] : v[0]);
        } else if (name == "rotate") {
            if (v.size() != 1 && v.size() != 3) throw SyntaxError("rotate() takes 1 or 3 values");
            m = Affine::rotationDegrees(v[0]);
            // Moves the pivot to the origin, rotates, then moves it back, leaving the pivot fixed.
            if (v.size() == 3) m = Affine::translation(v[1], v[2]) * m * Affine::translation(-v[1], -v[2]);
        } else if (name == "skewX") {
            need(1, 1);
            m = {1, 0, std::tan(v[0] * kPi / 180), 1, 0, 0};
        } else if (name == "skewY") {
            need(1, 1);
            m = {1, std::tan(v[0] * kPi / 180), 0, 1, 0, 0};
        } else {
            throw SyntaxError("unknown transform " + std::string(name) + "()");
        }
        // Multiplying on the right keeps the written order: "translate(10) scale(2)" scales first,
        // taking x = 3 to 16.
        result = result * m;
    }
    return result;
}

double parseLength(std::string_view text) {
    std::string_view t = trimmed(text);
    // The size check leaves a bare "px" intact, so number() rejects it.
    if (t.size() > 2 && t.substr(t.size() - 2) == "px") t.remove_suffix(2);
    NumberScanner scan(t);
    double v = scan.number();
    if (!scan.atEnd()) throw SyntaxError("unsupported length \"" + std::string(text) + "\" (plain numbers only)");
    return v;
}

// "50%" gives 0.5 and "0.5" stays 0.5; nothing is clamped, so "150%" gives 1.5.
double parseFraction(std::string_view text) {
    std::string_view t = trimmed(text);
    bool percent = !t.empty() && t.back() == '%';
    if (percent) t.remove_suffix(1);
    NumberScanner scan(t);
    double v = scan.number();
    if (!scan.atEnd()) throw SyntaxError("bad number \"" + std::string(text) + "\"");
    return percent ? v / 100 : v;
}

}  // namespace rt::svg
