#pragma once
#include <string>
#include <vector>

namespace zz {

// One game of the day: its time, its sector on the world ring, its videos and the grades of its steps.
// Shared by reference: every screen and game holds the same instance.
class GameSettings {
public:
    static constexpr int LIGHT_RED = -1;     // locked
    static constexpr int LIGHT_OFF = 0;      // not played or failed
    static constexpr int LIGHT_YELLOW = 1;   // done with help or mistakes
    static constexpr int LIGHT_GREEN = 2;    // done well
    // A saved entry that is no grade ("abc", "3" in a damaged settings file): it counts as neither off nor
    // green, and the settings file keeps its text.
    static constexpr int NO_GRADE = -2147483647 - 1;

    static inline const std::string GAME_TOOTHBRUSH = "toothbrush";
    static inline const std::string GAME_BUSSTATION = "busstation";
    static inline const std::string GAME_SCHOOL = "school";
    static inline const std::string GAME_HOMEWORK = "homework";
    static inline const std::string GAME_SWING = "swing";
    static inline const std::string GAME_BEDTIME = "bedtime";
    static inline const std::string GAME_REAKFAST = "breakfast";
    static inline const std::string GAME_SEESAW = "seesaw";
    static inline const std::string GAME_LUNCH = "lunch";
    static inline const std::string GAME_BLOCKS = "blocks";
    static inline const std::string GAME_DINNER = "dinner";
    static inline const std::string GAME_BATHTUB = "bathtub";

    explicit GameSettings(int steps);
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    std::string id;
    bool gameEnabled = false;
    int worldRotationMin = 0;
    int worldRotationCenter = 0;
    int worldRotationMax = 0;
    std::vector<int> stepsColorArray;      // saved grade of each step
    std::vector<int> stepsColorArrayTemp;  // grades of the running play; entry n-1 is step n
    bool blocked = false;
    bool fila = false;                     // first or last game of the day
    std::string introVideoName;
    std::string helpVideoName;
    std::string settingsLabelId;           // empty for games without a settings row

    int steps() const { return steps_; }
    int timeHour() const { return timeHour_; }
    int timeMinute() const { return timeMinute_; }
    int dayMinutes() const { return dayMinutes_; }

    void reset();            // saved grades all off
    void resetTempArray();   // running grades all off
    void setTime(int hour, int minute);

    int getFeedbackColor() const;       // grade of the saved list
    int getFeedbackTempColor() const;   // grade of the running list
    bool colorImprovement() const;      // the running play grades better than the saved one

    std::string getTimeHourString() const;
    std::string getTimeMinuteString() const;

    // The grade of a list of step grades for a record that is (not) locked.
    static int gradeOf(const std::vector<int>& grades, bool blocked);

private:
    int steps_;
    int timeMinute_ = 0;
    int timeHour_ = 0;
    int dayMinutes_ = 0;
};

std::string describeForLog(const GameSettings& settings);

}  // namespace zz
