/*
 * Checks the level record without starting the app: the grade worked out from a play's step
 * lights, the comparison of a new play with the stored one, and the clock time with its texts. The
 * first two belong together, since a play counts as better by its overall grade.
 */
#include <gtest/gtest.h>

#include "model/modelComponents/GameSettings.h"

namespace {

using zz::GameSettings;
constexpr int R = GameSettings::LIGHT_RED, O = GameSettings::LIGHT_OFF, Y = GameSettings::LIGHT_YELLOW,
              G = GameSettings::LIGHT_GREEN;

TEST(GameSettings, GradeRule) {
    struct Case {
        std::vector<int> grades;
        bool blocked;
        int expected;
    };
    // One step short of green is forgiven, two give yellow, and a single unlit step leaves the
    // whole grade off. The lock outranks the list, even an empty one, which otherwise grades
    // green. The 7s count like yellow.
    const Case cases[] = {
        {{G, G, Y}, false, G},       {{G, Y, Y}, false, Y},       {{G, G, O}, false, O},
        {{G, G, G, G, Y}, false, G}, {{G, G, G, Y, Y}, false, Y}, {{G, G, G, G, O}, false, O},
        {{}, false, G},              {{Y}, false, G},             {{O}, false, O},
        {{G, G, G}, true, R},        {{}, true, R},               {{G, 7, 7}, false, Y},
    };
    for (const auto& c : cases) EXPECT_EQ(GameSettings::gradeOf(c.grades, c.blocked), c.expected);
}

TEST(GameSettings, StartsAllOffAndStoresOnlyABetterPlay) {
    GameSettings game(5);
    EXPECT_EQ(game.stepsColorArray, std::vector<int>(5, O));
    EXPECT_EQ(game.stepsColorArrayTemp, std::vector<int>(5, O));
    game.stepsColorArrayTemp = {G, G, G, Y, Y};
    EXPECT_TRUE(game.colorImprovement());
    // The temporary list has two yellows and grades yellow, below the stored green with its one
    // yellow.
    game.stepsColorArray = {G, G, G, G, Y};
    EXPECT_FALSE(game.colorImprovement());
    game.stepsColorArray = {O, O, O, O, O};
    game.blocked = true;  // a locked game grades red from both lists: nothing of it is ever stored
    EXPECT_FALSE(game.colorImprovement());
}

TEST(GameSettings, TimeAndItsTexts) {
    GameSettings game(3);
    struct Case {
        int hour, minute, dayMinutes;
        const char *hourText, *minuteText;
    };
    // Minutes count from midnight: 6 * 60 + 45 = 405.
    for (auto c : {Case{7, 0, 420, "07", "00"}, Case{12, 0, 720, "12", "00"}, Case{1, 0, 60, "01", "00"},
                   Case{6, 45, 405, "06", "45"}}) {
        game.setTime(c.hour, c.minute);
        EXPECT_EQ(game.dayMinutes(), c.dayMinutes);
        EXPECT_EQ(game.getTimeHourString(), c.hourText);
        EXPECT_EQ(game.getTimeMinuteString(), c.minuteText);
    }
}

}  // namespace
