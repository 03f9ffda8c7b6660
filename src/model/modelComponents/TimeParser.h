#pragma once
#include <string>

namespace zz {

// File stems of the spoken numbers, hours and time formulas ("minute_fourty_five"); ".mp3" makes the file
// name. Each gives "" for a number outside its range, so a bad time from a settings file never reads
// outside a table.
namespace TimeParser {

// The lower-case English word of 1 to 59, parts joined by "_" ("twenty_one", "fourty"); "" otherwise.
std::string numberWord(int number);

std::string getMinuteSoundId(int minute);    // 1 to 59: "minute_" + word
std::string getFullHourSoundId(int hour);    // 1 to 12: "time_formula_full_" + word
std::string getMixedHourSoundId(int hour);   // 1 to 12: "time_formula_mixed_" + word
std::string getHourSoundId(int hour);        // 1 to 12: "hour_" + word

}  // namespace TimeParser

}  // namespace zz
