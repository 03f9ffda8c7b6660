/*
 * Keeps a game's step grades and time, and turns a list of grades into one light colour. The saved
 * and the running list go through the same rule in gradeOf, so their results can be compared.
 */
#include "model/modelComponents/GameSettings.h"

namespace zz {

namespace {
// 7 becomes "07", while 12 and -5 stay as they are.
std::string twoDigits(int value) { return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value); }
}  // namespace

GameSettings::GameSettings(int steps) : steps_(steps) {
    reset();
    resetTempArray();
}

// A step count of zero or less gives an empty list.
void GameSettings::reset() { stepsColorArray.assign(steps_ > 0 ? steps_ : 0, LIGHT_OFF); }

void GameSettings::resetTempArray() { stepsColorArrayTemp.assign(steps_ > 0 ? steps_ : 0, LIGHT_OFF); }

void GameSettings::setTime(int hour, int minute) {
    timeHour_ = hour;
    timeMinute_ = minute;
    dayMinutes_ = hour * 60 + minute;
}

int GameSettings::gradeOf(const std::vector<int>& grades, bool blocked) {
    if (blocked) return LIGHT_RED;
    size_t off = 0, green = 0, damaged = 0;
    for (int g : grades) {
        if (g == LIGHT_OFF) ++off;
        else if (g == LIGHT_GREEN) ++green;
        else if (g == NO_GRADE) ++damaged;
    }
    // A list of nothing but damaged entries shows no play, so it opens no level.
    if (off > 0 || (damaged > 0 && damaged == grades.size())) return LIGHT_OFF;
    // One step may miss green: of five, four green give 4 + 1 >= 5, but three give yellow.
    return green + 1 >= grades.size() ? LIGHT_GREEN : LIGHT_YELLOW;
}

int GameSettings::getFeedbackColor() const { return gradeOf(stepsColorArray, blocked); }

int GameSettings::getFeedbackTempColor() const { return gradeOf(stepsColorArrayTemp, blocked); }

// Relies on the light values rising from red to green; a blocked game grades red twice, so it
// never improves.
bool GameSettings::colorImprovement() const { return getFeedbackTempColor() > getFeedbackColor(); }

std::string GameSettings::getTimeHourString() const { return twoDigits(timeHour_); }

std::string GameSettings::getTimeMinuteString() const { return twoDigits(timeMinute_); }

std::string describeForLog(const GameSettings& settings) { return "GameSettings(" + settings.id + ")"; }

}  // namespace zz
