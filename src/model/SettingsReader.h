#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zz::settings {

// What a settings file holds, as the texts it spells. A well-formed file is read as XML; a damaged one
// (cut off, junk inside, saved as UTF-16) element by element, so every game line still intact survives.
struct Content {
    struct Game {
        std::string grades;        // the element's text: the grades joined by commas
        std::string hour, minute;  // the attributes; empty when missing
    };
    bool wellFormed = false;
    std::map<std::string, Game> games;          // by id: the first element of each id
    std::map<std::string, std::string> values;  // the value elements found, by name (see kValueNames)
    bool empty() const { return games.empty() && values.empty(); }
};

// The seven value elements after the games.
extern const std::vector<std::string> kValueNames;

Content read(std::string_view bytes);

// UTF-8 as it is; UTF-16 (a byte-order mark, or text whose every other byte is zero) decoded to UTF-8.
std::string asUtf8(std::string_view bytes);

// The number a whole text spells: blanks around it ignored, "" gives 0, anything else NaN.
double numberOf(std::string_view text);
// The decimal integer a text begins with (blanks before it ignored); false when it begins with none.
bool leadingInteger(std::string_view text, int& out);

// One saved grade entry: its value when it equals a grade, else NO_GRADE; and the text it was read as.
struct GradeEntry {
    int value;
    std::string text;
};
std::vector<GradeEntry> gradeEntries(std::string_view list);

}  // namespace zz::settings
