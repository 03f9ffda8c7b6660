// Where a dropped numeral lands in the two numeral games: on the place it is nearest to, though the
// neighbouring places overlap.
#include <gtest/gtest.h>

#include <cmath>

#include "MorningGamesFixture.h"

namespace {

struct DropCase {
    const char* name;
    bool school;
    int value;  // the numeral of the 1 o'clock place
};

class NumeralDrop : public zztest::MorningGames, public ::testing::WithParamInterface<DropCase> {
protected:
    zz::GameMediator& game() {
        if (GetParam().school) return *school;
        return *toothbrush;
    }
    zz::DraggingWatchTarget& place(int k) { return GetParam().school ? school->place(k) : toothbrush->place(k); }
    zz::DraggingWatchNumber* numeral(int value) {
        const int count = GetParam().school ? zz::GameSchoolMediator::NUMBER_COUNT : zz::GameToothbrushMediator::NUMBER_COUNT;
        for (int k = 1; k <= count; ++k) {
            auto& n = GetParam().school ? school->number(k) : toothbrush->number(k);
            if (n.value() == value && n.asset()->visible() && n.draggingEnabled()) return &n;
        }
        return nullptr;
    }
};

// A numeral let go 46 px from its own place, toward the next place, was judged on that neighbour.
TEST_P(NumeralDrop, ANumeralDroppedCloseToItsPlaceIsJudgedThere) {
    auto& settings = GetParam().school ? config().gameSchoolSettings() : config().gameToothbrushSettings();
    startPlay(settings);
    run.advance(6000);
    auto* one = numeral(GetParam().value);
    ASSERT_NE(one, nullptr);
    const auto own = originOf(*place(1).asset());
    const auto next = originOf(*place(12).asset());
    const double dx = next.x - own.x, dy = next.y - own.y, d = std::hypot(dx, dy);
    const rt::Point drop{own.x + 46 * dx / d, own.y + 46 * dy / d};
    const int tries = game().tries();
    mark();
    dragTo(originOf(*one->asset()), drop);
    EXPECT_TRUE(place(1).solved);
    EXPECT_EQ(game().tries(), tries);
    EXPECT_EQ(count(sound("wrong_answer_", 3)), 0);
}

INSTANTIATE_TEST_SUITE_P(Games, NumeralDrop,
                         ::testing::Values(DropCase{"school", true, 5}, DropCase{"toothbrush", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
