#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rt::utf8 {

// Appends the UTF-8 form of a code point (invalid ones become U+FFFD).
void append(std::string& out, char32_t cp);
// Valid UTF-8 with line ends as '\n': broken bytes become U+FFFD, "\r\n" and '\r' become '\n', and control
// characters other than '\n' and '\t' are dropped (Pango refuses some of them).
std::string clean(std::string_view text);
// Number of code points.
size_t length(std::string_view text);
// Byte offset of the code point before / after `index` (clamped to the text).
size_t previous(std::string_view text, size_t index);
size_t next(std::string_view text, size_t index);
// Byte length of the first `count` code points.
size_t prefixBytes(std::string_view text, size_t count);

}  // namespace rt::utf8
