#pragma once
#include <cstdint>
#include <string>

namespace rt {

// Where the lines of a paragraph sit in the field's box. Start and End follow the paragraph direction
// (Start is the left edge left to right and the right edge right to left).
enum class TextAlign { Left, Center, Right, Start, End };

// How a field's box follows its text. None keeps the box; Left keeps the left edge, Right the right edge and
// Center the middle while the width follows the text; all three keep the top edge and fit the height. With
// word wrap on only the height follows.
enum class AutoSize { None, Left, Right, Center };

// Base direction of the paragraphs. Auto takes it from the first strong character.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

// The format of a whole field (simple HTML can override parts of it for spans of text).
struct TextFormat {
    std::string font = "Signika_Regular";  // library font name (files/fonts.xml)
    double size = 12;                      // pixels (at scale 1)
    uint32_t color = 0x000000;             // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;        // extra pixels between lines
    double letterSpacing = 0;  // extra pixels between characters
    std::string lang;          // e.g. "ja": picks the script's glyph forms and fallback fonts; empty = none

    bool operator==(const TextFormat&) const = default;
};

}  // namespace rt
