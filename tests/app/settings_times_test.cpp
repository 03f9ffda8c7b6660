// The game-times page: five-minute steps bounded by the neighbouring rows within one hour, the
// time texts, the labels in each script, and the time kept in data.xml at the close.
#include "SettingsFixture.h"
#include "runtime/text/TextField.h"
#include "view/viewComponents/SettingsPersonalizeItem.h"

namespace {

using zztest::SettingsApp;
using Page = zz::SettingsMediator::Page;

class GameTimes : public ::testing::Test {
protected:
    // Looks the row up afresh by its game's id on each call and throws for an unknown one, so the
    // tests need not know the order of the rows.
    zz::SettingsPersonalizeItem& row(const std::string& game) {
        for (auto& r : app.settings().personalizeRows())
            if (r->settings().id == game) return *r;
        throw std::runtime_error("no row for " + game);
    }
    std::string timeText(const std::string& game) { return row(game).asset().childAs<rt::TextField>("tfTime")->text(); }
    // Sets the record directly, without the button handlers whose bounds are under test, and then
    // brings the row's text in line with it.
    void setTime(const std::string& game, int h, int m) {
        row(game).settings().setTime(h, m);
        row(game).updateTextfields();
    }
    SettingsApp app;
};

TEST_F(GameTimes, RowsFollowTheDayAndKnowTheirNeighbours) {
    std::vector<std::string> ids;
    for (auto& r : app.settings().personalizeRows()) ids.push_back(r->settings().id);
    EXPECT_EQ(ids, (std::vector<std::string>{"toothbrush", "busstation", "school", "homework", "swing", "bedtime"}));
    EXPECT_EQ(row("toothbrush").previousItem, nullptr);
    EXPECT_EQ(row("bedtime").nextItem, nullptr);
    EXPECT_EQ(row("school").previousItem, &row("busstation"));
    EXPECT_EQ(row("school").nextItem, &row("homework"));
    EXPECT_EQ(timeText("toothbrush"), "07:00");
    // The hours run from 12 to 1, so a later row can show a smaller number: homework at 01:00
    // follows school at 08:30. Comparing whole times between neighbours would therefore be wrong.
    EXPECT_EQ(timeText("homework"), "01:00");
}

// The step's target is what counts. It is refused if it lies in the neighbour's hour and meets or
// passes the neighbour's time. From 7:55 up, the target 8:00 meets the bus station at 8:00, so
// 07:55 stays. From 12:55 up, the target is 1:00, which is free while homework is at 2:00 and
// refused when it is at 1:00.
TEST_F(GameTimes, StepsStopShortOfANeighbourInTheSameHourOnly) {
    struct Case {
        const char* game;
        bool up;
        int h, m;  // the row's time before the step
        std::vector<std::pair<const char*, std::pair<int, int>>> others;  // neighbours' times
        const char* after;
    };
    const Case cases[] = {
        {"toothbrush", true, 7, 55, {{"busstation", {8, 0}}}, "07:55"},
        {"busstation", false, 8, 5, {{"toothbrush", {7, 0}}}, "08:00"},
        {"busstation", false, 8, 0, {{"toothbrush", {7, 0}}}, "07:55"},
        {"busstation", false, 7, 5, {{"toothbrush", {7, 0}}}, "07:05"},
        {"busstation", true, 8, 25, {{"school", {8, 30}}}, "08:25"},
        {"school", false, 8, 5, {{"busstation", {8, 0}}}, "08:05"},
        {"school", true, 12, 55, {{"homework", {2, 0}}}, "01:00"},
        {"school", true, 12, 55, {{"homework", {1, 0}}}, "12:55"},
        {"homework", false, 1, 0, {{"school", {8, 30}}}, "12:55"},
        {"homework", false, 1, 0, {{"school", {12, 55}}}, "01:00"},
        {"toothbrush", false, 1, 0, {}, "12:55"},  // the first row has no lower bound
        {"bedtime", true, 12, 55, {}, "01:00"},    // the last row no upper bound
        {"swing", true, 2, 50, {{"bedtime", {3, 0}}}, "02:55"},  // a neighbour in another hour never blocks
        {"swing", true, 2, 55, {{"bedtime", {3, 0}}}, "02:55"},  // the step would land in its hour, on it
        {"swing", true, 2, 0, {{"bedtime", {2, 5}}}, "02:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + (c.up ? " up from " : " down from ") + std::to_string(c.h) + ":" +
                     std::to_string(c.m));
        const std::pair<const char*, std::pair<int, int>> defaults[] = {
            {"toothbrush", {7, 0}}, {"busstation", {8, 0}}, {"school", {8, 30}},
            {"homework", {1, 0}},   {"swing", {2, 0}},      {"bedtime", {7, 30}}};
        // One app serves all the cases, so every row is reset first. The order matters: defaults,
        // then the neighbours' times, then the row under test, each overriding the one before.
        for (const auto& [game, t] : defaults) setTime(game, t.first, t.second);
        for (const auto& [game, t] : c.others) setTime(game, t.first, t.second);
        setTime(c.game, c.h, c.m);
        if (c.up)
            row(c.game).handleButtonUpEvents();
        else
            row(c.game).handleButtonDownEvents();
        EXPECT_EQ(timeText(c.game), c.after);
        // The text field and the record are checked separately, so a handler that changes one
        // without the other fails.
        EXPECT_EQ(row(c.game).settings().getTimeHourString() + ":" + row(c.game).settings().getTimeMinuteString(),
                  c.after);
    }
}

TEST_F(GameTimes, TheButtonsChangeTheSharedRecordAndTheCloseKeepsItInTheFile) {
    app.openSettings();
    app.openPage(Page::Personalize);
    auto& toothbrush = row("toothbrush");
    // Three steps up and one down from 7:00 give 7:10, well away from the bus station in the next
    // hour.
    for (int i = 0; i < 3; ++i) app.tapOn(*toothbrush.asset().getChildByName("btnUp"));
    app.tapOn(*toothbrush.asset().getChildByName("btnDown"));
    EXPECT_EQ(timeText("toothbrush"), "07:10");
    // Read through the configuration and not through the row: both must refer to the same record,
    // or the close would save the old time.
    EXPECT_EQ(app.config().gameToothbrushSettings().timeMinute(), 10);
    // The first back returns to the main page, the second closes the screen and writes the file.
    app.back();
    app.back();
    auto text = rt::io::readFile(app.config().getResolvedFilePath(zz::ConfigurationProxy::SETTINGS_FILE_NAME));
    ASSERT_TRUE(text);
    // The file holds the plain numbers, hour 7 without the leading zero the row shows.
    EXPECT_NE(text->find("<game id='toothbrush' hour='7' minute='10'>"), std::string::npos);
    // Read back at the close: the rows show what the file holds.
    EXPECT_EQ(timeText("toothbrush"), "07:10");
}

TEST_F(GameTimes, LabelsTakeTheFieldOfTheirScriptAndTheRowCentresOnItsHeight) {
    // The same app goes through all three languages, so each change must also empty the field used
    // before, and Arabic must turn the direction of a field that Japanese has just used.
    for (const char* language : {"en", "ja", "ar"}) {
        SCOPED_TRACE(language);
        app.config().changeLanguage(*app.config().getLanguageSettingsById(language));
        app.openSettings();
        auto& r = row("school");
        auto plain = r.asset().childAs<rt::TextField>("tf");
        auto unicode = r.asset().childAs<rt::TextField>("tf_sans");
        const bool inUnicode = std::string(language) != "en";
        EXPECT_EQ(plain->text().empty(), inUnicode);
        EXPECT_EQ(unicode->text().empty(), !inUnicode);
        EXPECT_EQ(unicode->rightToLeft(), std::string(language) == "ar");
        auto& label = inUnicode ? *unicode : *plain;
        // At least 30 units below the label, and the buttons and the time centred on the row.
        EXPECT_GE(r.height(), label.y() + label.height() + 30);
        auto up = r.asset().getChildByName("btnUp");
        // Adding 0.5 before floor rounds to the nearest whole unit. In a row 101 high, a button 40
        // high gets 50.5 - 20 + 0.5 = 31.
        EXPECT_EQ(up->y(), std::floor(r.height() / 2 - up->height() / 2 + 0.5));
        auto time = r.asset().getChildByName("tfTime");
        EXPECT_EQ(time->y(), std::floor(r.height() / 2 - time->height() / 2 + 0.5));
    }
    // Stacked one under the other from the top of the rows.
    const auto& rows = app.settings().personalizeRows();
    EXPECT_EQ(rows[0]->y(), 0);
    // Each position builds on the rounded one before it: rows 90.4 high stand at 0, 90 and 180.
    // This is checked in the last language of the loop, Arabic.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->y(), std::floor(rows[i - 1]->y() + rows[i - 1]->height() + 0.5));
}

}  // namespace
