// The asset pack that tools/build-asset-pack lays out for the asset server: the speech catalogue of every
// language, its MP3 files, the videos, the archives and the download description that names them.
#include <gtest/gtest.h>

#include <mpg123.h>
#include <pugixml.hpp>
#include <zip.h>
extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/MixLoudness.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// These codes are parts of the catalogue, folder and archive names. A new one also needs an entry
// in the table of row counts below, whose lookup throws for an unknown language.
const std::vector<std::string> kLanguages = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};

const fs::path& packRoot() {
    static const fs::path root = fs::path(ZZ_BUILD_DIR) / "asset-pack";
    return root;
}

fs::path assets() { return packRoot() / "zibozabo/files/dial-lessons/assets"; }

// Returns all that the tool prints, its error output included. A failed run gets its status put in
// front, so the text no longer starts the way SetUp demands. On Linux pclose gives the raw wait
// status, so exit code 1 appears as 256.
std::string runTool(const std::string& args) {
    std::string cmd = std::string(ZZ_SOURCE_DIR) + "/tools/build-asset-pack --binary '" + ZZ_BUILD_DIR + "/zibozabo' " +
                      args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "popen failed";
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // Called after the output is read to its end; closing earlier could cut the tool off while it
    // is still writing.
    int status = pclose(p);
    if (status != 0) out = "exit status " + std::to_string(status) + ": " + out;
    return out;
}

// The pack is built once into the build folder (the same one `make pack` fills); later runs find it fresh.
class AssetPack : public ::testing::Test {
protected:
    // Runs once, before the first test of the fixture, so one build serves them all.
    static void SetUpTestSuite() { buildOutput() = runTool(packRoot().string()); }
    // Hands out a reference to a local static, so the suite's setup can assign to it and each
    // later SetUp reads the same text.
    static std::string& buildOutput() {
        static std::string out;
        return out;
    }
    // A fatal failure here skips the test's body, so no test searches a pack that was not built,
    // and each one shows the tool's own output as the reason.
    void SetUp() override { ASSERT_EQ(buildOutput().rfind("asset pack:", 0), 0u) << buildOutput(); }
};

struct Row { std::string id, file, text; };

// Reads the tab-separated rows in file order. A file that cannot be opened gives no rows, which
// the row counts then report.
std::vector<Row> readCatalogue(const std::string& lang) {
    std::ifstream in(fs::path(ZZ_SOURCE_DIR) / "tools/speech-texts" / (lang + ".tsv"));
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream s(line);
        Row r;
        // The three reads follow the order of the columns. A row that ends early leaves its later
        // fields empty, and the catalogue test rejects an empty text.
        std::getline(s, r.id, '\t');
        std::getline(s, r.file, '\t');
        std::getline(s, r.text, '\t');
        rows.push_back(r);
    }
    return rows;
}

// File stems of the numbers as the app's catalogue spells them (with "fourty").
std::string numberWord(int n) {
    // Covers 1 to 59, the minutes and hours used below; 0 gives an empty word, and 60 would lie
    // beyond the tens table.
    static const char* small[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                                  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                                  "eighteen", "nineteen"};
    static const char* tens[] = {"", "", "twenty", "thirty", "fourty", "fifty"};
    if (n < 20) return small[n];
    // 40 gives "fourty" and 42 gives "fourty_two".
    return n % 10 ? std::string(tens[n / 10]) + "_" + small[n % 10] : tens[n / 10];
}

// The rows the app's speech catalogue builds for a language, in its order.
std::vector<std::pair<std::string, std::string>> expectedRows(const std::string& lang) {
    // Spells the catalogue out a second time, apart from the .tsv files, so that the two can check
    // each other. The order of the calls is the order of the rows, and the test compares position
    // by position.
    std::vector<std::pair<std::string, std::string>> rows;
    auto add = [&](std::string id, std::string file) { rows.emplace_back(std::move(id), std::move(file) + ".mp3"); };
    auto in = [&](std::initializer_list<const char*> langs) {
        return std::any_of(langs.begin(), langs.end(), [&](const char* l) { return lang == l; });
    };
    for (int n = 1; n <= 59; ++n) add("speech_time_minute_" + std::to_string(n), "minute_" + numberWord(n));
    add("speech_time_half", "half_hour");
    add("speech_time_quarter_to", "quarter_to");
    add("speech_time_quarter_past", "quarter_past");
    // Italian has no rows for full hours; it gets plain hours and one joining phrase further down.
    if (lang != "it")
        for (int h = 1; h <= 12; ++h) add("speech_time_hour_full_" + std::to_string(h), "time_formula_full_" + numberWord(h));
    if (lang == "de")
        for (int h = 1; h <= 12; ++h) add("speech_time_hour_mixed_" + std::to_string(h), "time_formula_mixed_" + numberWord(h));
    if (lang == "fr") {
        add("speech_time_midday", "time_formula_full_midday");
        add("speech_time_midnight", "time_formula_full_midnight");
    }
    // Chinese gets these rows on top of the full hours, while for Italian they take the place of
    // those.
    if (in({"it", "zh"}))
        for (int h = 1; h <= 12; ++h) add("speech_time_hour_" + std::to_string(h), "hour_" + numberWord(h));
    if (lang == "it") add("speech_time_mixed", "time_formula_mixed");
    if (lang == "nl") {
        add("speech_time_to", "to");
        add("speech_time_past", "past");
    }
    if (in({"es", "ru", "ja"})) {
        add("speech_time_hour", "hour");
        add("speech_time_minute", "minute");
    }
    // The position in this list gives the level number in the file name: "bus" under the second
    // entry becomes speech_schoolbus_bus with VO_Lvl_2_bus.mp3. Moving an entry would rename its
    // files.
    const std::vector<std::pair<std::string, std::vector<std::string>>> levels = {
        {"toothbrush", {"almost_done", "incorrect", "solved", "try_again", "well_done"}},
        {"schoolbus", {"almost_done", "bus", "incorrect", "solved", "try_again", "well_done"}},
        {"school", {"almost_done", "incorrect", "lesson", "solved", "try_again", "well_done"}},
        {"homework", {"almost_done", "incorrect", "solved", "teacher", "try_again", "well_done"}},
        {"swing", {"almost_done", "be_back", "incorrect", "solved", "try_again", "well_done"}},
        {"bedtime", {"almost_done", "incorrect", "solved", "stars", "try_again", "well_done"}}};
    for (size_t level = 0; level < levels.size(); ++level)
        for (const auto& line : levels[level].second)
            add("speech_" + levels[level].first + "_" + line, "VO_Lvl_" + std::to_string(level + 1) + "_" + line);
    for (const char* name : {"bedtime", "bus", "Zabo", "Zibo", "homework", "it_is", "not_playable", "Parentsmode",
                             "playtime", "study", "teethbrushing", "time", "time_to"})
        add(std::string("speech_Menue_") + name, std::string("VO_Menue_") + name);
    return rows;
}

// The measures of one decoded recording. An empty error means that decoding reached the end; peak
// and rms are fractions of full scale, so 1.0 is the loudest possible.
struct Pcm {
    std::string error;
    long rate = 0;
    int channels = 0;
    double seconds = 0, peak = 0, rms = 0;
};

// Decodes a whole file and measures it on the way, without keeping the samples. Failures come back
// in the error field, so the caller must look at that before it trusts the numbers.
Pcm decodeMp3(const fs::path& file) {
    Pcm pcm;
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) return {"mpg123_new failed"};
    // Keeps the decoder from printing its own messages between the test results.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted output formats, so that just the ones added next remain. The loop below
    // reads the buffer as 16-bit samples, so no other encoding may come through.
    mpg123_format_none(mh);
    for (long rate : {22050L, 44100L, 24000L, 16000L}) mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, file.c_str()) != MPG123_OK) {
        pcm.error = mpg123_strerror(mh);
        mpg123_delete(mh);
        return pcm;
    }
    int encoding = 0;
    mpg123_getformat(mh, &pcm.rate, &pcm.channels, &encoding);
    std::vector<unsigned char> buf(16384);
    size_t samples = 0;
    double sumSquares = 0;
    for (;;) {
        size_t done = 0;
        // The last call can deliver data too, so the samples are counted before the result is
        // looked at. The count is in bytes, two for each sample.
        int r = mpg123_read(mh, buf.data(), buf.size(), &done);
        auto* s = reinterpret_cast<const short*>(buf.data());
        for (size_t i = 0; i < done / 2; ++i) {
            // Scales to the range from -1 up to just under 1: 16384 becomes 0.5.
            double v = s[i] / 32768.0;
            pcm.peak = std::max(pcm.peak, std::fabs(v));
            sumSquares += v * v;
        }
        samples += done / 2;
        if (r == MPG123_DONE) break;
        // A notice of a new format is part of normal decoding and no reason to stop.
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            pcm.error = mpg123_strerror(mh);
            break;
        }
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    // Samples are counted over all channels: 44100 samples in stereo at 22050 per second make one
    // second.
    if (pcm.rate > 0 && pcm.channels > 0) pcm.seconds = double(samples) / pcm.channels / pcm.rate;
    // The guard avoids a division by zero for a file without sound.
    if (samples) pcm.rms = std::sqrt(sumSquares / samples);
    return pcm;
}

// A missing folder gives an empty set and no exception, so the comparison names the missing files.
std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
    return names;
}

// Entry name -> uncompressed size; an entry name that could leave the unpack folder is reported as such.
std::map<std::string, zip_uint64_t> zipEntries(const fs::path& file) {
    std::map<std::string, zip_uint64_t> entries;
    int err = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
    // The marker matches no expected entry, so an archive that does not open fails the comparison
    // and shows why.
    if (!z) return {{"<cannot open>", 0}};
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, i, 0, &st);
        std::string name = st.name;
        // Folder entries hold no data and are not on the expected lists.
        if (name.back() == '/') continue;  // folder entries
        // Such a name gets a prefix, so it cannot equal an expected one, and the failure message
        // shows it. The test for ".." is strict: a plain name such as "a..b.mp3" is marked too.
        if (name.find("..") != std::string::npos || name[0] == '/' || name.find('\\') != std::string::npos)
            name = "<unsafe> " + name;
        entries[name] = st.size;
    }
    zip_close(z);
    return entries;
}

}  // namespace

TEST(AssetPackCatalogue, EachLanguageHasTheAppsRowsInItsOrder) {
    // Counted by hand as a check on expectedRows itself. English has 59 minutes, 3 fractions, 12
    // full hours, 35 level lines and 13 menu lines, 122 in all. German adds 12 mixed hours to
    // reach 134, and Italian swaps 12 hours for 12 others and adds one phrase, giving 123.
    const std::map<std::string, size_t> counts = {{"en", 122}, {"ar", 122}, {"fr", 124}, {"nl", 124}, {"es", 124},
                                                  {"ru", 124}, {"ja", 124}, {"it", 123}, {"de", 134}, {"zh", 134}};
    for (const auto& lang : kLanguages) {
        auto rows = readCatalogue(lang);
        auto expected = expectedRows(lang);
        EXPECT_EQ(rows.size(), counts.at(lang)) << lang;
        // Has to be fatal, because the loop uses the same index in both lists.
        ASSERT_EQ(rows.size(), expected.size()) << lang;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].id, expected[i].first) << lang << " row " << i;
            EXPECT_EQ(rows[i].file, expected[i].second) << lang << " row " << i;
            EXPECT_FALSE(rows[i].text.empty()) << lang << " " << rows[i].id;
        }
    }
}

// What the tool hands espeak-ng for a text (the synthesiser reads Japanese kana as written).
std::string synthesiserText(const std::string& lang, const std::string& text) {
    // Loads the tool as a Python module by its path, since its name has no .py ending, and calls
    // one function in it. The text stands between single quotes for the shell, so a case with an
    // apostrophe would end the quoting early.
    std::string cmd = "python3 -c 'import sys, importlib.machinery as m; "
                      "t = m.SourceFileLoader(\"pack\", sys.argv[1]).load_module(); "
                      "print(t.synthesiser_text(sys.argv[2], sys.argv[3]), end=\"\")' '" +
                      std::string(ZZ_SOURCE_DIR) + "/tools/build-asset-pack' " + lang + " '" + text + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "popen failed";
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // The exit status is not needed: a Python error is printed into the same output and makes the
    // comparison fail.
    pclose(p);
    return out;
}

// The videos of one language are made side by side and note the same recordings' lengths: workers
// writing one note at once must not take each other's temporary file away.
TEST(AssetPackTool, WorkersNotingTheSameLengthAtOnceAllSucceed) {
    testsupport::TempFolder work;
    // Eight threads write the same note 300 times each, 2400 writes in all, and the script prints
    // how many raised an OSError. Any other exception prints its trace into the same output, so
    // that does not pass as "0" either. The context object carries just the work folder, so the
    // function called may need nothing more from it.
    std::string cmd = "python3 -c 'import sys, threading, types, importlib.machinery as m; "
                      "t = m.SourceFileLoader(\"pack\", sys.argv[1]).load_module(); "
                      "ctx = types.SimpleNamespace(work=sys.argv[2]); failures = []\n"
                      "def note():\n"
                      "    for i in range(300):\n"
                      "        try: t.write_speech_length(ctx, \"es\", \"hour.mp3\", i)\n"
                      "        except OSError as e: failures.append(e)\n"
                      "workers = [threading.Thread(target=note) for _ in range(8)]\n"
                      "[w.start() for w in workers]; [w.join() for w in workers]\n"
                      "print(len(failures), end=\"\")' '" +
                      std::string(ZZ_SOURCE_DIR) + "/tools/build-asset-pack' '" + work.path().string() + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    EXPECT_EQ(out, "0") << "failed writes of the same note";
    // Also fixes where a note lies: under lengths, then the language, then the recording's name
    // with .ms added.
    EXPECT_TRUE(fs::exists(work / "lengths/es/hour.mp3.ms"));
}

// Asks the tool's function directly and needs no built pack, so it stands outside the AssetPack
// fixture.
TEST(AssetPackSpeechTexts, JapaneseTopicAndDirectionParticlesAreSpokenWaAndE) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ぼくは ジボ！", "ぼくわ ジボ！"},
        {"いまは", "いまわ"},
        {"あっ、それは ただしい とけいだよ！", "あっ、それわ ただしい とけいだよ！"},
        {"がっこうへ いく じかんだよ！", "がっこうえ いく じかんだよ！"},
        // は and へ inside or at the start of a word stay as they are.
        {"はみがきの じかんだよ！", "はみがきの じかんだよ！"},
        {"じ はん", "じ はん"},
        {"はちじ", "はちじ"},
    };
    for (const auto& [text, spoken] : cases) EXPECT_EQ(synthesiserText("ja", text), spoken) << text;
    // Text in another language must come back unchanged.
    EXPECT_EQ(synthesiserText("de", "ich gehe heim"), "ich gehe heim");
}

TEST_F(AssetPack, EverySpeechFileOfEveryLanguageIsSpokenMp3) {
    for (const auto& lang : kLanguages) {
        auto rows = readCatalogue(lang);
        // Gathers the names the catalogue asks for. Comparing them with the folder at the end
        // finds missing files and also old ones that no row names any more.
        std::set<std::string> wanted;
        for (const auto& row : rows) {
            wanted.insert(row.file);
            Pcm pcm = decodeMp3(assets() / ("assets_" + lang) / "speech" / row.file);
            SCOPED_TRACE(lang + " " + row.file + " \"" + row.text + "\"");
            // Fatal, because the measures of a file that did not decode say nothing.
            ASSERT_EQ(pcm.error, "");
            EXPECT_EQ(pcm.channels, 1);
            EXPECT_EQ(pcm.rate, 22050);
            // A single word lasts a few tenths of a second; nothing here is a sentence of ten seconds.
            EXPECT_GT(pcm.seconds, 0.25);
            EXPECT_LT(pcm.seconds, 10.0);
            // 0.02 of full scale is about 34 dB below the maximum, so a silent or nearly silent
            // file fails. The peak must stay under 0.99, as samples at the very top suggest that
            // the wave was cut off.
            EXPECT_GT(pcm.rms, 0.02) << "too quiet";
            EXPECT_LT(pcm.peak, 0.99) << "clipped";
        }
        EXPECT_EQ(filesIn(assets() / ("assets_" + lang) / "speech"), wanted) << lang;
    }
}

// At the app's levels the spoken time is never buried: every recording of every language stands 6 dB
// above the loudest ambience loop, and no one-shot effect is more than 6 dB above the quietest recording.
TEST_F(AssetPack, SpeechStandsClearOfAmbiencesAndEffectsAtTheMixersLevels) {
    const testsupport::SoundMix mix = testsupport::measureSoundMix(kLanguages);
    // Each group must be measured and hold files before the comparisons, which pick its loudest or
    // quietest member.
    for (const auto* g : {&mix.speech, &mix.ambience, &mix.effects}) {
        ASSERT_EQ(g->error, "") << g->title;
        ASSERT_FALSE(g->files.empty()) << g->title;
    }
    EXPECT_GE(mix.speechOverAmbienceDb(), 6.0) << mix.speech.quietest().name << " against " << mix.ambience.loudest().name;
    EXPECT_LE(mix.effectOverSpeechDb(), 6.0) << mix.effects.loudest().name << " against " << mix.speech.quietest().name;
}

TEST_F(AssetPack, DescriptionNamesEachArchiveWithItsSizeInKilobytes) {
    pugi::xml_document doc;
    auto parsed = doc.load_file((assets() / "downloadinfo_v3.xml").c_str());
    ASSERT_TRUE(parsed) << parsed.description();
    auto root = doc.document_element();
    std::string version = root.child_value("version");
    // An empty version would pass the check for digits, as it holds no wrong character, and stoll
    // would then throw.
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789"), std::string::npos) << version;
    EXPECT_GT(std::stoll(version), 0);
    for (const char* kind : {"videos", "speech"}) {
        std::set<std::string> listed;
        // A missing section yields no archives and no error; the comparison of the language sets
        // after the loop then fails.
        for (auto archive : root.child(kind).children("archive")) {
            std::string lang = archive.attribute("language").value(), name = archive.text().get();
            SCOPED_TRACE(std::string(kind) + " " + lang + " " + name);
            listed.insert(lang);
            EXPECT_EQ(name, std::string(kind) + "_" + lang + ".zip");
            ASSERT_TRUE(fs::is_regular_file(assets() / name));
            double kb = double(fs::file_size(assets() / name)) / 1024;
            // The tolerance suits a size written with two decimals, which rounding moves by up to
            // 0.005. An archive of 1000000 bytes has 976.5625 KB; written as 976.56 it is off by
            // 0.0025.
            EXPECT_NEAR(std::atof(archive.attribute("size").value()), kb, 0.006);
        }
        EXPECT_EQ(listed, std::set<std::string>(kLanguages.begin(), kLanguages.end())) << kind;
    }
}

TEST_F(AssetPack, ArchivesHoldTheFoldersTheAppUnpacksAndMatchTheStreamingFolders) {
    for (const auto& lang : kLanguages) {
        const fs::path unpacked = assets() / ("assets_" + lang);
        std::map<std::string, zip_uint64_t> speech;
        // The expected names and sizes come from the unpacked folder beside the archive, so both
        // ways of getting a recording are held to the same files. Sizes are compared, not
        // contents.
        for (const auto& row : readCatalogue(lang)) speech["speech/" + row.file] = fs::file_size(unpacked / "speech" / row.file);
        EXPECT_EQ(zipEntries(assets() / ("speech_" + lang + ".zip")), speech) << lang;

        std::map<std::string, zip_uint64_t> videos;
        for (const char* kind : {"intro", "help"})
            for (int level = 1; level <= 6; ++level) {
                std::string name = std::string(kind) + "/Level" + std::to_string(level) + ".mp4";
                // file_size throws for a missing file. The 0 keeps the test going, so the
                // difference appears in the comparison with the name of the video.
                videos[name] = fs::exists(unpacked / name) ? fs::file_size(unpacked / name) : 0;
            }
        EXPECT_EQ(zipEntries(assets() / ("videos_" + lang + ".zip")), videos) << lang;
    }
}

TEST_F(AssetPack, VideosAreShortH264WithAacSound) {
    for (const auto& lang : kLanguages)
        for (const char* kind : {"intro", "help"})
            for (int level = 1; level <= 6; ++level) {
                fs::path file = assets() / ("assets_" + lang) / kind / ("Level" + std::to_string(level) + ".mp4");
                SCOPED_TRACE(file.string());
                AVFormatContext* fmt = nullptr;
                ASSERT_EQ(avformat_open_input(&fmt, file.c_str(), nullptr, nullptr), 0);
                // Opening alone may not reveal all streams, so some of the file is read before the
                // codecs are listed.
                ASSERT_GE(avformat_find_stream_info(fmt, nullptr), 0);
                std::set<AVCodecID> codecs;
                for (unsigned i = 0; i < fmt->nb_streams; ++i) codecs.insert(fmt->streams[i]->codecpar->codec_id);
                // The set must match exactly: a video without sound fails, and so does one with a
                // stream of some other kind.
                EXPECT_EQ(codecs, (std::set<AVCodecID>{AV_CODEC_ID_H264, AV_CODEC_ID_AAC}));
                // The duration is counted in millionths of a second, so 7500000 is 7.5 seconds.
                double seconds = double(fmt->duration) / AV_TIME_BASE;
                EXPECT_GT(seconds, 3.0);
                EXPECT_LT(seconds, 20.0);
                EXPECT_LT(fs::file_size(file), 300u * 1024);
                avformat_close_input(&fmt);
            }
}

// The pictures of one video stream: how many frames it has and how many of them differ from each other.
std::pair<int, int> distinctFrames(const fs::path& video) {
    // framemd5 prints one line for each frame, with a checksum of the decoded picture as its last
    // field, so equal pictures give equal checksums.
    std::string cmd = "ffmpeg -nostdin -v error -i '" + video.string() + "' -map 0:v -f framemd5 - 2>&1";
    std::set<std::string> seen;
    int frames = 0;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char line[512];
        while (fgets(line, sizeof line, p)) {
            std::string l = line;
            if (l.empty() || l[0] == '#') continue;
            ++frames;
            // Takes what follows the last comma. The earlier fields, such as the time stamps,
            // differ from frame to frame and would make each line look new.
            seen.insert(l.substr(l.rfind(',') + 1));
        }
        pclose(p);
    }
    // If ffmpeg could not be started, both numbers are 0 and the caller's lower limits fail.
    return {frames, int(seen.size())};
}

// Each help video is the app playing its game: the recorded run reaches a right answer and the praise, the
// pictures move all through it (the drags, the hint hand), and each language hears its own speech.
TEST_F(AssetPack, HelpVideosShowTheGamePlayedToARightAnswerWithTheLanguagesSpeech) {
    // In level order, since the loop takes entry level - 1: Level1 must end with the toothbrush
    // praise.
    const std::vector<std::string> praise = {"speech_toothbrush_well_done", "speech_schoolbus_well_done",
                                             "speech_school_well_done", "speech_homework_well_done",
                                             "speech_swing_well_done", "speech_bedtime_well_done"};
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        // The log that the recording run left in the pack's build folder tells what happened in
        // the game, which the pictures alone cannot prove.
        std::ifstream log(packRoot() / ".build/recordings" / ("Level" + std::to_string(level)) / "run.log");
        ASSERT_TRUE(log) << "no recording";
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("body=correct_answer_"), std::string::npos) << "the scripted play gives no right answer";
        EXPECT_NE(text.find("speech id=" + praise[level - 1]), std::string::npos);

        std::map<std::string, std::string> bytes;
        for (const std::string lang : {"en", "ja"}) {
            const fs::path help = assets() / ("assets_" + lang) / "help" / ("Level" + std::to_string(level) + ".mp4");
            auto [frames, distinct] = distinctFrames(help);
            EXPECT_GT(frames, 100) << help;
            // Of 300 frames more than 100 must differ, so a still picture with sound does not
            // pass, while pauses in the play are allowed.
            EXPECT_GT(distinct, frames / 3) << help << ": the pictures hardly change";
            std::ifstream in(help, std::ios::binary);
            bytes[lang].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // Compared inside EXPECT_TRUE, because EXPECT_NE would print the bytes of both videos on
        // failure.
        EXPECT_TRUE(bytes["en"] != bytes["ja"]) << "the same sound in two languages";
    }
}

TEST_F(AssetPack, SecondRunWithNothingChangedMakesNothing) {
    auto stampOf = [](const fs::path& p) { return fs::last_write_time(p); };
    const fs::path description = assets() / "downloadinfo_v3.xml", archive = assets() / "speech_de.zip",
                   speech = assets() / "assets_ja/speech/VO_Menue_it_is.mp3";
    // One stamp from each stage: the description, an archive and a single recording. SetUp has
    // already made sure that the pack is built.
    auto before = std::vector{stampOf(description), stampOf(archive), stampOf(speech)};
    std::string out = runTool(packRoot().string());
    // The tool's own count and the time stamps are checked separately, so a file written again but
    // not counted is still noticed.
    EXPECT_NE(out.find("asset pack: 0 files made"), std::string::npos) << out;
    EXPECT_EQ((std::vector{stampOf(description), stampOf(archive), stampOf(speech)}), before);
}
