/*
 * Checks how command-line arguments become HostOptions and how the text of a pointer script
 * becomes a list of timed reports. Both parsers hand back trouble as an error string, empty on
 * success, so the cases compare text instead of catching exceptions. Where an option names a file
 * that must exist, a TempFolder provides a real one.
 */
#include "runtime/host/Options.h"

#include <gtest/gtest.h>

#include "runtime/host/PointerScript.h"
#include "runtime/io/Files.h"
#include "support/TempFolder.h"

namespace {

TEST(Options, EveryOptionReachesTheRunsSettings) {
    testsupport::TempFolder dir;
    std::string script = (dir / "input.txt").string(), alerts = (dir / "alerts.txt").string();
    rt::io::writeFileReplacing(script, "100 tap 5 5\n");
    rt::io::writeFileReplacing(alerts, "1\n");
    // Neither picture exists yet; only its folder has to. The second name shows that the .png
    // ending is accepted in capitals too.
    std::string shot1 = (dir.path() / "a.png").string(), shot2 = (dir.path() / "b.PNG").string();
    // Mixes the two spellings, a value as the next argument and a value after an equals sign.
    // --screenshot is given twice and adds an entry each time; both times lie before the end of
    // the run at 2500 ms, since a later one would be refused.
    auto parsed = rt::parseOptions({"--headless", "--stage", "1024x768", "--run-ms=2500", "--input", script,
                                    "--screenshot", "0:" + shot1, "--screenshot", "1500.5:" + shot2,
                                    "--log", (dir.path() / "run.log").string(), "--device-folder", "/tmp/dev",
                                    "--documents-dir", "/tmp/docs", "--assets-url", "http://127.0.0.1:1/assets/",
                                    "--game-id", "swing", "--language", "zh-CN", "--player", "browser",
                                    "--alerts", alerts, "--analytics-url", "https://127.0.0.1:9/collect",
                                    "--analytics-id", "ZZ-12345678-1", "--random-seed", "4294967295"});
    ASSERT_EQ(parsed.error, "");
    const rt::HostOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.stageWidth, 1024);
    EXPECT_EQ(o.stageHeight, 768);
    EXPECT_EQ(o.runMs, 2500);
    EXPECT_EQ(o.inputScript, script);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].atMs, 1500.5);
    EXPECT_EQ(o.screenshots[1].path, shot2);
    EXPECT_EQ(o.logPath, (dir.path() / "run.log").string());
    EXPECT_EQ(o.deviceFolder, "/tmp/dev");
    EXPECT_EQ(o.documentsDir, "/tmp/docs");
    EXPECT_EQ(o.assetsUrl, "http://127.0.0.1:1/assets/");
    EXPECT_EQ(o.gameId, "swing");
    EXPECT_EQ(o.language, "zh-CN");
    EXPECT_EQ(o.player, "browser");
    // The seed is 2^32 - 1, which a signed 32-bit integer can't hold, so the setting needs a wider
    // type to keep it positive.
    EXPECT_EQ(o.randomSeed, 4294967295LL);
    EXPECT_EQ(o.alertScript, alerts);
    EXPECT_EQ(o.analyticsUrl, "https://127.0.0.1:9/collect");
    EXPECT_EQ(o.analyticsId, "ZZ-12345678-1");

    auto defaults = rt::parseOptions(std::vector<std::string>{});
    EXPECT_EQ(defaults.error, "");
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_EQ(defaults.options.player, "desktop");
    EXPECT_TRUE(rt::parseOptions({"--stage", "10x10", "--help"}).help);
    // The version request is reported even though an unknown option follows it.
    EXPECT_TRUE(rt::parseOptions({"--version", "--frobnicate"}).version);
    EXPECT_FALSE(defaults.options.startInWindow);
    EXPECT_TRUE(rt::parseOptions({"--window"}).options.startInWindow);
}

// A path on the command line means what it means to the shell it was typed in.
TEST(Options, ARelativeDeviceFolderLiesInTheCurrentFolder) {
    auto parsed = rt::parseOptions({"--device-folder", "kids/./lea"});
    ASSERT_EQ(parsed.error, "");
    // The comparison is by text, so the path must be joined to the current folder and also tidied:
    // kids/./lea has to come out as kids/lea.
    EXPECT_EQ(parsed.options.deviceFolder, (std::filesystem::current_path() / "kids/lea").string());
}

TEST(Options, BadOptionsValuesAndMissingFilesAreOneLineErrors) {
    // args is a whole command line; mentions is a piece of the error it must produce.
    struct Case { std::vector<std::string> args; const char* mentions; };
    // Each row breaks one rule. A stage side of 0 or below is refused like a missing side, an
    // empty value after the equals sign counts as no value, and a switch such as --headless
    // accepts none. The last row has valid options that clash: a picture at 2000 ms would never be
    // taken in a run of 1000 ms.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--analytics-url", "collector.local/x"}, "http(s) URL"},
        {{"stray"}, "unexpected argument stray"},
        {{"--stage"}, "--stage needs a value"},
        {{"--stage", "1363"}, "WIDTHxHEIGHT"},
        {{"--stage", "0x768"}, "WIDTHxHEIGHT"},
        {{"--stage", "12x-4"}, "WIDTHxHEIGHT"},
        {{"--run-ms", "soon"}, "--run-ms"},
        {{"--run-ms", "-5"}, "--run-ms"},
        {{"--screenshot", "shot.png"}, "MS:FILE.png"},
        {{"--screenshot", "100:shot.jpg"}, "MS:FILE.png"},
        {{"--screenshot", "100:/no/such/folder/x.png"}, "no such folder"},
        {{"--log", "/no/such/folder/run.log"}, "no such folder"},
        {{"--input", "/no/such/script.txt"}, "no such file"},
        {{"--alerts", "/no/such/alerts.txt"}, "no such file"},
        {{"--player", "tablet"}, "desktop or browser"},
        {{"--random-seed", "-1"}, "--random-seed"},
        {{"--random-seed", "2.5"}, "--random-seed"},
        {{"--headless=yes"}, "takes no value"},
        {{"--game-id="}, "needs a value"},
        {{"--run-ms", "1000", "--screenshot", "2000:x.png"}, "after the end of the run"},
    };
    for (const auto& c : cases) {
        auto parsed = rt::parseOptions(c.args);
        // Only the fragment has to occur, so the wording around it can change without touching the
        // table.
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << c.args[0] << " -> " << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

// The tap at 500 is written first but reported after the events at 100 to 200, so reports are
// ordered by time and not by line. A tap becomes a press and a release at the same moment.
TEST(PointerScript, CommandsBecomeTimedReports) {
    rt::PointerScript s;
    ASSERT_EQ(rt::parsePointerScript("# a comment\n"
                                     "500 tap 10 20   # trailing comment\n"
                                     "\n"
                                     "100 press 1 2\n"
                                     "150 move 3 4\n"
                                     "200 release 3 4\n"
                                     "1000 drag 0 0 100 50 100\n",
                                     "s", s),
              "");
    using K = rt::PointerReport::Kind;
    std::vector<std::tuple<double, K, double, double>> got;
    for (const auto& r : s.reports) got.emplace_back(r.atMs, r.kind, r.x, r.y);
    // The drag lasts 100 ms and is cut into three moves. From (0, 0) to (100, 50) they fall near
    // 1033.3, 1066.7 and 1100 ms, the first near (33.3, 16.7). The last move and the release share
    // 1100 ms, so their order must be kept.
    const double third = 100.0 / 3;
    std::vector<std::tuple<double, K, double, double>> want = {
        {100, K::Press, 1, 2},     {150, K::Move, 3, 4},      {200, K::Release, 3, 4},
        {500, K::Press, 10, 20},   {500, K::Release, 10, 20}, {1000, K::Press, 0, 0},
        {1000 + third, K::Move, third, third / 2}, {1000 + 2 * third, K::Move, 2 * third, third},
        {1100, K::Move, 100, 50},  {1100, K::Release, 100, 50},
    };
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        // Times and positions of the drag come from a division by three, hence a tolerance instead
        // of equality.
        EXPECT_NEAR(std::get<0>(got[i]), std::get<0>(want[i]), 1e-9) << i;
        EXPECT_EQ(std::get<1>(got[i]), std::get<1>(want[i])) << i;
        EXPECT_NEAR(std::get<2>(got[i]), std::get<2>(want[i]), 1e-9) << i;
        EXPECT_NEAR(std::get<3>(got[i]), std::get<3>(want[i]), 1e-9) << i;
    }
    // The end of the drag, 1000 + 100, counts here and not the time its line starts with.
    EXPECT_EQ(s.lastMs(), 1100);
}

TEST(PointerScript, FaultsNameTheLine) {
    struct Case { const char* text; const char* error; };
    for (auto c : {Case{"100 tap 1 2\n200 poke 1 2\n", "s.txt:2: expected MS press|move|release|tap|drag"},
                   Case{"100 tap 1\n", "s.txt:1: expected MS tap X Y"},
                   Case{"x press 1 2\n", "s.txt:1: not a number: 'x'"},
                   Case{"10 drag 0 0 5 5\n", "s.txt:1: expected MS drag X1 Y1 X2 Y2 DURATION_MS"},
                   Case{"-1 press 0 0\n", "s.txt:1: negative time"}}) {
        rt::PointerScript s;
        // rfind with position 0 can match only at the start, so this asks whether the error begins
        // with the expected text; more may follow it.
        EXPECT_EQ(rt::parsePointerScript(c.text, "s.txt", s).rfind(c.error, 0), 0u) << c.text;
    }
}

}  // namespace
