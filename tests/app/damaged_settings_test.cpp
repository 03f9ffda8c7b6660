// A damaged settings file at start: the grades that can still be read are kept, the speech stays on the
// device, and the next save writes nothing lower than what the file held.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "ViewRootFixture.h"
#include "runtime/io/Files.h"
#include "runtime/io/Xml.h"
#include "support/LocalAssetPack.h"
#include "support/TempFolder.h"

namespace {

using zztest::ViewRootApp;
using F = zz::ApplicationFacade;
namespace fs = std::filesystem;

// Game id and grades of the good file, in the order it lists them.
const std::vector<std::pair<std::string, std::string>> kGrades = {
    {"toothbrush", "2,2,1"},   {"breakfast", "0,0,0,0,0"}, {"busstation", "2,2,2,2,2"}, {"school", "1,1,1"},
    {"seesaw", "0,0,0,0,0"},   {"lunch", "0,0,0,0,0"},     {"homework", "2,1,2,2,2"},   {"swing", "2,2,2,2,0"},
    {"blocks", "0,0,0,0,0"},   {"dinner", "0,0,0,0,0"},    {"bathtub", "0,0,0,0,0"},    {"bedtime", "0,0,0,0,0"},
};

// Builds a well-formed settings file with one game per line, so that a cut or an overwrite can be
// aimed at a single game. Games named in grades get that list, and the others keep theirs from
// kGrades; the order always comes from kGrades.
std::string settingsText(const std::string& version, const std::map<std::string, std::string>& grades = {}) {
    std::string text = "<?xml version='1.0' encoding='UTF-8'?>\n<data>\n<games>\n";
    for (const auto& [id, list] : kGrades)
        text += "<game id='" + id + "' hour='7' minute='0'>" + (grades.count(id) ? grades.at(id) : list) + "</game>\n";
    return text + "</games>\n<language>en</language><assetslanguage>en</assetslanguage><assetsversion>" + version +
           "</assetsversion><completedAllGames>false</completedAllGames><videoEnabled>true</videoEnabled>"
           "<streamingEnabled>true</streamingEnabled><streamingInfoDone>true</streamingInfoDone></data>\n";
}

// Little-endian UTF-16 with its byte order mark. Following each byte with a zero is correct for
// ASCII input only.
std::string utf16(const std::string& ascii) {
    std::string out = "\xff\xfe";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// Grades by game id, as a well-formed file holds them.
std::map<std::string, std::string> gradesIn(const std::string& text) {
    // A parse error is reported with EXPECT, as ASSERT cannot be used in a function that returns a
    // value. A game missing from the file has no entry, so a lookup with [] yields an empty string
    // and fails the comparison with any grade list.
    std::map<std::string, std::string> out;
    auto doc = rt::xml::Document::parse(text);
    EXPECT_TRUE(doc.ok()) << doc.error();
    for (const auto& game : doc.root().child("games").children("game")) out[game.attribute("id")] = game.text();
    return out;
}

// Each start() gets a device folder of its own. The new app is constructed before the assignment
// destroys the previous one, so for a moment both exist and must not share files.
class DamagedSettings : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& pack = testsupport::localAssetPack();
        ASSERT_TRUE(pack.error.empty()) << pack.error;
        ASSERT_FALSE(pack.version.empty());
        version = pack.version;
        good = settingsText(version);
    }
    // A device folder with speech, the version beside it and `settings` as data.xml; the app's first 1.5 s.
    void start(const std::string& settings) {
        device = temp.path() / ("device" + std::to_string(++runs));
        rt::io::writeFileAtomically(device / "data.xml", settings);
        rt::io::writeFileAtomically(device / "assets/assets_en/speech/welcome.mp3", "x");
        // The cuts that end at or before the assetsversion tag leave no version in data.xml; this
        // file is then the place on the device that still names it.
        rt::io::writeFileAtomically(device / "assets/assetsversion", version + "\n");
        rt::HostOptions options;
        options.assetsUrl = testsupport::localAssetPack().baseUrl;
        options.deviceFolder = device.string();
        app = std::make_unique<ViewRootApp>(options);
        app->run.advance(1500);
    }
    std::vector<std::string> sent() const { return app->sentSinceMark(true); }

    // Declared first and so destroyed last, which keeps the folder in place until the app is gone.
    testsupport::TempFolder temp;
    fs::path device;
    int runs = 0;
    std::string version, good;
    std::unique_ptr<ViewRootApp> app;
};

TEST_F(DamagedSettings, WhatCanStillBeReadIsKeptAndTheSpeechStays) {
    // Keeps the good text up to and including the first occurrence of the given piece, which has
    // to be present in it.
    auto cut = [&](const std::string& after) { return good.substr(0, good.find(after) + after.size()); };
    std::string junk = good;
    // The school line is 51 bytes long with its line feed, so 60 bytes also wipe the first 9 of
    // the seesaw line, "<game id=". That does not show in the result, because seesaw's grades are
    // all zero, the same as a fresh game's.
    junk.replace(junk.find("<game id='school'"), 60, std::string(60, '\xff'));
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lost;  // games whose line did not survive; all others keep their grades
    };
    // The five games whose grades in the good file are not all zero. For the others a lost line
    // and a kept one look alike after saving, so the cases do not list them.
    const std::vector<std::string> all = {"toothbrush", "busstation", "school", "homework", "swing"};
    const Case cases[] = {
        {"cut inside the first game line", cut("<game id='tooth"), all},
        {"cut after four game lines", cut("<game id='school' hour='7' minute='0'>1,1,1</game>\n"),
         {"homework", "swing"}},
        {"cut inside a grade list", cut("<game id='homework' hour='7' minute='0'>2,1"), {"homework", "swing"}},
        {"cut inside the values", cut("<assetsversion>"), {}},
        {"cut before the last line feed", good.substr(0, good.size() - 4), {}},
        {"junk over one game line", junk, {"school"}},
        {"binary", std::string("\x00\x9f\xff<data>\x01\x02\x03", 12), all},
        {"UTF-16", utf16(good), {}},
    };
    // Any text that does not parse as it stands is first set aside byte for byte as
    // data.xml.unreadable, even when nothing is lost, as with UTF-16 or a file ending in "</da".
    // The save that follows must then write the surviving grades. A list cut off in the middle,
    // such as homework's "2,1", is dropped whole and comes back as five zeros, not as two grades
    // and three zeros.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.text);
        const auto& config = app->config();
        auto s = sent();
        EXPECT_TRUE(zztest::contains(s, F::SHOW_WELCOME_SCREEN_CMD));
        EXPECT_TRUE(fs::exists(device / "assets/assets_en/speech/welcome.mp3"));
        EXPECT_EQ(rt::io::readFile(device / "data.xml.unreadable"), c.text);
        app->config().saveSettingsFile();
        auto saved = gradesIn(*rt::io::readFile(device / "data.xml"));
        for (const auto& [id, list] : kGrades) {
            bool lost = std::find(c.lost.begin(), c.lost.end(), id) != c.lost.end();
            // A lost game is saved with one zero per step, and the number of steps is three or
            // five.
            auto fresh = config.getGameSettingsById(id)->steps() == 3 ? "0,0,0" : "0,0,0,0,0";
            EXPECT_EQ(saved[id], lost ? fresh : list) << id;
        }
        // The level after the last kept good grade is open.
        EXPECT_EQ(config.gameSchoolSettings().blocked, std::count(c.lost.begin(), c.lost.end(), "busstation") > 0);
    }
}

// The XML is well formed here and only single entries are bad: "abc", "x" and 3 are not grades.
// They are left out when a game is judged, so "2,2,abc" counts as 2,2, shows green and opens
// busstation, and "2,2,3,2,2" in turn opens school. Saving must still write such entries back
// exactly as they were read.
TEST_F(DamagedSettings, GradesThatAreNoGradeCountInNeitherTallyAndGoBackAsRead) {
    start(settingsText("0", {{"toothbrush", "2,2,abc"}, {"busstation", "2,2,3,2,2"}, {"school", "abc,abc,x"}}));
    auto& config = app->config();
    EXPECT_EQ(config.gameToothbrushSettings().getFeedbackColor(), zz::GameSettings::LIGHT_GREEN);
    EXPECT_FALSE(config.gameBusstationSettings().blocked);
    EXPECT_EQ(config.gameBusstationSettings().getFeedbackColor(), zz::GameSettings::LIGHT_GREEN);
    EXPECT_FALSE(config.gameSchoolSettings().blocked);
    // A list of nothing but damaged entries shows no play: the level after it stays locked.
    EXPECT_EQ(config.gameSchoolSettings().getFeedbackColor(), zz::GameSettings::LIGHT_OFF);
    EXPECT_TRUE(config.gameHomeworkSettings().blocked);
    config.saveSettingsFile();
    auto saved = gradesIn(*rt::io::readFile(device / "data.xml"));
    EXPECT_EQ(saved["toothbrush"], "2,2,abc");
    EXPECT_EQ(saved["busstation"], "2,2,3,2,2");
    EXPECT_EQ(saved["school"], "abc,abc,x");
    // No copy is set aside, since the file itself could be parsed.
    EXPECT_FALSE(fs::exists(device / "data.xml.unreadable"));
}

// A file that is there but cannot be opened is no damaged file: it may hold a child's progress.
TEST_F(DamagedSettings, AFileThatCannotBeOpenedIsLeftAloneAndTheRunGoesOnDefaults) {
    // Whether permissions bind this process is found out by trying, because root can read the file
    // even with all of them removed; the permission case is skipped then.
    const fs::path probe = temp.path() / "probe";
    rt::io::writeFileAtomically(probe, "x");
    fs::permissions(probe, fs::perms::none);
    const bool permissionsHold = !rt::io::readFile(probe);  // not for root
    struct Case {
        const char* what;
        // lock runs before the app starts. unlock has to run before the final comparison, as the
        // file cannot be read through its path until then.
        std::function<void(const fs::path&)> lock, unlock;
    };
    const Case cases[] = {
        {"no permission", [](const fs::path& p) { fs::permissions(p, fs::perms::none); },
         [](const fs::path& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write); }},
        {"a link to a drive that is not there",
         [&](const fs::path& p) {
             // The path then exists as a link whose target does not, so opening it fails although
             // the settings are intact elsewhere.
             fs::rename(p, temp.path() / "elsewhere");
             fs::create_symlink(temp.path() / "unmounted/data.xml", p);
         },
         [&](const fs::path& p) {
             // Checked before the link is removed: a save that replaced the link with a new file
             // would otherwise be wiped out by the next two lines and never noticed.
             EXPECT_TRUE(fs::is_symlink(p));
             fs::remove(p);
             fs::rename(temp.path() / "elsewhere", p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "no permission" && !permissionsHold) continue;
        // The steps of start() are repeated here because the lock must fall between writing
        // data.xml and constructing the app.
        device = temp.path() / ("locked" + std::to_string(++runs));
        rt::io::writeFileAtomically(device / "data.xml", good);
        c.lock(device / "data.xml");
        rt::io::writeFileAtomically(device / "assets/assets_en/speech/welcome.mp3", "x");
        rt::io::writeFileAtomically(device / "assets/assetsversion", version + "\n");
        rt::HostOptions options;
        options.assetsUrl = testsupport::localAssetPack().baseUrl;
        options.deviceFolder = device.string();
        app = std::make_unique<ViewRootApp>(options);
        app->run.advance(1500);
        auto& config = app->config();
        EXPECT_TRUE(zztest::contains(sent(), F::SHOW_WELCOME_SCREEN_CMD));
        EXPECT_TRUE(fs::exists(device / "assets/assets_en/speech/welcome.mp3"));
        EXPECT_EQ(config.gameToothbrushSettings().stepsColorArray, (std::vector<int>{0, 0, 0}));
        bool said = false;
        // The run on defaults must leave a message in the log, as the zero grades alone do not
        // tell an unopened file from a first start.
        for (const auto& line : app->run.log().lines())
            said = said || line.find("cannot be opened; running on defaults") != std::string::npos;
        EXPECT_TRUE(said);
        // A play's save and a direct one both leave it as it was.
        config.gameToothbrushSettings().stepsColorArray = {2, 2, 2};
        // The grades were changed just before, so either save, by command or by direct call, would
        // write something different from the good file if it went through.
        app->send(F::UPDATE_SETTINGS_FILE_CMD);
        config.saveSettingsFile();
        c.unlock(device / "data.xml");
        // Removing the file's permissions does not prevent it from being replaced by a rename,
        // which needs write access to the folder only. Comparing the whole content is what shows
        // that neither save did so.
        EXPECT_EQ(rt::io::readFile(device / "data.xml"), good);
        EXPECT_FALSE(fs::exists(device / "data.xml.unreadable"));
    }
}

}  // namespace
