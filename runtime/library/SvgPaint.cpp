/*
 * Turns the text of SVG presentation properties into typed style values. applyStyleAttribute cuts
 * a style string into name and value pairs and hands them to applyProperty, which picks a parser
 * by name and writes the result into one of two structs: InheritedStyle for what passes on to
 * children, ElementStyle for what the element says about itself. Paints go through parsePaint,
 * which tries none and url first and leaves the rest to parseColor. A gradient comes out as an id
 * only, still to be resolved.
 */
#include "runtime/library/SvgPaint.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace rt::svg {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, and a plain char can be negative
    // for bytes above 127, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Gives 0 to 15, or -1 for anything that is not a hex digit, which parseColor turns into an error;
// 'B' and 'b' both give 11.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Names must be in lower case, because parseColor lowers the text before comparing.
const std::pair<const char*, std::uint32_t> kNamedColors[] = {
    {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},    {"lime", 0x00FF00},
    {"green", 0x008000}, {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500},
    {"purple", 0x800080}, {"gray", 0x808080}, {"grey", 0x808080},   {"silver", 0xC0C0C0},
    {"maroon", 0x800000}, {"navy", 0x000080}, {"teal", 0x008080},   {"olive", 0x808000},
    {"aqua", 0x00FFFF},  {"cyan", 0x00FFFF},  {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF},
    {"pink", 0xFFC0CB},  {"brown", 0xA52A2A}, {"gold", 0xFFD700},
};

double opacityValue(std::string_view v) {
    // Out-of-range opacities are pulled to the nearest limit, not refused: "150%" parses as 1.5
    // and becomes 1.
    return std::clamp(parseFraction(v), 0.0, 1.0);
}

}  // namespace

Color parseColor(std::string_view text) {
    std::string_view t = trim(text);
    if (!t.empty() && t[0] == '#') {
        std::string_view hex = t.substr(1);
        std::uint32_t value = 0;
        for (char c : hex) {
            int d = hexDigit(c);
            if (d < 0) throw SyntaxError("bad colour \"" + std::string(text) + "\"");
            // Digits past the eighth push earlier ones out of the 32 bits; the length checks after
            // the loop refuse such text anyway.
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        if (hex.size() == 6) return {value, 1};
        if (hex.size() == 3) {
            std::uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
            // Multiplying by 17 doubles a hex digit (0x8 becomes 0x88), so "#f80" gives 15, 8, 0,
            // then 255, 136, 0, which is 0xFF8800.
            return {(r * 17) << 16 | (g * 17) << 8 | (b * 17), 1};
        }
        throw SyntaxError("bad colour \"" + std::string(text) + "\"");
    }
    std::string name = lower(t);
    if (name.rfind("rgb(", 0) == 0 && name.back() == ')') {
        // The five characters taken off are the "rgb(" in front and the ")" at the end.
        std::string_view inner = std::string_view(name).substr(4, name.size() - 5);
        std::uint32_t value = 0;
        int parts = 0;
        std::size_t pos = 0;
        // With <= rather than <, an empty part after a trailing comma is still handed to
        // parseFraction and not silently dropped.
        while (pos <= inner.size()) {
            std::size_t comma = inner.find(',', pos);
            std::string_view part = inner.substr(pos, comma == std::string_view::npos ? inner.npos : comma - pos);
            part = trim(part);
            double v = part.ends_with('%') ? parseFraction(part) * 255 : parseFraction(part);
            // Each part moves the earlier ones up a byte: "rgb(255, 50%, 0)" goes 0xFF, 0xFF80,
            // 0xFF8000, as 50% is 127.5 and rounds to 128. With more than three parts the first is
            // shifted out, but the count check then throws.
            value = value << 8 | static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0)));
            ++parts;
            if (comma == std::string_view::npos) break;
            pos = comma + 1;
        }
        if (parts != 3) throw SyntaxError("bad colour \"" + std::string(text) + "\"");
        return {value, 1};
    }
    if (name == "transparent") return {0, 0};
    for (const auto& [n, rgb] : kNamedColors) {
        if (name == n) return {rgb, 1};
    }
    throw SyntaxError("unsupported colour \"" + std::string(text) + "\"");
}

Paint parsePaint(std::string_view text) {
    std::string_view t = trim(text);
    Paint p;
    if (t == "none") return p;
    if (t.rfind("url(", 0) == 0) {
        std::size_t close = t.find(')');
        if (close == std::string_view::npos) throw SyntaxError("bad paint \"" + std::string(text) + "\"");
        std::string_view ref = trim(t.substr(4, close - 4));
        // For a lone quote the length wraps round to a huge number, substr cuts it to the empty
        // rest, and the next check refuses it.
        if (!ref.empty() && (ref.front() == '"' || ref.front() == '\'')) ref = ref.substr(1, ref.size() - 2);
        if (ref.empty() || ref[0] != '#') throw SyntaxError("paint must reference a local #id: \"" + std::string(text) + "\"");
        p.kind = Paint::Kind::Gradient;
        p.gradientId = std::string(ref.substr(1));
        return p;
    }
    p.kind = Paint::Kind::Solid;
    p.color = parseColor(t);
    return p;
}

bool applyProperty(std::string_view name, std::string_view value, InheritedStyle& s, ElementStyle& own) {
    std::string_view v = trim(value);
    // Leaves both structs untouched, so the inherited value stands as long as the caller starts
    // from a copy of the parent's style.
    if (v == "inherit") return true;
    if (name == "fill") s.fill = parsePaint(v);
    else if (name == "stroke") s.stroke = parsePaint(v);
    else if (name == "fill-opacity") s.fillOpacity = opacityValue(v);
    else if (name == "stroke-opacity") s.strokeOpacity = opacityValue(v);
    else if (name == "opacity") own.opacity = opacityValue(v);
    else if (name == "stroke-width") s.strokeWidth = parseLength(v);
    else if (name == "stroke-miterlimit") s.miterLimit = parseLength(v);
    else if (name == "fill-rule") {
        if (v == "nonzero") s.fillRule = FillRule::NonZero;
        else if (v == "evenodd") s.fillRule = FillRule::EvenOdd;
        else throw SyntaxError("bad fill-rule \"" + std::string(v) + "\"");
    } else if (name == "stroke-linecap") {
        if (v == "butt") s.lineCap = LineCap::None;
        else if (v == "round") s.lineCap = LineCap::Round;
        else if (v == "square") s.lineCap = LineCap::Square;
        else throw SyntaxError("bad stroke-linecap \"" + std::string(v) + "\"");
    } else if (name == "stroke-linejoin") {
        if (v == "miter") s.lineJoin = LineJoin::Miter;
        else if (v == "round") s.lineJoin = LineJoin::Round;
        else if (v == "bevel") s.lineJoin = LineJoin::Bevel;
        else throw SyntaxError("bad stroke-linejoin \"" + std::string(v) + "\"");
    } else if (name == "display") own.displayNone = v == "none";
    else if (name == "visibility") {
        bool visible = v == "visible";
        if (!visible && v != "hidden" && v != "collapse") throw SyntaxError("bad visibility \"" + std::string(v) + "\"");
        // Stored twice: own records that the element named visibility itself, s passes the value
        // on to its children.
        own.visible = visible;
        s.visible = visible;
    } else if (name == "font-family") s.fontFamily = std::string(v);
    else if (name == "font-size") s.fontSize = parseLength(v);
    else if (name == "font-weight") s.fontWeight = std::string(v);
    else if (name == "text-anchor") {
        if (v != "start" && v != "middle" && v != "end") throw SyntaxError("bad text-anchor \"" + std::string(v) + "\"");
        s.textAnchor = std::string(v);
    } else return false;
    return true;
}

void applyStyleAttribute(std::string_view style, InheritedStyle& inherited, ElementStyle& own) {
    std::size_t pos = 0;
    while (pos < style.size()) {
        std::size_t semi = style.find(';', pos);
        std::string_view decl = style.substr(pos, semi == std::string_view::npos ? style.npos : semi - pos);
        // Moves on before the empty check below, so that "fill: red;;" skips the empty piece
        // instead of finding it again forever.
        pos = semi == std::string_view::npos ? style.size() : semi + 1;
        decl = trim(decl);
        if (decl.empty()) continue;
        std::size_t colon = decl.find(':');
        if (colon == std::string_view::npos) throw SyntaxError("bad style declaration \"" + std::string(decl) + "\"");
        // Splits at the first colon, so a value may contain more of them. The result is ignored,
        // which lets unsupported properties pass without an error.
        applyProperty(trim(decl.substr(0, colon)), trim(decl.substr(colon + 1)), inherited, own);
    }
}

}  // namespace rt::svg
