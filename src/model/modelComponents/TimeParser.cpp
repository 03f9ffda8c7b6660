/*
 * Turns numbers into sound file stems: each public getter hands its prefix and upper limit to
 * prefixed, which adds the word from numberWord.
 */
#include "model/modelComponents/TimeParser.h"

#include <array>

namespace zz::TimeParser {

namespace {

// The empty entry at 0 keeps each word at the index of its own number.
constexpr std::array<const char*, 20> UNITS = {"",        "one",     "two",       "three",    "four",
                                               "five",    "six",     "seven",     "eight",    "nine",
                                               "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                               "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The recordings spell forty with a u.
constexpr std::array<const char*, 6> TENS = {"", "", "twenty", "thirty", "fourty", "fifty"};

std::string prefixed(const char* prefix, int number, int last) {
    // Out of range gives an empty string instead of a bare prefix.
    if (number < 1 || number > last) return "";
    return prefix + numberWord(number);
}

}  // namespace

std::string numberWord(int number) {
    if (number < 1 || number > 59) return "";
    if (number < 20) return UNITS[number];
    // For 45, TENS[4] gives "fourty" and the remainder 5 adds "_five"; 40 has no remainder and
    // stays "fourty".
    std::string word = TENS[number / 10];
    if (number % 10) word += std::string("_") + UNITS[number % 10];
    return word;
}

std::string getMinuteSoundId(int minute) { return prefixed("minute_", minute, 59); }
std::string getFullHourSoundId(int hour) { return prefixed("time_formula_full_", hour, 12); }
std::string getMixedHourSoundId(int hour) { return prefixed("time_formula_mixed_", hour, 12); }
std::string getHourSoundId(int hour) { return prefixed("hour_", hour, 12); }

}  // namespace zz::TimeParser
