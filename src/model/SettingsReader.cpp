/*
 * Turns the raw bytes of a settings file into a Content of plain texts, and offers the conversions
 * from such texts to numbers and grade entries. read() first parses the whole input as one XML
 * document; when that fails, it decodes the bytes and scans for single elements, filling the same
 * two maps. Reading converts no values: numberOf, leadingInteger and gradeEntries are separate
 * steps that share no state with it and report bad input through their results.
 */
#include "model/SettingsReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "model/modelComponents/GameSettings.h"
#include "runtime/io/Xml.h"

namespace zz::settings {

// Each name is both the element looked for and the key in Content::values, so its exact spelling
// matters to both readers.
const std::vector<std::string> kValueNames = {"language",         "assetslanguage", "assetsversion",
                                              "completedAllGames", "videoEnabled",   "streamingEnabled",
                                              "streamingInfoDone"};

namespace {

std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r\n\f\v";
    auto first = s.find_first_not_of(blanks);
    // A text of blanks alone gives an empty view with null data(), so callers must test for
    // emptiness before reading its first character.
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// The lead byte holds the top bits and each further byte six more: 0xE9 becomes C3 A9, 0x20AC
// becomes E2 82 AC. fromUtf16 passes no surrogates and nothing above 0x10FFFF, so four bytes are
// enough.
void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t i) -> std::uint32_t {
        auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    // An odd byte at the end forms no unit and is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The low
                // half is consumed only when it fits; otherwise the next round decodes that unit
                // by itself.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;  // a lone half of a pair
        appendUtf8(out, c);
    }
    return out;
}

// Each complete element `<name ...>...</name>` or `<name .../>` in the text, parsed on its own; one cut
// off or spoilt is skipped and the search goes on after its start.
template <class Found>
void eachElement(std::string_view text, const std::string& name, Found&& found) {
    const std::string open = "<" + name, close = "</" + name + ">";
    std::size_t at = 0;
    while ((at = text.find(open, at)) != std::string_view::npos) {
        const std::size_t after = at + open.size();
        if (after >= text.size()) return;
        const char next = text[after];
        // The name must end here, or a search for "game" would also stop at "<games>".
        if (next != '>' && next != '/' && next != ' ' && next != '\t' && next != '\r' && next != '\n') {
            at = after;
            continue;
        }
        std::size_t end = std::string_view::npos;
        const std::size_t tagEnd = text.find('>', after);
        if (tagEnd == std::string_view::npos) return;
        if (text[tagEnd - 1] == '/') {
            end = tagEnd + 1;
        } else {
            const std::size_t closing = text.find(close, tagEnd);
            if (closing == std::string_view::npos) return;
            end = closing + close.size();
        }
        auto doc = rt::xml::Document::parse(text.substr(at, end - at));
        if (doc.ok() && doc.root().name() == name && !found(doc.root())) return;
        // Resuming just after the opening name, not after the closing tag, rescues an element
        // swallowed by a broken one: in <game id="1">1,2<game id="2">3</game> the first slice
        // fails to parse, and the second start is still found.
        at = after;
    }
}

Content readWellFormed(const rt::xml::Document& doc) {
    Content content;
    content.wellFormed = true;
    const auto root = doc.root();
    // try_emplace leaves an existing id alone, so a repeated game never overwrites the first.
    for (const auto& node : root.child("games").children("game"))
        content.games.try_emplace(node.attribute("id"),
                                  Content::Game{node.text(), node.attribute("hour"), node.attribute("minute")});
    for (const auto& name : kValueNames)
        if (auto node = root.child(name)) content.values[name] = node.text();
    return content;
}

Content readDamaged(std::string_view bytes) {
    Content content;
    const std::string text = asUtf8(bytes);
    eachElement(text, "game", [&](const rt::xml::Node& node) {
        content.games.try_emplace(node.attribute("id"),
                                  Content::Game{node.text(), node.attribute("hour"), node.attribute("minute")});
        return true;
    });
    for (const auto& name : kValueNames)
        eachElement(text, name, [&](const rt::xml::Node& node) {
            content.values[name] = node.text();
            return false;  // the first one counts, as in a whole file
        });
    return content;
}

}  // namespace

std::string asUtf8(std::string_view bytes) {
    if (bytes.size() >= 2) {
        auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
        if (b0 == 0xFF && b1 == 0xFE) return fromUtf16(bytes.substr(2), false);
        if (b0 == 0xFE && b1 == 0xFF) return fromUtf16(bytes.substr(2), true);
        // Without a byte-order mark the first character decides: "<" saved as 3C 00 is
        // little-endian, as 00 3C big-endian. Two zero bytes match neither case and the input
        // passes unchanged.
        if (b0 != 0 && b1 == 0) return fromUtf16(bytes, false);
        if (b0 == 0 && b1 != 0) return fromUtf16(bytes, true);
    }
    return std::string(bytes);
}

Content read(std::string_view bytes) {
    auto doc = rt::xml::Document::parse(bytes);
    if (doc.ok()) return readWellFormed(doc);
    // The fallback leaves wellFormed false, even if it recovers every element.
    return readDamaged(bytes);
}

double numberOf(std::string_view raw) {
    std::string_view text = trim(raw);
    if (text.empty()) return 0;
    if (text == "Infinity" || text == "+Infinity") return INFINITY;
    if (text == "-Infinity") return -INFINITY;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') ++begin;
    double value = 0;
    auto result = std::from_chars(begin, end, value);
    // The number must use up the whole text, so "3x" is NaN; "1e999" is NaN too, because
    // from_chars reports it out of range.
    if (result.ec != std::errc() || result.ptr != end || begin == end) return NAN;
    if (std::isinf(value) || std::isnan(value)) return NAN;  // only the spellings above mean infinity
    return value;
}

// Only the start has to be a number: "12abc" gives 12 and "7.9" gives 7. On failure, including a
// value outside the 32-bit range, out keeps its old value.
bool leadingInteger(std::string_view raw, int& out) {
    std::string_view text = trim(raw);
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    long long value = 0;
    auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || value < -2147483648LL || value > 2147483647LL) return false;
    out = static_cast<int>(value);
    return true;
}

// Every comma separates two entries, so "1,,2" gives three and an empty list gives one with empty
// text. Positions in the list are thereby kept even where a text is no grade.
std::vector<GradeEntry> gradeEntries(std::string_view list) {
    std::vector<GradeEntry> entries;
    std::size_t start = 0;
    while (true) {
        auto comma = list.find(',', start);
        std::string_view text = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        double value = numberOf(text);
        int grade = GameSettings::NO_GRADE;
        for (int g : {GameSettings::LIGHT_RED, GameSettings::LIGHT_OFF, GameSettings::LIGHT_YELLOW,
                      GameSettings::LIGHT_GREEN})
            if (value == g) grade = g;
        entries.push_back({grade, std::string(text)});
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return entries;
}

}  // namespace zz::settings
