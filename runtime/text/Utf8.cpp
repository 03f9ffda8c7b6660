/*
 * Writes code points as UTF-8, cleans incoming text and steps through text by byte index. clean()
 * decodes strictly and repairs what fails. The counting and stepping functions look only at
 * continuation bytes, so their results match real characters only on well-formed text, such as
 * clean() returns.
 */
#include "runtime/text/Utf8.h"

namespace rt::utf8 {

void append(std::string& out, char32_t cp) {
    // Surrogates and values above U+10FFFF have no valid UTF-8 form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 02 and 2C and becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// Decodes one code point at `i`; returns its byte length, 0 for a broken sequence.
size_t decode(std::string_view s, size_t i, char32_t& cp) {
    // Reads without a bounds check: i must lie inside the text, and further bytes are read only
    // after the length test below.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = b(0);
    size_t len;
    char32_t min;
    if (c < 0x80) { cp = c; return 1; }
    // min is the smallest value that needs this many bytes. C0 80 decodes to 0, which is below
    // 0x80, and is refused as overlong.
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text counts as broken.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t len = decode(text, i, cp);
        if (len == 0) {
            append(out, 0xFFFD);
            // Skips one byte only, so a good character after a broken start survives: E2 41 gives
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        i += len;
        if (cp == '\r') {
            // i already stands after the '\r', so "\r\n" gives one line end and "\r\r" gives two.
            if (i < text.size() && text[i] == '\n') ++i;
            out += '\n';
        } else if ((cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7F) {
            continue;
        } else {
            // The bytes were just checked, so they are copied as they stand.
            out.append(text.substr(i - len, len));
        }
    }
    return out;
}

size_t length(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

// From inside a character this goes to that character's own start; at 0 it stays at 0.
size_t previous(std::string_view text, size_t index) {
    if (index > text.size()) index = text.size();
    if (index == 0) return 0;
    --index;
    while (index > 0 && isContinuation(text[index])) --index;
    return index;
}

// Always moves at least one byte before the end, so loops built on it finish.
size_t next(std::string_view text, size_t index) {
    if (index >= text.size()) return text.size();
    ++index;
    while (index < text.size() && isContinuation(text[index])) ++index;
    return index;
}

// For "aé" a count of 2 gives 3 bytes; a count beyond the text gives its full size.
size_t prefixBytes(std::string_view text, size_t count) {
    size_t i = 0;
    while (count > 0 && i < text.size()) {
        i = next(text, i);
        --count;
    }
    return i;
}

}  // namespace rt::utf8
