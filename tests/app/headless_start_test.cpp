// The app started as the binary starts it: on the headless runtime, and as the built program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "AppEntry.h"
#include "model/ConfigurationProxy.h"
#include "runtime/display/Stage.h"
#include "runtime/host/Log.h"
#include "runtime/io/Files.h"
#include "runtime/mvc/Facade.h"
#include "support/HeadlessRun.h"
#include "support/ZipFixtures.h"

namespace {

// Compared as a whole vector with proxyNames(), so order counts as well as content: a proxy added,
// dropped or listed in another position fails the first test.
const std::vector<std::string> kModelObjects{"WordingProxy", "ConfigurationProxy", "AnimationProxy",
                                             "AssetDownloadProxy", "SoundProxy", "SpeechProxy", "TrackingProxy"};

TEST(HeadlessStart, TheRootOnTheStageStartsTheSystem) {
    testsupport::HeadlessRun run;
    auto& app = run.startApp();
    ASSERT_NE(app.facade(), nullptr);
    EXPECT_EQ(app.facade()->proxyNames(), kModelObjects);
    EXPECT_EQ(app.facade()->mediatorNames(), std::vector<std::string>{"MainMediator"});
    ASSERT_EQ(run.stage().numChildren(), 1);
    EXPECT_EQ(run.stage().getChildAt(0)->name(), "ZiboZabo");
    run.advance(100);
    auto sent = run.log().linesOf("notify");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "startUpNotification body=ZiboZabo");
    // The full line, body included, is counted, so a second start notification with the same body
    // fails here even though the first one is in place.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), sent.front()), 1);

    // The configuration reads the stage it stands on, and again at each re-layout.
    auto* config = app.facade()->retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->screenWidth(), 1363);
    run.resize(1024, 600);
    config->updateScaleFactor(run.stage());
    EXPECT_EQ(config->screenWidth(), 1024);
    EXPECT_EQ(config->screenHeight(), 600);
    // The numerator is one more than the width of 1024: 1025 / 1363 is about 0.7520, while 1024 /
    // 1363 is about 0.7513 and would fail this comparison.
    EXPECT_DOUBLE_EQ(config->screenScaleFactor(), 1025.0 / 1363);
}

TEST(HeadlessStart, TheBinaryLogsTheStartFirst) {
    testsupport::TempFolder dir;
    const std::string log = (dir / "run.log").string();
    // The single quotes keep a path with spaces as one shell argument, and 2>&1 brings stderr into
    // the pipe, so a failing exit status prints it too.
    std::string cmd = "'" + std::string(ZZ_BUILD_DIR) + "/zibozabo' --headless --run-ms 200 --language de-DE" +
                      " --device-folder '" + (dir / "device").string() + "' --log '" + log + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string output;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) output += buf;
    // The pipe is read to its end first, so the child can't block on a full one; pclose then waits
    // for it to exit, and only after that is the log read.
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;
    auto text = rt::io::readFile(log);
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> notify;
    size_t pos = 0;
    while (pos < text->size()) {
        auto end = text->find('\n', pos);
        // On a last line without a newline, end is npos and substr stops at the end of the text.
        std::string line = text->substr(pos, end - pos);
        pos = end == std::string::npos ? text->size() : end + 1;
        auto first = line.find(' ');
        // For "0 notify X" the first space is at 1, "notify " is matched from 2 and "X" is kept
        // from 9. Without a space, npos + 1 wraps to 0, so the compare stays in range and doesn't
        // match.
        if (line.compare(first + 1, 7, "notify ") == 0) notify.push_back(line.substr(first + 8));
    }
    ASSERT_FALSE(notify.empty()) << *text;
    EXPECT_EQ(notify.front(), "startUpNotification body=ZiboZabo");
    // "de-DE" is not one of the codes the app knows, so it starts in English.
    EXPECT_NE(text->find("ConfigurationProxy system language de-DE -> en"), std::string::npos) << *text;
}

}  // namespace
