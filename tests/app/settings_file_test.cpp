/*
 * Checks how the settings travel between a Model and its XML file in the temporary folder: the
 * exact text of a first start, round trips, damaged or oddly spelled input, and the record of a
 * completed game. The usual path is to fill a Model or write the file by hand, load it, and
 * compare either the Model's values or the text of the next save. A value that a load does not
 * replace stays as the Model had it, so some tests load twice into one Model to see what is kept,
 * while others start a fresh one to see the defaults. A load can also write: after a first start,
 * or over a path it cannot read, a new file is there without the test having called a save.
 */
#include <cmath>

#include "ModelFixture.h"
#include "runtime/io/Xml.h"

namespace {

using zz::GameSettings;
using zztest::Model;
using zztest::ModelSetup;

// Reads grades straight from the saved file, without a Model, so a fault in the app's own loading
// cannot hide one in its saving.
class SettingsFile : public zztest::TempFolderTest {
protected:
    // Grades by game id, as the file holds them.
    std::map<std::string, std::string> gradesInFile() const {
        std::map<std::string, std::string> out;
        auto doc = rt::xml::Document::parse(readSettings());
        EXPECT_TRUE(doc.ok()) << doc.error();
        // The text is kept unparsed, so even a list like 2,abc,9 can be compared. If an id occurs
        // twice the later entry wins, and an id that is absent reads as an empty string when a
        // test looks it up with [].
        for (const auto& game : doc.root().child("games").children("game")) out[game.attribute("id")] = game.text();
        return out;
    }
};

// The comparison is byte for byte, so the quotes, the order of the games and the places with and
// without a line break all count. LANG is a placeholder that freshFile fills in; the find is
// case-sensitive, so it passes over the lower-case language tags.
const char* const kFreshFile =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<data>\n"
    "<games>\n"
    "<game id='toothbrush' hour='7' minute='0'>0,0,0</game>\n"
    "<game id='breakfast' hour='7' minute='30'>0,0,0,0,0</game>\n"
    "<game id='busstation' hour='8' minute='0'>0,0,0,0,0</game>\n"
    "<game id='school' hour='8' minute='30'>0,0,0</game>\n"
    "<game id='seesaw' hour='11' minute='0'>0,0,0,0,0</game>\n"
    "<game id='lunch' hour='12' minute='0'>0,0,0,0,0</game>\n"
    "<game id='homework' hour='1' minute='0'>0,0,0,0,0</game>\n"
    "<game id='swing' hour='2' minute='0'>0,0,0,0,0</game>\n"
    "<game id='blocks' hour='4' minute='0'>0,0,0,0,0</game>\n"
    "<game id='dinner' hour='6' minute='0'>0,0,0,0,0</game>\n"
    "<game id='bathtub' hour='6' minute='30'>0,0,0,0,0</game>\n"
    "<game id='bedtime' hour='7' minute='30'>0,0,0,0,0</game>\n"
    "</games>\n"
    "<language>LANG</language><assetslanguage></assetslanguage><assetsversion>0</assetsversion>"
    "<completedAllGames>false</completedAllGames><videoEnabled>true</videoEnabled>"
    "<streamingEnabled>true</streamingEnabled><streamingInfoDone>false</streamingInfoDone></data>\n";

std::string freshFile(const std::string& language) {
    std::string text = kFreshFile;
    // The 4 is the length of LANG and has to change with the placeholder.
    text.replace(text.find("LANG"), 4, language);
    return text;
}

TEST_F(SettingsFile, FirstStartWritesTheDefaultsByteForByte) {
    for (const char* language : {"en", "de"}) {
        // Both rounds share one folder. Without this the second language would meet the file of
        // the first, and it would no longer be a first start.
        std::filesystem::remove_all(dir / "zibozabo");
        ModelSetup setup;
        setup.systemLanguage = language;
        Model app(dir, setup);
        // No save is called here: loading with no file present has to leave the default file
        // behind by itself.
        app.config().loadSettingsFile();
        EXPECT_EQ(readSettings(), freshFile(language));
        // Only the file itself is left behind: the temporary it was written through is gone.
        int entries = 0;
        // Counts whatever lies in the folder, so a leftover of any name makes the count exceed 1.
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "zibozabo")) ++entries;
        EXPECT_EQ(entries, 1);
    }
}

TEST_F(SettingsFile, RoundTripKeepsEverythingStored) {
    // The versions cover zero, a whole number, a fraction and NaN, because each has its own
    // spelling in the file.
    for (double version : {0.0, 3.0, 1.5, static_cast<double>(NAN)}) {
        {
            // The writing Model ends with this block, so the one that reads below can have the
            // values only from the file.
            Model app(dir);
            auto& config = app.config();
            config.gameToothbrushSettings().setTime(6, 45);
            config.gameToothbrushSettings().stepsColorArray = {2, 2, 1};
            config.gameBusstationSettings().stepsColorArray = {2, 1, 2, 2, 0};
            config.gameBedtimeSettings().setTime(12, 5);
            config.changeLanguage(*config.getLanguageSettingsById("ar"));
            config.assetsLanguage = "ar";
            config.localAssetsVersion = version;
            config.videoContentEnabled = false;
            config.videoStreamingActive = false;
            config.videoStreamingInfoDone = true;
            config.saveSettingsFile();
        }
        Model app(dir);
        auto& config = app.config();
        config.loadSettingsFile();
        EXPECT_EQ(config.gameToothbrushSettings().timeHour(), 6);
        EXPECT_EQ(config.gameToothbrushSettings().timeMinute(), 45);
        EXPECT_EQ(config.gameToothbrushSettings().stepsColorArray, (std::vector<int>{2, 2, 1}));
        // One yellow step among greens still gives a green light: 2,2,1 counts as green.
        EXPECT_EQ(config.gameToothbrushSettings().getFeedbackColor(), GameSettings::LIGHT_GREEN);
        EXPECT_EQ(config.gameBusstationSettings().stepsColorArray, (std::vector<int>{2, 1, 2, 2, 0}));
        // Twelve o'clock counts as noon here, not as hour 0: 12:05 gives 12 * 60 + 5 = 725
        // minutes.
        EXPECT_EQ(config.gameBedtimeSettings().dayMinutes(), 12 * 60 + 5);
        EXPECT_FALSE(config.gameBusstationSettings().blocked);  // toothbrush is graded, so the bus stop opened
        EXPECT_TRUE(config.gameSchoolSettings().blocked);       // the bus stop is off, so school stays locked
        EXPECT_EQ(config.currentLanguage().id, "ar");
        EXPECT_EQ(app.wording().loadedLanguage(), "ar");
        EXPECT_FALSE(config.languageChanged);  // set directly, not as a change
        EXPECT_EQ(config.assetsLanguage, "ar");
        // NaN is unequal even to itself, so an equality check would fail on a correct round trip.
        if (std::isnan(version))
            EXPECT_TRUE(std::isnan(config.localAssetsVersion));
        else
            EXPECT_EQ(config.localAssetsVersion, version);
        EXPECT_FALSE(config.videoContentEnabled);
        EXPECT_FALSE(config.videoStreamingActive);
        EXPECT_TRUE(config.videoStreamingInfoDone);
        // Saves what was just loaded, which shows that reading and writing again does not alter
        // the text.
        config.saveSettingsFile();
        auto text = readSettings();
        EXPECT_NE(text.find("<game id='toothbrush' hour='6' minute='45'>2,2,1</game>\n"), std::string::npos);
        // Whole versions are written without a decimal part: 3.0 becomes 3, while 1.5 stays 1.5.
        const char* versionText = std::isnan(version) ? "NaN" : version == 1.5 ? "1.5" : version == 3 ? "3" : "0";
        EXPECT_NE(text.find(std::string("<assetsversion>") + versionText + "</assetsversion>"), std::string::npos);
    }
}

TEST_F(SettingsFile, ReadingTellsTheSettingsScreenTwiceAboutTheLanguage) {
    Model app(dir);
    app.config().saveSettingsFile();
    // Drops what the start and the save have logged, so that the lines below come from the load
    // alone.
    app.log.clear();
    app.config().loadSettingsFile();
    std::vector<std::string> updates;
    for (const auto& line : app.log.linesOf("notify"))
        if (line.rfind("UPDATE_", 0) == 0) updates.push_back(line);
    EXPECT_EQ(updates, (std::vector<std::string>{"UPDATE_LANGUAGE_BUTTON_SELECTION_CMD", "UPDATE_PERSONALIZE_ITEMS_CMD",
                                                 "UPDATE_LANGUAGE_BUTTON_SELECTION_CMD"}));
}

TEST_F(SettingsFile, OlderFileWithoutVideoElementsKeepsTheDefaults) {
    writeSettings(
        "<?xml version='1.0' encoding='UTF-8'?>\n<data>\n<games>\n<game id='toothbrush' hour='7' minute='0'>2,2,0</game>\n"
        "</games>\n<language>fr</language><assetslanguage>fr</assetslanguage></data>\n");
    Model app(dir);
    auto& config = app.config();
    // The file has no assetsversion element either. Starting from 4 instead of the default 0 tells
    // a value that was kept from one that was reset.
    config.localAssetsVersion = 4;
    config.loadSettingsFile();
    EXPECT_TRUE(config.videoContentEnabled);
    EXPECT_TRUE(config.videoStreamingActive);
    EXPECT_FALSE(config.videoStreamingInfoDone);
    EXPECT_EQ(config.localAssetsVersion, 4);
    EXPECT_EQ(config.currentLanguage().id, "fr");
    // A single step still at 0 turns the whole light off, although the other two are green.
    EXPECT_EQ(config.gameToothbrushSettings().getFeedbackColor(), GameSettings::LIGHT_OFF);
}

// A good file is read, then a damaged one; whatever the damage, the app goes on, and what the next
// save writes still holds the good grades wherever the damaged file gave no valid replacement.
TEST_F(SettingsFile, DamagedFilesNeverCostTheGoodGrades) {
    // Holds the file as the app itself saved it; the damaged variants below are mostly cut or
    // edited from this text.
    std::string good;
    {
        Model writer(dir);
        auto& config = writer.config();
        config.gameToothbrushSettings().stepsColorArray = {2, 2, 1};
        config.gameBusstationSettings().stepsColorArray = {2, 2, 2, 2, 2};
        config.gameSchoolSettings().stepsColorArray = {1, 1, 1};
        config.gameSchoolSettings().setTime(9, 15);
        config.saveSettingsFile();
        good = readSettings();
    }
    // The good file with each `from` replaced by its `to` (the first occurrence, or every one when `all`).
    auto replace = [&](std::vector<std::pair<std::string, std::string>> edits, bool all = false) {
        // The edits run one after another on the same copy, so a later one sees the result of
        // those before it. A text that is not found fails the test and leaves the copy as it was.
        std::string text = good;
        for (const auto& [from, to] : edits) {
            auto at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            while (at != std::string::npos) {
                text.replace(at, from.size(), to);
                // The search goes on behind the inserted text. For the change of \n to \r\n the
                // new text contains the old one, so searching again from the same place would
                // never end.
                at = all ? text.find(from, at + to.size()) : std::string::npos;
            }
        }
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string toothbrush, busstation, school;  // grades written by the next save
        int schoolHour;
        const char* language;
        // True for the texts that are not well-formed XML. The empty file and readable XML with
        // wrong content are not set aside.
        bool keptAside;  // the unreadable file is kept beside the new one
    };
    // The binary text is given its length of 10 because its first byte is zero and would otherwise
    // end the string. In "bad numbers" the grades come back as the file spelled them, 2,abc,9,
    // while hour x leaves 9 in place. In "duplicate games" the first toothbrush entry counts, not
    // the second with 0,0,0.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "2,2,1", "2,2,2,2,2", "1,1,1", 9, "en", true},
        {"not XML", "this is not a settings file", "2,2,1", "2,2,2,2,2", "1,1,1", 9, "en", true},
        {"empty", "", "2,2,1", "2,2,2,2,2", "1,1,1", 9, "en", false},
        {"binary", std::string("\0\xff\xfe<data>\x01", 10), "2,2,1", "2,2,2,2,2", "1,1,1", 9, "en", true},
        {"wrong root", replace({{"<data>", "<settings>"}, {"</data>", "</settings>"}}), "2,2,1",
         "2,2,2,2,2", "1,1,1", 9, "en", false},
        {"missing elements", "<?xml version='1.0'?><data><games/></data>", "2,2,1", "2,2,2,2,2", "1,1,1", 9, "en",
         false},
        {"bad numbers",
         replace({{"<game id='school' hour='9' minute='15'>1,1,1", "<game id='school' hour='x' minute='-5'>2,abc,9"},
                  {"<assetsversion>0", "<assetsversion>zero"}}),
         "2,2,1", "2,2,2,2,2", "2,abc,9", 9, "en", false},
        {"hour out of range", replace({{"hour='9' minute='15'", "hour='13' minute='60'"}}), "2,2,1", "2,2,2,2,2",
         "1,1,1", 9, "en", false},
        {"unknown language", replace({{"<language>en</language>", "<language>klingon</language>"}}), "2,2,1",
         "2,2,2,2,2", "1,1,1", 9, "en", false},
        {"duplicate games",
         replace({{"<game id='toothbrush' hour='7' minute='0'>2,2,1</game>\n",
                   "<game id='toothbrush' hour='7' minute='0'>2,2,1</game>\n"
                   "<game id='toothbrush' hour='3' minute='0'>0,0,0</game>\n"}}),
         "2,2,1", "2,2,2,2,2", "1,1,1", 9, "en", false},
        {"hostile text",
         replace({{"<assetslanguage></assetslanguage>",
                   "<assetslanguage>&lt;/assetslanguage&gt;&lt;completedAllGames&gt;true' \"&amp;</assetslanguage>"}}),
         "2,2,1", "2,2,2,2,2", "1,1,1", 9, "en", false},
        {"byte-order mark and CRLF", "\xEF\xBB\xBF" + replace({{"\n", "\r\n"}}, true), "2,2,1", "2,2,2,2,2", "1,1,1", 9,
         "en", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The good file is loaded first so that the Model holds the good grades; the damaged file
        // is then read into that same Model, as if it had gone bad while the app was running.
        writeSettings(good);
        Model app(dir);
        auto& config = app.config();
        config.loadSettingsFile();
        // All cases share the folder, so a file set aside by an earlier case would otherwise be
        // taken for one from this load.
        std::filesystem::remove(dir / "zibozabo" / "data.xml.unreadable");
        writeSettings(c.text);
        config.loadSettingsFile();
        EXPECT_EQ(std::filesystem::exists(dir / "zibozabo" / "data.xml.unreadable"), c.keptAside);
        config.saveSettingsFile();
        auto grades = gradesInFile();
        EXPECT_EQ(grades["toothbrush"], c.toothbrush);
        EXPECT_EQ(grades["busstation"], c.busstation);
        EXPECT_EQ(grades["school"], c.school);
        EXPECT_EQ(config.gameSchoolSettings().timeHour(), c.schoolHour);
        EXPECT_EQ(config.currentLanguage().id, c.language);
        // What was saved reads back whole.
        Model again(dir);
        // A new Model on the same folder shows that the saved file is readable by itself, whatever
        // the damaged one contained.
        again.config().loadSettingsFile();
        EXPECT_EQ(again.config().assetsLanguage, config.assetsLanguage);
        EXPECT_EQ(again.config().gameToothbrushSettings().stepsColorArray,
                  config.gameToothbrushSettings().stepsColorArray);
    }
}

TEST_F(SettingsFile, ASettingsFileThatCannotBeReadIsSetAsideNotOverwritten) {
    // Creating a folder below the settings path makes that path a directory, which cannot be read
    // as a file. The child folder shows later that the old entry was moved with its contents.
    std::filesystem::create_directories(settingsFile() / "in-the-way");
    Model app(dir);
    app.config().gameToothbrushSettings().stepsColorArray = {2, 2, 2};
    app.config().loadSettingsFile();
    EXPECT_TRUE(std::filesystem::exists(dir / "zibozabo" / "data.xml.unreadable" / "in-the-way"));
    // The load has written a new file at the freed path with the grades the Model held in memory;
    // the test calls no save.
    EXPECT_EQ(gradesInFile()["toothbrush"], "2,2,2");
}

TEST_F(SettingsFile, HostileTextIsWrittenSoThatItReadsBackAsItWas) {
    Model app(dir);
    auto& config = app.config();
    // Written unescaped, this text would close its own element and add a completedAllGames of
    // true.
    config.assetsLanguage = "</assetslanguage><completedAllGames>true</completedAllGames>'\"&";
    config.saveSettingsFile();
    // Searches the raw text, not a parsed value, because only there can it be seen that the tag
    // was escaped.
    EXPECT_EQ(readSettings().find("<completedAllGames>true"), std::string::npos);
    Model again(dir);
    again.config().loadSettingsFile();
    EXPECT_EQ(again.config().assetsLanguage, config.assetsLanguage);
}

TEST_F(SettingsFile, CompletionIsRecordedAndReportedOnce) {
    {
        Model app(dir);
        auto& config = app.config();
        app.tracking().setupTracking();
        // Gives every enabled game one grade for all its steps, as many as steps() tells, and then
        // renews the blocking, which depends on the grades.
        auto grade = [&](int g) {
            for (auto* game : config.arrayGameSettings())
                if (game->gameEnabled) game->stepsColorArray.assign(game->steps(), g);
            config.updateLevelBlocking();
        };
        grade(GameSettings::LIGHT_GREEN);
        // One open step in a single game is enough to keep the whole from being complete.
        config.gameBedtimeSettings().stepsColorArray = {2, 2, 2, 2, 0};
        EXPECT_FALSE(config.getGameStatusComplete());
        // Yellow throughout is enough for completion; green is not required.
        grade(GameSettings::LIGHT_YELLOW);
        EXPECT_TRUE(config.getGameStatusComplete());
        // Asked a second time, the answer is still true, but the log below holds just one
        // certificate event.
        EXPECT_TRUE(config.getGameStatusComplete());
        EXPECT_EQ(app.log.linesOf("track"), std::vector<std::string>{"app show_certificate label= value=0 local"});
        // The flag is already in the file though the test saved nothing: asking for the status
        // stored it.
        EXPECT_NE(readSettings().find("<completedAllGames>true</completedAllGames>"), std::string::npos);
    }
    Model later(dir);
    later.tracking().setupTracking();
    // The stored flag is what keeps a later start from reporting the certificate again, so it has
    // to be loaded before the status is asked.
    later.config().loadSettingsFile();
    EXPECT_TRUE(later.config().getGameStatusComplete());
    EXPECT_TRUE(later.log.linesOf("track").empty());
}

}  // namespace

namespace {

// Builds the smallest file these tests need, so that each case varies one toothbrush line or the
// version. The arguments go into the XML as they are, without escaping.
class SettingsFileValues : public zztest::TempFolderTest {
protected:
    // A file holding one toothbrush line and an assets version, as given.
    void writeWith(const std::string& grades, const std::string& version, const std::string& hour = "7",
                   const std::string& minute = "0") {
        writeSettings("<?xml version='1.0' encoding='UTF-8'?>\n<data>\n<games>\n<game id='toothbrush' hour='" + hour +
                      "' minute='" + minute + "'>" + grades + "</game>\n</games>\n<language>en</language>" +
                      "<assetsversion>" + version + "</assetsversion></data>\n");
    }
};

TEST_F(SettingsFileValues, AssetsVersionIsTheNumberTheWholeTextSpells) {
    struct Case {
        const char* text;
        double value;  // NaN: no number
    };
    // Blanks around the number are accepted and an empty text means 0, but anything left over
    // spoils the whole: 3abc and 3 4 give NaN, not 3.
    for (auto c : {Case{"3", 3}, Case{" 3 ", 3}, Case{"", 0}, Case{"+1.5", 1.5}, Case{"1e3", 1000},
                   Case{"-2", -2}, Case{"NaN", NAN}, Case{"abc", NAN}, Case{"3 4", NAN}, Case{"3abc", NAN}}) {
        writeWith("2,2,2", c.text);
        Model app(dir);
        app.config().loadSettingsFile();
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(app.config().localAssetsVersion)) << c.text;
        else
            EXPECT_EQ(app.config().localAssetsVersion, c.value) << c.text;
    }
}

TEST_F(SettingsFileValues, GradeEntriesAndTimesAsTheFileSpellsThem) {
    // Marks an entry that is no grade; it keeps its place in the list, so the steps after it do
    // not shift.
    const int N = GameSettings::NO_GRADE;
    struct Case {
        const char *grades, *hour, *minute;
        std::vector<int> list;
        int expectedHour, expectedMinute;
    };
    // An empty entry counts as 0, so 2,,2 becomes 2,0,2 and an empty text a list of one 0. Numbers
    // are compared by value: 2.0 is grade 2, but 1.5 and 3 are none. Hour and minute are taken
    // together or not at all: 9:60 gives 7:00, not 9:00, and 13:5 does not leave 7:05. The hour is
    // read more loosely than the version, since 7abc gives 7.
    const Case cases[] = {
        {"2,1,2", "6", "45", {2, 1, 2}, 6, 45},
        {" 2 , 2,1 ", "06", "05", {2, 2, 1}, 6, 5},
        {"2,,2", "7abc", "30", {2, 0, 2}, 7, 30},
        {"", "12", "59", {0}, 12, 59},
        {"2,2,2,2", "0", "0", {2, 2, 2, 2}, 7, 0},         // a longer list stays as read; 0:00 is no dial time
        {"2.0,1.5,-1,3", "13", "5", {2, N, -1, N}, 7, 0},  // only -1, 0, 1 and 2 are grades
        {"2,2,2", "", "", {2, 2, 2}, 7, 0},
        {"2,2,2", "9", "60", {2, 2, 2}, 7, 0},
    };
    for (const auto& c : cases) {
        writeWith(c.grades, "0", c.hour, c.minute);
        // A fresh Model for each case makes 7:00 the time that a rejected one falls back to; a
        // shared Model would still hold the time of the case before.
        Model app(dir);
        app.config().loadSettingsFile();
        auto& toothbrush = app.config().gameToothbrushSettings();
        EXPECT_EQ(toothbrush.stepsColorArray, c.list) << c.grades;
        EXPECT_EQ(toothbrush.timeHour(), c.expectedHour) << c.hour << ":" << c.minute;
        EXPECT_EQ(toothbrush.timeMinute(), c.expectedMinute) << c.hour << ":" << c.minute;
    }
}

}  // namespace
