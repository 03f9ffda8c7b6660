// The app keeps the desktop's conventions: the installed app fills the screen, the language comes from
// LANGUAGE before the locale, and the documents folder is the one the user's folders name.
#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "runtime/io/Files.h"
#include "support/HeadlessRun.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

namespace {

using Display = rt::Stage::DisplayState;

// Both runs share every option but the player name, so a differing display state can come from
// nothing else.
TEST(DesktopConventions, TheInstalledAppAsksForFullScreenTheBrowserPlayerDoesNot) {
    for (auto [player, wanted] : {std::pair{"desktop", Display::FullScreenInteractive}, std::pair{"browser", Display::Normal}}) {
        rt::HostOptions options;
        options.player = player;
        options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
        testsupport::HeadlessRun run(options);
        run.startApp();
        EXPECT_EQ(run.stage().displayState(), wanted) << player;
    }
}

TEST(DesktopConventions, LanguageComesBeforeTheLocaleAndTheUserDirsNameTheDocuments) {
    testsupport::TempFolder home;
    // An empty string is the success result here; the file must be in place before the program
    // starts.
    ASSERT_EQ(rt::io::writeFileReplacing(home / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"), "");
    const auto log = home / "run.log";
    // env -u clears variables that could outrank the ones under test, and HOME and XDG_CONFIG_HOME
    // point into the temporary folder, so the settings of whoever runs the test stay out of it.
    auto out = testsupport::runZibozabo(
        {"--headless", "--run-ms", "1500", "--assets-url", "file:///nonexistent-zibozabo-assets/", "--log", log.string()},
        "cd '" + home.path().string() + "' && env -u XDG_DOCUMENTS_DIR -u LC_ALL -u LC_MESSAGES HOME='" +
            home.path().string() + "' XDG_CONFIG_HOME='" + (home / ".config").string() +
            "' LANGUAGE=de:fr LANG=fr_FR.UTF-8");
    ASSERT_EQ(out.exitCode, 0) << out.stderrText;
    auto text = rt::io::readFile(log);
    ASSERT_TRUE(text.has_value());
    // LANGUAGE=de:fr names German first while LANG says French, so "de" shows that the list's
    // first entry won over the locale.
    EXPECT_NE(text->find("ConfigurationProxy system language de -> de"), std::string::npos) << *text;
    // $HOME/Dokumente exists nowhere but in user-dirs.dirs until the program creates its folder
    // there.
    EXPECT_TRUE(rt::io::isFolder(home / "Dokumente/zibozabo")) << *text;
}

}  // namespace
