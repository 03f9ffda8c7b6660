// The bus stop's small clock and its departure board on the headless runtime: hand angles, the board's
// text, the strip of copies and its scroll in from the right and on in a seamless loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/text/TextField.h"
#include "support/HeadlessRun.h"
#include "view/viewComponents/BusstationAnalogWatch.h"
#include "view/viewComponents/BusstationDigitalWatch.h"

namespace {

using zz::BusstationDigitalWatch;

double wrapped(double degrees) {
    double d = std::fmod(degrees, 360);
    return d < 0 ? d + 360 : d;
}

TEST(BusstationAnalogWatch, TurnsItsHandsAndIsOneTapTargetOverItsWholeFace) {
    testsupport::HeadlessRun run;
    run.advance(0);
    auto watch = std::make_shared<zz::BusstationAnalogWatch>(run.runtime());
    watch->setPosition(300, 300);
    run.stage().addChild(watch);
    struct Case {
        int h, m;
        double hour, minute;
    };
    for (auto c : {Case{12, 0, 0, 0}, Case{3, 0, 90, 0}, Case{7, 0, 210, 0}, Case{4, 30, 135, 180}, Case{9, 59, 30 * 9 + 30, 354}}) {
        watch->setTime(c.h, c.m);
        EXPECT_EQ(watch->hours(), c.h);
        EXPECT_EQ(watch->minutes(), c.m);
        EXPECT_EQ(wrapped(watch->handHour()->rotation()), wrapped(c.hour)) << c.h << ":" << c.m;
        EXPECT_EQ(wrapped(watch->handMinute()->rotation()), c.minute) << c.h << ":" << c.m;
    }
    const double r = std::floor(watch->asset()->width() / 2 + 0.5);
    EXPECT_GT(r, 50);
    EXPECT_TRUE(watch->hitArea()->hitTestPoint(300 + r - 3, 300, true));
    EXPECT_TRUE(watch->hitArea()->hitTestPoint(300, 300 - r + 3, true));
    EXPECT_FALSE(watch->hitArea()->hitTestPoint(300 + r + 3, 300, true));
}

// Copies stand side by side on the board: each reads as a bus and a time, never "02:00 + + 02:00".
TEST(BusstationDigitalWatch, CopiesSideBySideReadAsABusAndATimeEach) {
    EXPECT_EQ(BusstationDigitalWatch::timeText(8, 0), "  08:00  ");
    EXPECT_EQ(BusstationDigitalWatch::timeText(12, 0), "  12:00  ");
    EXPECT_EQ(BusstationDigitalWatch::timeText(1, 5), "  01:05  ");
    const std::string two = BusstationDigitalWatch::timeText(2, 0) + BusstationDigitalWatch::timeText(2, 0);
    EXPECT_EQ(two.find('+'), std::string::npos) << two;
    testsupport::HeadlessRun run;
    auto copy = run.runtime().library->create("AssetBusstationDigitalWatch");
    auto tf = copy->childAs<rt::TextField>("tf");
    ASSERT_TRUE(tf);
    // The bus stands before the text, inside the copy's width.
    EXPECT_GT(tf->x(), 40);
    EXPECT_LT(copy->getBounds(copy.get()).x, 10);
}

TEST(BusstationDigitalWatch, RunsInFromTheRightAndLoopsOneCopyWide) {
    testsupport::HeadlessRun run;
    run.advance(0);
    auto board = std::make_shared<BusstationDigitalWatch>(run.runtime());
    run.stage().addChild(board);
    board->setTime(8, 0);
    auto& strip = board->strip();
    // Just right of the window: nothing shows; enough copies to cover twice the window.
    EXPECT_EQ(strip.x(), BusstationDigitalWatch::BACKGROUND_WIDTH);
    const int w = board->copyWidth();
    ASSERT_GT(w, 100);
    ASSERT_GE(strip.numChildren(), 2);
    EXPECT_GE(strip.numChildren() * w, 2 * BusstationDigitalWatch::BACKGROUND_WIDTH);
    EXPECT_LT((strip.numChildren() - 1) * w, 2 * BusstationDigitalWatch::BACKGROUND_WIDTH);
    for (int i = 0; i < strip.numChildren(); ++i) {
        EXPECT_EQ(strip.getChildAt(i)->x(), i * w);
        EXPECT_TRUE(strip.getChildAt(i)->cacheAsBitmap());
    }

    // In from the right: to -w in (590 + w) / 100 s, rounded; then on from 0 in w / 100 s, rounded.
    board->startAnimation();
    const double first = std::floor((590.0 + w) / 100 + 0.5) * 1000;
    const double loop = std::floor(w / 100.0 + 0.5) * 1000;
    run.advance(first / 2);
    EXPECT_NEAR(strip.x(), 590 - (590.0 + w) / 2, 5);
    run.advance(first / 2 + 1);
    EXPECT_NEAR(strip.x(), 0, 5);
    run.advance(loop / 2);
    EXPECT_NEAR(strip.x(), -w / 2.0, 5);
    EXPECT_TRUE(board->scrolling());

    // Stopped, the strip stays where it is; a new time starts right of the window again.
    board->stopAnimation();
    const double at = strip.x();
    run.advance(1000);
    EXPECT_EQ(strip.x(), at);
    EXPECT_FALSE(board->scrolling());
    board->setTime(11, 0);
    EXPECT_EQ(strip.x(), BusstationDigitalWatch::BACKGROUND_WIDTH);
    EXPECT_EQ(board->text(), "  11:00  ");
}

}  // namespace
