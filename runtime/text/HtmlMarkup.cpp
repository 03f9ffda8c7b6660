/*
 * Turns the loose HTML of text fields into well-formed Pango markup in a single pass.
 * Converter::run() walks the input: a '<' goes to parseTag() and on to handle(), a '&' goes to
 * decodeEntity(), and whatever those two refuse is written as plain text. A stack of open tags
 * lets tags closed in the wrong order be repaired, and a parallel stack of sizes resolves relative
 * font sizes. The newline after a paragraph is held back until more content arrives, so none
 * trails the last one. Decoded text is escaped again on its way out, so an entity can never turn
 * into markup.
 */
#include "runtime/text/HtmlMarkup.h"

#include "runtime/text/Utf8.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace rt {

void appendEscapedMarkup(std::string& markup, std::string_view text) {
    // Going byte by byte is fine for UTF-8: every byte of a multi-byte character is 0x80 or above
    // and so never equals one of these ASCII characters.
    for (char c : utf8::clean(text)) {
        switch (c) {
            case '&': markup += "&amp;"; break;
            case '<': markup += "&lt;"; break;
            case '>': markup += "&gt;"; break;
            case '"': markup += "&quot;"; break;
            case '\'': markup += "&apos;"; break;
            default: markup += c;
        }
    }
}

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // holds for non-ASCII bytes where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Lookup is case sensitive, because "auml" and "Auml" are different characters. A name that is not
// listed stays in the text as written.
const std::map<std::string, char32_t>& namedEntities() {
    static const std::map<std::string, char32_t> table = {
        {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
        {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"euro", 0x20AC},
        {"shy", 0xAD},     {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026}, {"bull", 0x2022},
        {"laquo", 0xAB},   {"raquo", 0xBB},   {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
        {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"auml", 0xE4},    {"ouml", 0xF6},    {"uuml", 0xFC},
        {"Auml", 0xC4},    {"Ouml", 0xD6},    {"Uuml", 0xDC},    {"szlig", 0xDF},   {"eacute", 0xE9},
        {"egrave", 0xE8},  {"agrave", 0xE0},  {"ccedil", 0xE7},  {"ntilde", 0xF1},  {"middot", 0xB7},
    };
    return table;
}

// Decodes the entity at text[i] == '&'. Returns the bytes consumed (0 when it is a bare '&').
size_t decodeEntity(std::string_view text, size_t i, std::string& out) {
    size_t semi = text.find(';', i + 1);
    // The ';' must follow within 12 bytes, so a bare '&' does not pair up with a semicolon much
    // later in the sentence. "&#x10FFFF;" has it at distance 9.
    if (semi == std::string_view::npos || semi - i > 12) return 0;
    std::string_view body = text.substr(i + 1, semi - i - 1);
    if (body.empty()) return 0;
    char32_t cp = 0;
    if (body[0] == '#') {
        bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        std::string digits(body.substr(hex ? 2 : 1));
        if (digits.empty()) return 0;
        // Every digit is checked first because strtoul would accept a sign or leading blanks and
        // stop quietly at the first bad character.
        for (char c : digits)
            if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
                return 0;
        unsigned long v = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
        // Numbers beyond the last Unicode code point become U+FFFD, the replacement character. A
        // value too large for strtoul comes back as ULONG_MAX and ends here too.
        cp = v > 0x10FFFF ? 0xFFFD : static_cast<char32_t>(v);
    } else {
        auto it = namedEntities().find(std::string(body));
        if (it == namedEntities().end()) return 0;
        cp = it->second;
    }
    utf8::append(out, cp);
    return semi - i + 1;
}

// Used for attribute values only; body text is decoded piece by piece in Converter::run(). A '&'
// that starts no entity is copied as it is.
std::string decodeEntities(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            if (size_t n = decodeEntity(text, i, out)) {
                i += n;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// One parsed tag. The name stays empty for comments and declarations, which is how run() knows to
// skip them without calling handle().
struct Tag {
    std::string name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attributes;  // lower-case names, decoded values
};

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

// Parses a tag at html[i] == '<'. Returns the bytes consumed, 0 when this '<' starts no tag.
size_t parseTag(std::string_view html, size_t i, Tag& tag) {
    size_t p = i + 1;
    if (p < html.size() && (html[p] == '!' || html[p] == '?')) {
        // Comments, declarations and processing instructions vanish.
        if (html.substr(p, 3) == "!--") {
            size_t end = html.find("-->", p + 3);
            // An unclosed comment swallows the rest of the input, whereas an unclosed declaration
            // below returns 0 and leaves its '<' as text.
            return end == std::string_view::npos ? html.size() - i : end + 3 - i;
        }
        size_t end = html.find('>', p);
        return end == std::string_view::npos ? 0 : end + 1 - i;
    }
    if (p < html.size() && html[p] == '/') {
        tag.closing = true;
        ++p;
    }
    size_t nameStart = p;
    while (p < html.size() && isNameChar(html[p])) ++p;
    // A name must begin with a letter, so "<3" or "< 5" stays text.
    if (p == nameStart || !std::isalpha(static_cast<unsigned char>(html[nameStart]))) return 0;
    tag.name = lower(html.substr(nameStart, p - nameStart));
    while (p < html.size()) {
        char c = html[p];
        if (c == '>') return p + 1 - i;
        // Fields of the tag may already be filled in when this returns 0. That does no harm, since
        // run() makes a new Tag for each '<'.
        if (c == '<') return 0;  // "a <b c < d": not a tag after all
        if (c == '/') {
            tag.selfClosing = true;
            ++p;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++p;
            continue;
        }
        size_t attrStart = p;
        while (p < html.size() && isNameChar(html[p])) ++p;
        if (p == attrStart) {
            // Stepping over one byte guarantees progress; without it the loop would never end on a
            // character that no branch accepts.
            ++p;  // stray character inside a tag
            continue;
        }
        std::string name = lower(html.substr(attrStart, p - attrStart));
        while (p < html.size() && std::isspace(static_cast<unsigned char>(html[p]))) ++p;
        std::string value;
        if (p < html.size() && html[p] == '=') {
            ++p;
            while (p < html.size() && std::isspace(static_cast<unsigned char>(html[p]))) ++p;
            if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
                char quote = html[p++];
                size_t end = html.find(quote, p);
                // A quoted value may contain '>' and '<', so its end is found by the matching
                // quote alone. Without one, the whole tag counts as text.
                if (end == std::string_view::npos) return 0;
                value = decodeEntities(html.substr(p, end - p));
                p = end + 1;
            } else {
                size_t vs = p;
                while (p < html.size() && !std::isspace(static_cast<unsigned char>(html[p])) && html[p] != '>') ++p;
                // An unquoted value ends at white space or '>', so a '/' directly behind it
                // belongs to the value and does not make the tag self-closing.
                value = decodeEntities(html.substr(vs, p - vs));
            }
        }
        // When an attribute is repeated, the last value wins. An attribute without '=' is stored
        // with an empty value.
        tag.attributes[name] = value;
    }
    return 0;
}

// "#RGB" or "#RRGGBB" (also without '#', or "0x...") as "#rrggbb"; empty when it is no colour.
std::string parseColor(std::string value) {
    std::string v = lower(value);
    if (v.rfind("#", 0) == 0) v = v.substr(1);
    else if (v.rfind("0x", 0) == 0) v = v.substr(2);
    for (char c : v)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    // The short form doubles each digit: "#F80" becomes "ff8800".
    if (v.size() == 3) v = {v[0], v[0], v[1], v[1], v[2], v[2]};
    if (v.size() != 6) return {};
    return "#" + v;
}

// Holds the output and state of one conversion. sizes_ starts with the field's base size and gains
// one entry for each open tag that has markup, so sizes_.back() is the size in force. Whatever
// pushes or pops such a tag must do the same to sizes_.
class Converter {
public:
    Converter(double baseSize, const std::function<std::string(std::string_view)>& faces)
        : faces_(faces) {
        sizes_.push_back(baseSize);
    }

    std::string run(std::string_view html) {
        for (size_t i = 0; i < html.size();) {
            char c = html[i];
            if (c == '<') {
                Tag tag;
                if (size_t n = parseTag(html, i, tag)) {
                    if (!tag.name.empty()) handle(tag);
                    i += n;
                    continue;
                }
            } else if (c == '&') {
                std::string decoded;
                if (size_t n = decodeEntity(html, i, decoded)) {
                    // The decoded character passes through text(), which escapes it: "&lt;"
                    // becomes '<' and then "&lt;" again, never the start of a tag.
                    text(decoded);
                    i += n;
                    continue;
                }
            }
            // Plain text up to the next markup character (a lone '<' or '&' is text too).
            size_t end = html.find_first_of("<&", i + 1);
            // The search starts one past i, so a refused '<' or '&' is itself part of this run and
            // the loop moves on.
            if (end == std::string_view::npos) end = html.size();
            text(html.substr(i, end - i));
            i = end;
        }
        while (!open_.empty()) closeTop();
        return out_;
    }

private:
    // An entry of the open-tag stack. It keeps the full opening markup and the resulting size, so
    // close() can reopen the tag exactly as it was.
    struct Open {
        std::string name;
        std::string openMarkup;  // empty: a tag that styles nothing (p, li)
        double size;
    };

    void text(std::string_view t) {
        if (t.empty()) return;
        std::string escaped;
        appendEscapedMarkup(escaped, t);
        // Text that cleaning leaves empty must not use up the pending paragraph break.
        if (escaped.empty()) return;
        flushBreak();
        out_ += escaped;
        atLineStart_ = escaped.back() == '\n';
    }

    void newline() {
        out_ += '\n';
        atLineStart_ = true;
    }

    void flushBreak() {
        if (pendingBreak_) newline();
        pendingBreak_ = false;
    }

    void handle(const Tag& tag) {
        const std::string& n = tag.name;
        if (n == "br") {
            // A held-back paragraph break comes out first, so "a</p><br>b" gives two newlines,
            // that is, an empty line between a and b.
            flushBreak();
            newline();
            return;
        }
        if (n == "p" || n == "li") {
            if (tag.closing) {
                close(n);
                // The break is only noted here. "<p>a</p><p>b</p>" gives "a\nb": the second <p>
                // flushes it, and the last one is never written. A </p> without a <p> still breaks
                // the line.
                pendingBreak_ = true;
                return;
            }
            flushBreak();
            if (!atLineStart_) newline();
            if (n == "li") text("\u2022 ");
            // The size is recorded but not pushed onto sizes_, because closeTop() pops sizes_ only
            // for entries with markup.
            if (!tag.selfClosing) open_.push_back({n, "", sizes_.back()});
            return;
        }
        std::string markup;
        double size = sizes_.back();
        if (n == "b" || n == "strong") markup = "<b>";
        else if (n == "i" || n == "em") markup = "<i>";
        else if (n == "u" || n == "a") markup = "<u>";
        else if (n == "font") markup = fontSpan(tag, size);
        else return;  // unknown: drop the tag, keep its text

        if (tag.closing) {
            close(n);
        } else if (!tag.selfClosing) {
            // The size pushed here is the one fontSpan() may have changed; for the other styles it
            // repeats the size in force.
            out_ += markup;
            open_.push_back({n, markup, size});
            sizes_.push_back(size);
        }
    }

    // Builds the opening span and updates size when the tag sets a usable one. Bad attribute
    // values are skipped one by one, and a tag with none left still yields "<span>", so its
    // closing tag has something to match.
    std::string fontSpan(const Tag& tag, double& size) {
        std::string span = "<span";
        if (auto it = tag.attributes.find("color"); it != tag.attributes.end()) {
            std::string color = parseColor(it->second);
            if (!color.empty()) span += " foreground=\"" + color + "\"";
        }
        if (auto it = tag.attributes.find("size"); it != tag.attributes.end() && !it->second.empty()) {
            const std::string& v = it->second;
            char* end = nullptr;
            double n = std::strtod(v.c_str(), &end);
            // The whole value must be a finite number, so "20px" is ignored rather than read as
            // 20.
            if (end != v.c_str() && *end == '\0' && std::isfinite(n)) {
                // A sign makes the value relative to the enclosing size: "+2" inside 12 gives 14,
                // written as 14 * 1024 = 14336. Pango counts in 1024ths of a point, and
                // Fonts::createContext() makes a point one pixel.
                double px = (v[0] == '+' || v[0] == '-') ? size + n : n;
                if (px >= 1 && px <= 1000) {
                    size = px;
                    span += " size=\"" + std::to_string(static_cast<long>(std::lround(px * 1024))) + "\"";
                }
            }
        }
        if (auto it = tag.attributes.find("face"); it != tag.attributes.end() && faces_ && !it->second.empty()) {
            std::string families = faces_(it->second);
            if (!families.empty()) {
                span += " font_family=\"";
                appendEscapedMarkup(span, families);
                span += "\"";
            }
        }
        return span + ">";
    }

    static std::string closeMarkup(const std::string& openMarkup) {
        if (openMarkup.empty()) return {};
        // The element name ends at the first blank or '>', so "<span size=...>" gives "</span>"
        // and the "<b>" written for a strong tag gives "</b>".
        size_t end = openMarkup.find_first_of(" >", 1);
        return "</" + openMarkup.substr(1, end - 1) + ">";
    }

    void closeTop() {
        out_ += closeMarkup(open_.back().openMarkup);
        if (!open_.back().openMarkup.empty()) sizes_.pop_back();
        open_.pop_back();
    }

    // Closes the innermost open `name`, then reopens the tags that were open inside it.
    void close(const std::string& name) {
        size_t k = open_.size();
        while (k > 0 && open_[k - 1].name != name) --k;
        if (k == 0) return;  // never opened: ignore
        // k is one past the index of the match, so this copies only the tags inside it, and the
        // loop below pops those and the match. "<b><i>x</b>y</i>" becomes
        // "<b><i>x</i></b><i>y</i>". The copy must come before the popping.
        std::vector<Open> inner(open_.begin() + static_cast<long>(k), open_.end());
        while (open_.size() >= k) closeTop();
        for (const Open& o : inner) {
            out_ += o.openMarkup;
            open_.push_back(o);
            if (!o.openMarkup.empty()) sizes_.push_back(o.size);
        }
    }

    // Only a reference, so the converter must not outlive the caller's function;
    // htmlToPangoMarkup() uses it within one expression.
    const std::function<std::string(std::string_view)>& faces_;
    std::string out_;
    std::vector<Open> open_;
    std::vector<double> sizes_;
    bool pendingBreak_ = false;
    // True at the very start as well, so a leading <p> or <li> adds no empty first line.
    bool atLineStart_ = true;
};

}  // namespace

std::string htmlToPangoMarkup(std::string_view html, double baseSizePx,
                              const std::function<std::string(std::string_view)>& faceFamilies) {
    return Converter(baseSizePx, faceFamilies).run(html);
}

}  // namespace rt
