/*
 * Checks that a log line starts with the time from the supplied clock, rounded to a whole number
 * (999.6 becomes 1000), and can be picked by category.
 */
#include "runtime/host/Log.h"

#include <gtest/gtest.h>

TEST(Log, StampsLinesWithAppTimeAndFiltersByCategory) {
    rt::Log log;
    double now = 999.6;
    log.setTimeSource([&] { return now; });
    log.write("notify", "startUpNotification body=ZiboZabo");
    now = 1000;
    log.write("sound", "start menu_music");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "1000 notify startUpNotification body=ZiboZabo");
    EXPECT_EQ(log.linesOf("sound"), std::vector<std::string>{"start menu_music"});
}
