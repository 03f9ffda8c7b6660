// The speech catalogue of each language against the asset pack's list of recordings, and where its files are.
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <sstream>

#include "ModelFixture.h"
#include "SpeechFixture.h"
#include "model/modelComponents/TimeParser.h"
#include "runtime/audio/Mp3File.h"

namespace {

namespace fs = std::filesystem;
using zz::SpeechProxy;

// Only the catalogue tests need the temporary folder; the number-word test below is a plain TEST
// and touches no files.
class SpeechCatalogue : public zztest::TempFolderTest {};

// Each code here needs a key in the counts map below, since counts.at() throws for an unknown one,
// and a .tsv file of the same name for packRows().
const std::vector<std::string> kLanguages = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};

// The pack's recordings of a language: speech id and file name, in catalogue order.
std::vector<std::pair<std::string, std::string>> packRows(const std::string& lang) {
    // A list that cannot be opened gives no rows instead of an error; the size comparison in the
    // calling test then fails.
    std::ifstream in(fs::path(ZZ_SOURCE_DIR) / "tools/speech-texts" / (lang + ".tsv"));
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream s(line);
        std::string id, file;
        std::getline(s, id, '\t');
        // Only the first two tab-separated columns are kept, and further columns are ignored. A
        // line without a tab becomes a row with an empty file name.
        std::getline(s, file, '\t');
        rows.emplace_back(id, file);
    }
    return rows;
}

TEST(TimeParser, NumberWordsAndRanges) {
    using namespace zz::TimeParser;
    // The names expected for the number n; an empty string means that n has no name of that kind.
    struct Case {
        int n;
        std::string minute, full, mixed, hour;
    };
    // The rows sit on both sides of each limit: 12 is the last number with hour forms, while
    // minutes run from 1 to 59. The spelling "fourty" also occurs in the recordings' file names,
    // such as minute_fourty.mp3, so ids and files must change together.
    for (const Case& c : {
             Case{1, "minute_one", "time_formula_full_one", "time_formula_mixed_one", "hour_one"},
             Case{12, "minute_twelve", "time_formula_full_twelve", "time_formula_mixed_twelve", "hour_twelve"},
             Case{13, "minute_thirteen", "", "", ""},
             Case{20, "minute_twenty", "", "", ""},
             Case{21, "minute_twenty_one", "", "", ""},
             Case{40, "minute_fourty", "", "", ""},
             Case{45, "minute_fourty_five", "", "", ""},
             Case{59, "minute_fifty_nine", "", "", ""},
             Case{0, "", "", "", ""},
             Case{60, "", "", "", ""},
             Case{-7, "", "", "", ""},
             Case{1000, "", "", "", ""},
         }) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(getMinuteSoundId(c.n), c.minute);
        EXPECT_EQ(getFullHourSoundId(c.n), c.full);
        EXPECT_EQ(getMixedHourSoundId(c.n), c.mixed);
        EXPECT_EQ(getHourSoundId(c.n), c.hour);
    }
}

// Every language's catalogue holds exactly the pack's recordings, in its order, each file found in the
// language's downloaded speech folder and loaded as a real recording.
TEST_F(SpeechCatalogue, EachLanguageHasItsRowsInOrderAndLoadsItsRecordings) {
    // Fixed totals, kept apart from the .tsv lists: a recording dropped from both the catalogue
    // and its list would still be noticed here.
    const std::map<std::string, size_t> counts = {{"en", 122}, {"ar", 122}, {"fr", 124}, {"nl", 124}, {"es", 124},
                                                  {"ru", 124}, {"ja", 124}, {"it", 123}, {"de", 134}, {"zh", 134}};
    // The loop builds the catalogue itself, once per language, so none is built at the start.
    zztest::SpeechApp app(dir, {.buildCatalogue = false});
    for (const auto& lang : kLanguages) {
        SCOPED_TRACE(lang);
        // The language has to be set before the build, because a build takes the language current
        // at that moment and later changes do not touch it.
        app.config().changeLanguage(*app.config().getLanguageSettingsById(lang));
        app.speech().initSpeechObjects();
        app.speech().loadSounds();
        app.advance(0);
        const auto& entries = app.speech().entries();
        EXPECT_EQ(entries.size(), counts.at(lang));
        auto rows = packRows(lang);
        // This has to end the test on a mismatch, because the loop below uses the row index on
        // entries and would read past the end of a shorter catalogue.
        ASSERT_EQ(entries.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& e = *entries[i];
            EXPECT_EQ(e.id(), rows[i].first) << i;
            // The language is part of the expected ending, so a path left over from the previous
            // language fails. For "en" and VO_Menue_it_is.mp3 it is
            // /assets/assets_en/speech/VO_Menue_it_is.mp3.
            const std::string wanted = "/assets/assets_" + lang + "/speech/" + rows[i].second;
            EXPECT_EQ(e.filePath().rfind("file://", 0), 0u) << e.filePath();
            const std::string local = rt::localPathOf(e.filePath());
            // Compares the ending only, as the front depends on the temporary folder. The min()
            // keeps the unsigned subtraction from wrapping: with a path of 10 characters and 40
            // wanted, substr starts at 0 and the whole path is shown as a mismatch instead of an
            // exception being thrown.
            EXPECT_EQ(local.substr(local.size() - std::min(local.size(), wanted.size())), wanted);
            ASSERT_TRUE(e.sound()) << e.id();
            EXPECT_EQ(e.sound()->state(), rt::LoadState::Ready) << e.sound()->error();
        }
    }
}

TEST_F(SpeechCatalogue, LookupsFollowTheLastBuild) {
    // Italian has speech_time_mixed but no full hours, and Chinese the reverse, so these two ids
    // tell which language's catalogue is in place.
    zztest::SpeechApp app(dir, {.language = "it", .buildCatalogue = false});
    SpeechProxy& speech = app.speech();
    EXPECT_EQ(speech.getSpeechById("speech_time_minute_1"), nullptr) << "nothing before the first build";

    speech.initSpeechObjects();
    // The repeat is deliberate: a build that added to the old entries would leave 246 instead of
    // 123.
    speech.initSpeechObjects();
    EXPECT_EQ(speech.entries().size(), 123u) << "two builds leave one catalogue";
    EXPECT_EQ(speech.getSpeechById("speech_time_hour_full_7"), nullptr);
    ASSERT_NE(speech.getSpeechById("speech_time_hour_7"), nullptr);
    ASSERT_NE(speech.getSpeechById("speech_time_mixed"), nullptr);
    EXPECT_THAT(speech.getSpeechById("speech_time_half")->filePath(), testing::EndsWith("/speech/half_hour.mp3"));
    // The nearest numbers outside the valid ranges, 1 to 59 for minutes and 1 to 12 for hours.
    for (const char* none : {"speech_time_minute_0", "speech_time_minute_60", "speech_time_hour_0", "speech_time_hour_13"})
        EXPECT_EQ(speech.getSpeechById(none), nullptr) << none;

    // A language change shows only at the next build; the built catalogue keeps its language till then.
    app.config().changeLanguage(*app.config().getLanguageSettingsById("zh"));
    // Still the Italian answers, although the configuration already says Chinese.
    EXPECT_NE(speech.getSpeechById("speech_time_mixed"), nullptr);
    EXPECT_EQ(speech.getSpeechById("speech_time_hour_full_7"), nullptr);
    speech.initSpeechObjects();
    EXPECT_EQ(speech.entries().size(), 134u);
    EXPECT_EQ(speech.getSpeechById("speech_time_mixed"), nullptr);
    EXPECT_NE(speech.getSpeechById("speech_time_hour_full_7"), nullptr);
    // Plain hours exist in both languages; Chinese has them beside its full hours.
    EXPECT_NE(speech.getSpeechById("speech_time_hour_7"), nullptr);
}

// Where the files are: the browser player's relative folder, the older layout of earlier builds, and a
// speech folder that is missing (its entries stay and are found, silent).
TEST_F(SpeechCatalogue, FileLocationsByEnvironmentAndLayout) {
    {
        // Each block has its own subfolder and its app is gone before the next starts, so no
        // layout can find another's files.
        zztest::SpeechApp app(dir / "browser", {.withSpeech = false, .player = "PlugIn"});
        EXPECT_EQ(app.speech().getSpeechById("speech_time_minute_40")->filePath(),
                  "../assets/files/speech/minute_fourty.mp3");
    }
    {
        // The catalogue is built by hand here because the old folders must exist before the build
        // that chooses the paths.
        zztest::SpeechApp app(dir / "old", {.withSpeech = false, .buildCatalogue = false});
        for (const char* folder : {"intro", "speech"}) fs::create_directories(app.device.deviceFolderOverride / folder);
        app.speech().initSpeechObjects();
        // The path has no assets/assets_en part, unlike in the next block, where these folders are
        // not created.
        EXPECT_EQ(rt::localPathOf(app.speech().getSpeechById("speech_time_minute_45")->filePath()),
                  (app.device.deviceFolderOverride / "speech/minute_fourty_five.mp3").string());
    }
    {
        // The space must survive the way into filePath() and back through localPathOf().
        zztest::SpeechApp app(dir / "with space", {.withSpeech = false});
        auto* entry = app.speech().getSpeechById("speech_Menue_it_is");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(rt::localPathOf(entry->filePath()),
                  (app.device.deviceFolderOverride / "assets/assets_en/speech/VO_Menue_it_is.mp3").string());
        // A failed load still leaves a sound object, whose Failed state is told apart from an
        // entry that was never loaded.
        ASSERT_TRUE(entry->sound());
        EXPECT_EQ(entry->sound()->state(), rt::LoadState::Failed);
        EXPECT_EQ(app.speech().entries().size(), 122u);
    }
}

}  // namespace
