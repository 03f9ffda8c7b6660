// The speech player: spoken times in the ten languages, queues and single speeches on the local asset
// pack's recordings, the reports under their names, the help-video rule, and replies made at once.
#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <sstream>

#include "ModelFixture.h"
#include "SpeechFixture.h"
#include "AppEntry.h"
#include "model/modelComponents/GameSettings.h"
#include "support/HeadlessRun.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using F = zz::ApplicationFacade;
using zz::SpeechPlayerMediator;
using zz::TimeObject;
using zztest::SpeechReport;
using Ids = std::vector<std::string>;

std::string min(int x) { return "speech_time_minute_" + std::to_string(x); }
std::string full(int x) { return "speech_time_hour_full_" + std::to_string(x); }
std::string mixed(int x) { return "speech_time_hour_mixed_" + std::to_string(x); }
std::string hour(int x) { return "speech_time_hour_" + std::to_string(x); }
const std::string half = "speech_time_half", qPast = "speech_time_quarter_past", qTo = "speech_time_quarter_to",
                  to = "speech_time_to", past = "speech_time_past", hourWord = "speech_time_hour",
                  minuteWord = "speech_time_minute";

TEST(SpokenTime, EveryFormOfTheTenLanguages) {
    struct Case {
        std::string lang;
        int h, m;
        Ids ids;
    };
    const std::vector<Case> cases = {
        // Full hours.
        {"en", 12, 0, {full(12)}}, {"fr", 12, 0, {full(12)}}, {"de", 8, 0, {full(8)}}, {"it", 7, 0, {hour(7)}},
        {"zh", 3, 0, {full(3)}}, {"ar", 9, 0, {full(9)}}, {"nl", 8, 0, {full(8)}}, {"es", 4, 0, {full(4)}},
        {"ru", 6, 0, {full(6)}}, {"ja", 11, 0, {full(11)}},
        // Hour and minute: the hour's own number, the mixed hour, the plain hour.
        {"en", 8, 30, {min(8), min(30)}}, {"en", 12, 45, {min(12), min(45)}}, {"fr", 7, 15, {min(7), min(15)}},
        {"de", 8, 15, {mixed(8), min(15)}}, {"de", 12, 45, {mixed(12), min(45)}},
        {"it", 7, 5, {hour(7), min(5)}}, {"it", 12, 30, {hour(12), min(30)}}, {"zh", 3, 45, {hour(3), min(45)}},
        {"zh", 10, 59, {hour(10), min(59)}},
        // Quarter past, half, quarter to (toward the next hour, twelve to one), and the other minutes.
        {"ar", 9, 15, {min(9), qPast}}, {"ar", 9, 30, {min(9), half}}, {"ar", 9, 45, {min(10), qTo}},
        {"ar", 12, 45, {min(1), qTo}}, {"ar", 9, 10, {min(9), min(10)}},
        {"es", 4, 15, {min(4), qPast}}, {"es", 4, 30, {min(4), half}}, {"es", 11, 45, {min(12), qTo}},
        {"es", 12, 45, {min(1), qTo}}, {"es", 4, 20, {hourWord, min(4), minuteWord, min(20)}},
        {"ja", 11, 15, {min(11), qPast}}, {"ja", 11, 30, {min(11), half}}, {"ja", 12, 45, {min(1), qTo}},
        {"ja", 11, 50, {min(11), hourWord, min(50), minuteWord}},
        {"ru", 6, 15, {qPast, min(7)}}, {"ru", 12, 15, {qPast, min(1)}}, {"ru", 6, 30, {half, min(7)}},
        {"ru", 12, 30, {half, min(1)}}, {"ru", 6, 45, {qTo, min(7)}}, {"ru", 6, 20, {min(6), hourWord, min(20), minuteWord}},
        // Dutch: five and ten around the half, five past and to the hour, quarters, the general form.
        {"nl", 8, 5, {min(5), past, min(8)}}, {"nl", 8, 15, {qPast, min(8)}},
        {"nl", 8, 20, {min(10), to, half, min(9)}}, {"nl", 12, 20, {min(10), to, half, min(1)}},
        {"nl", 8, 25, {min(5), to, half, min(9)}}, {"nl", 8, 30, {half, min(9)}}, {"nl", 12, 30, {half, min(1)}},
        {"nl", 8, 35, {min(5), past, half, min(9)}}, {"nl", 8, 40, {min(10), past, half, min(9)}},
        {"nl", 8, 45, {qTo, min(9)}}, {"nl", 8, 55, {min(5), to, min(9)}}, {"nl", 12, 55, {min(5), to, min(1)}},
        {"nl", 8, 10, {full(8), min(10)}}, {"nl", 8, 50, {full(8), min(50)}}, {"nl", 8, 1, {full(8), min(1)}},
        // No language of the ten: nothing.
        {"pt", 8, 30, {}}, {"", 8, 0, {}},
        // Numbers no table holds (a damaged settings file) are left out, never read past a table's end.
        {"en", 13, 5, {min(5)}}, {"en", 0, 0, {}}, {"de", -3, 20, {min(20)}}, {"nl", 8, 60, {full(8)}},
        {"ru", 13, 45, {qTo}}, {"ar", 12, 75, {min(12)}}, {"es", 99, 15, {qPast}}, {"it", 4, -1, {hour(4)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeechPlayerMediator::timeSpeechIds(c.lang, TimeObject(c.h, c.m)), c.ids)
            << c.lang << " " << c.h << ":" << c.m;
}

// One playback line of the mixer's speech category: when it was written and what it says.
struct PlaybackLine {
    double ms;
    std::string what, file;
    double value;  // length= of a start, at= of an end, position= of a stop
};

std::vector<PlaybackLine> playbackLines(const rt::Log& log) {
    std::vector<PlaybackLine> out;
    for (const auto& line : log.lines()) {
        std::istringstream in(line);
        PlaybackLine p;
        std::string category;
        in >> p.ms >> category >> p.what;
        if (category != "speech" || (p.what != "start" && p.what != "end" && p.what != "stop")) continue;
        auto file = line.find(" file=");
        auto slash = line.rfind('/', line.find(".mp3", file));
        p.file = line.substr(slash + 1, line.find(".mp3", file) + 4 - slash - 1);
        const char* key = p.what == "start" ? " length=" : p.what == "end" ? " at=" : " position=";
        p.value = std::stod(line.substr(line.find(key) + std::string(key).size()));
        out.push_back(p);
    }
    return out;
}

class SpeechPlayer : public zztest::TempFolderTest {};

// A queue plays its recordings back to back, each for its file's real length, at the speech volume, and
// completes with its last id when the last one ends.
TEST_F(SpeechPlayer, AQueuePlaysItsFilesOneAfterAnother) {
    zztest::SpeechApp app(dir);
    app.advance(100);
    app.send(F::PLAY_SPEECH_TIME_BUSSTATION_CMD, TimeObject(8, 30));
    app.advance(6000);

    auto lines = playbackLines(app.log);
    ASSERT_EQ(lines.size(), 6u);
    const Ids files = {"VO_Lvl_2_bus.mp3", "minute_eight.mp3", "minute_thirty.mp3"};
    const Ids ids = {"speech_schoolbus_bus", min(8), min(30)};
    double previousEnd = 0;
    for (size_t i = 0; i < 3; ++i) {
        const PlaybackLine &start = lines[2 * i], &end = lines[2 * i + 1];
        SCOPED_TRACE(files[i]);
        EXPECT_EQ(start.what, "start");
        EXPECT_EQ(start.file, files[i]);
        EXPECT_EQ(end.what, "end");
        EXPECT_EQ(end.file, files[i]);
        const double length = app.lengthOf(ids[i]);
        EXPECT_GT(length, 250);
        EXPECT_NEAR(start.value, length, 0.5);
        EXPECT_NEAR(end.value - start.ms, length, 1.0) << "plays for its real length (stamps in whole ms)";
        // The next starts in the frame that sees the previous one end.
        if (i > 0) {
            EXPECT_GE(start.ms, previousEnd);
            EXPECT_LT(start.ms - previousEnd, 1000.0 / 30 + 1);
        }
        previousEnd = end.value;
    }
    EXPECT_THAT(app.log.linesOf("speech"), testing::Contains(testing::HasSubstr("volume=0.4")));
    ASSERT_THAT(app.reports(), testing::SizeIs(1));
    EXPECT_EQ(app.reports()[0].name, F::SPEECH_PLAYING_COMPLETED_INF);
    EXPECT_EQ(app.reports()[0].id, min(30));
    EXPECT_NEAR(app.reports()[0].atMs, previousEnd, 1000.0 / 30 + 1);

    // The player's own lines name each id with its file, and how it ended.
    EXPECT_THAT(app.lines("speech", "id="),
                ElementsAre("id=speech_schoolbus_bus start ch=1 file=" + app.speech().getSpeechById("speech_schoolbus_bus")->filePath(),
                            "id=speech_schoolbus_bus end ch=1", testing::StartsWith("id=" + min(8) + " start ch=2 file=file://"),
                            "id=" + min(8) + " end ch=2", testing::StartsWith("id=" + min(30) + " start ch=3 file=file://"),
                            "id=" + min(30) + " end ch=3"));
}

// A second request cuts the first: the cut one is reported as aborted with its id, under the name of
// the request that cuts it, before the new speech starts, and only the last one completes.
TEST_F(SpeechPlayer, ALaterRequestCutsTheSpeechThatPlays) {
    zztest::SpeechApp app(dir);
    app.send(F::PLAY_SPEECH_CMD, "speech_swing_well_done");
    app.advance(200);
    app.send(F::PLAY_SPEECH_CMD, "speech_swing_almost_done");
    EXPECT_THAT(app.reports(), ElementsAre(SpeechReport{F::SPEECH_PLAYING_ABORTED_INF, "speech_swing_well_done", app.now}));
    auto lines = playbackLines(app.log);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].what, "stop");
    EXPECT_EQ(lines[1].file, "VO_Lvl_5_well_done.mp3");
    EXPECT_EQ(lines[2].what, "start");
    EXPECT_EQ(lines[2].file, "VO_Lvl_5_almost_done.mp3");
    app.advance(5000);
    ASSERT_EQ(app.reports().size(), 2u);
    EXPECT_EQ(app.reports()[1].name, F::SPEECH_PLAYING_COMPLETED_INF);
    EXPECT_EQ(app.reports()[1].id, "speech_swing_almost_done");

    // An intro cut by a time request is reported under the generic name and never completes; an intro
    // request that cuts a speech reports the cut under its own abort name.
    auto& swing = app.config().gameSwingSettings();
    swing.setTime(2, 0);
    app.send(F::PLAY_GAME_INTRO_SPEECH_CMD, &swing);
    app.advance(100);
    app.send(F::PLAY_SPEECH_TIME_CMD, TimeObject(3, 0));
    app.advance(100);
    app.send(F::PLAY_GAME_INTRO_SPEECH_CMD, &swing);
    app.advance(100);
    app.send(F::STOP_SPEECH_CMD);
    std::vector<std::string> names;
    for (size_t i = 2; i < app.reports().size(); ++i) names.push_back(app.reports()[i].name + " " + app.reports()[i].id);
    EXPECT_THAT(names, ElementsAre(F::SPEECH_PLAYING_ABORTED_INF + " speech_Menue_it_is",
                                   F::SPEECH_PLAYING_GAME_INTRO_ABORTED_INF + " " + full(3),
                                   F::SPEECH_PLAYING_ABORTED_INF + " speech_Menue_it_is"));
    app.advance(10000);
    EXPECT_EQ(app.reports().size(), 5u) << "the rest of a stopped queue never plays";
}

TEST_F(SpeechPlayer, StopWhileIdleSendsNothing) {
    zztest::SpeechApp app(dir);
    app.send(F::STOP_SPEECH_CMD);
    app.send(F::PLAY_SPEECH_CMD, "speech_Menue_bus");
    app.advance(5000);
    ASSERT_EQ(app.reports().size(), 1u);
    app.log.clear();
    app.send(F::STOP_SPEECH_CMD);
    app.advance(100);
    EXPECT_EQ(app.reports().size(), 1u);
    EXPECT_THAT(app.lines("speech"), IsEmpty());
    EXPECT_THAT(app.lines("notify"), ElementsAre(F::STOP_SPEECH_CMD));
}

// The swing game's intro at 2:00 in English, item by item, completing under the intro's own name.
TEST_F(SpeechPlayer, TheGameIntroSpeaksTheGamesTimeAndPhrase) {
    zztest::SpeechApp app(dir);
    auto& swing = app.config().gameSwingSettings();
    swing.setTime(2, 0);
    app.send(F::PLAY_GAME_INTRO_SPEECH_CMD, &swing);
    app.advance(10000);
    Ids played;
    for (auto& line : app.lines("speech", "id="))
        if (line.find(" start ") != std::string::npos) played.push_back(line.substr(3, line.find(' ') - 3));
    EXPECT_EQ(played, (Ids{"speech_Menue_it_is", full(2), "speech_Menue_time_to", "speech_Menue_playtime"}));
    ASSERT_EQ(app.reports().size(), 1u);
    EXPECT_EQ(app.reports()[0].name, F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF);
    EXPECT_EQ(app.reports()[0].id, "speech_Menue_playtime");
    EXPECT_THAT(app.lines("notify", F::DEBUG_MESSAGE_CMD),
                testing::Contains(F::DEBUG_MESSAGE_CMD +
                                  " body=\"SpeechPlayerMediator playSpeechQueue() _soundQueueArray.length:4 id:speech_Menue_it_is\""));

    // Each game's phrase; a game without one ends on "time to".
    EXPECT_EQ(SpeechPlayerMediator::gamePhraseId("toothbrush"), "speech_Menue_teethbrushing");
    EXPECT_EQ(SpeechPlayerMediator::gamePhraseId("busstation"), "speech_Menue_bus");
    EXPECT_EQ(SpeechPlayerMediator::gamePhraseId("school"), "speech_Menue_study");
    EXPECT_EQ(SpeechPlayerMediator::gamePhraseId("homework"), "speech_Menue_homework");
    EXPECT_EQ(SpeechPlayerMediator::gamePhraseId("bedtime"), "speech_Menue_bedtime");
    EXPECT_EQ(SpeechPlayerMediator::gamePhraseId("blocks"), "");
    auto& blocks = app.config().gameBuildingBlocksSettings();
    app.log.clear();
    app.send(F::PLAY_GAME_INTRO_SPEECH_CMD, &blocks);
    app.advance(10000);
    EXPECT_EQ(app.reports().back().id, "speech_Menue_time_to");
}

// The lead-ins of the four game prompts, before the time in the language of the moment.
TEST_F(SpeechPlayer, GamePromptsLeadIntoTheTime) {
    zztest::SpeechApp app(dir, {.language = "de"});
    struct Case {
        std::string name;
        std::string leadIn;
    };
    for (const Case& c : {Case{F::PLAY_SPEECH_TIME_BUSSTATION_CMD, "speech_schoolbus_bus"},
                          Case{F::PLAY_SPEECH_TIME_HOMEWORK_CMD, "speech_homework_teacher"},
                          Case{F::PLAY_SPEECH_TIME_SWING_CMD, "speech_swing_be_back"},
                          Case{F::PLAY_SPEECH_TIME_BEDTIME_CMD, "speech_bedtime_stars"},
                          Case{F::PLAY_SPEECH_TIME_CMD, ""}}) {
        SCOPED_TRACE(c.name);
        app.log.clear();
        app.send(c.name, TimeObject(8, 0));
        app.advance(8000);
        Ids played;
        for (auto& line : app.lines("speech", "id=")) if (line.find(" start ") != std::string::npos) played.push_back(line.substr(3, line.find(' ') - 3));
        EXPECT_EQ(played, (c.leadIn.empty() ? Ids{full(8)} : Ids{c.leadIn, full(8)}));
        EXPECT_EQ(app.reports().back(), (SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, full(8), app.reports().back().atMs}));
    }
}

// An id without a recording: a single request completes at once with it; in a queue it is skipped with
// an error message, and the queue completes with the last item that played.
TEST_F(SpeechPlayer, MissingRecordingsAreAnsweredAtOnceOrSkipped) {
    zztest::SpeechApp app(dir, {.language = "it"});
    app.send(F::PLAY_SPEECH_CMD, full(7));  // "it" has no full hours
    EXPECT_THAT(app.reports(), ElementsAre(SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, full(7), 0}));

    // The catalogue stays Italian until it is built again; German times then lack their hour recordings.
    app.config().changeLanguage(*app.config().getLanguageSettingsById("de"));
    auto played = [&app] {
        Ids ids;
        for (auto& line : app.lines("speech", "id=")) if (line.find(" start ") != std::string::npos) ids.push_back(line.substr(3, line.find(' ') - 3));
        app.log.clear();
        return ids;
    };
    app.send(F::PLAY_SPEECH_TIME_CMD, TimeObject(7, 5));  // mixed 7 (missing), min 5
    app.advance(5000);
    EXPECT_EQ(played(), Ids{min(5)});
    EXPECT_EQ(app.reports().back().id, min(5));
    app.send(F::PLAY_SPEECH_TIME_BEDTIME_CMD, TimeObject(7, 0));  // the stars, full 7 (missing)
    app.advance(10000);
    EXPECT_THAT(app.lines("notify", F::DEBUG_MESSAGE_CMD),
                testing::Contains(testing::HasSubstr("playSpeechQueue() ERROR!!! _soundQueueArray.length:1 id:" + full(7))));
    EXPECT_EQ(played(), Ids{"speech_bedtime_stars"});
    EXPECT_EQ(app.reports().back(), (SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, "speech_bedtime_stars",
                                                  app.reports().back().atMs}));
    EXPECT_EQ(app.reports().size(), 3u);
}

// While a help video runs nothing plays and nothing is stopped: a single request completes at once with its
// own id, a queue request with its first id.
TEST_F(SpeechPlayer, DuringAHelpVideoRequestsCompleteAtOnceSilently) {
    zztest::SpeechApp app(dir, {.language = "it"});
    app.config().helpVideoRunning = true;
    app.send(F::PLAY_SPEECH_CMD, "speech_bedtime_well_done");
    app.send(F::PLAY_SPEECH_TIME_SWING_CMD, TimeObject(4, 30));
    app.send(F::PLAY_SPEECH_TIME_CMD, TimeObject(4, 30));
    app.send(F::PLAY_GAME_INTRO_SPEECH_CMD, &app.config().gameHomeworkSettings());
    EXPECT_THAT(app.reports(),
                ElementsAre(SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, "speech_bedtime_well_done", 0},
                            SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, "speech_swing_be_back", 0},
                            SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, hour(4), 0},
                            SpeechReport{F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, "speech_Menue_it_is", 0}));
    app.advance(5000);
    EXPECT_THAT(playbackLines(app.log), IsEmpty());
    EXPECT_EQ(app.reports().size(), 4u);
}

// Recordings whose files are missing on the device stay in the catalogue and count as played, silently,
// so every request still ends with its report.
TEST_F(SpeechPlayer, RecordingsThatFailedToLoadAreOverAtOnce) {
    zztest::SpeechApp app(dir, {.withSpeech = false});
    app.send(F::PLAY_SPEECH_CMD, "speech_Menue_bus");
    app.send(F::PLAY_SPEECH_TIME_CMD, TimeObject(8, 30));
    EXPECT_THAT(app.reports(), ElementsAre(SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, "speech_Menue_bus", 0},
                                           SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, min(30), 0}));
    EXPECT_THAT(playbackLines(app.log), IsEmpty());
}

// A catalogue that was never built: singles complete with their own id, queues with the id held from
// before, which is none at first.
TEST_F(SpeechPlayer, WithoutACatalogueEveryRequestCompletesAtOnce) {
    zztest::SpeechApp app(dir, {.withSpeech = false, .buildCatalogue = false});
    app.send(F::PLAY_SPEECH_TIME_CMD, TimeObject(8, 30));
    app.send(F::PLAY_SPEECH_CMD, "speech_Menue_bus");
    app.send(F::PLAY_GAME_INTRO_SPEECH_CMD, &app.config().gameSchoolSettings());
    EXPECT_THAT(app.reports(), ElementsAre(SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, "", 0},
                                           SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, "speech_Menue_bus", 0},
                                           SpeechReport{F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, "speech_Menue_bus", 0}));
    EXPECT_THAT(app.lines("notify", F::DEBUG_MESSAGE_CMD),
                testing::IsSupersetOf({testing::HasSubstr("playSpeechQueue() ERROR!!! _soundQueueArray.length:2 id:" + min(8)),
                                       testing::HasSubstr("playSpeechQueue() ERROR!!! _soundQueueArray.length:1 id:" + min(30))}));
}

// Three requests made by one hearer of one notification: an id without a recording, a real one, and a stop.
// The first one's completion waits for that notification's delivery to end; the abort of the second, made
// after it, waits behind it, so the reports come in the order they were made and after the delivery.
TEST_F(SpeechPlayer, RepliesMadeInsideADeliveryFollowItInOrder) {
    struct Asker : rt::Mediator {
        explicit Asker(rt::Facade& f) : rt::Mediator(f, "Asker") {}
        std::vector<std::string> listNotificationInterests() const override { return {"ASK"}; }
        void handleNotification(const rt::Notification&) override {
            sendNotification(F::PLAY_SPEECH_CMD, "speech_no_such_line");
            sendNotification(F::PLAY_SPEECH_CMD, "speech_Menue_bus");
            sendNotification(F::STOP_SPEECH_CMD);
            reportsDuringDelivery = recorder->reports.size();
        }
        zztest::SpeechReportRecorder* recorder = nullptr;
        size_t reportsDuringDelivery = 99;
    };
    zztest::SpeechApp app(dir);
    auto& asker = app.facade->makeMediator<Asker>();
    asker.recorder = app.recorder;
    app.send("ASK");
    EXPECT_EQ(asker.reportsDuringDelivery, 0u);
    EXPECT_THAT(app.reports(), ElementsAre(SpeechReport{F::SPEECH_PLAYING_COMPLETED_INF, "speech_no_such_line", 0},
                                           SpeechReport{F::SPEECH_PLAYING_ABORTED_INF, "speech_Menue_bus", 0}));
}

// Stands in for a game: notes what of its own road it hears, in order.
class StandInGame : public rt::Mediator {
public:
    StandInGame(rt::Facade& facade, const zz::GameSettings* game) : rt::Mediator(facade, "StandInGame"), game_(game) {}
    std::vector<std::string> listNotificationInterests() const override {
        return {F::START_GAME_CMD, F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, F::INIT_GAME_HELP_CMD,
                F::SHOW_GAME_INTRO_CMD, F::HIDE_GAME_HELP_CMD};
    }
    void handleNotification(const rt::Notification& n) override {
        auto* game = n.body().as<zz::GameSettings>();
        if (n.name() == F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF || game == game_) heard.push_back(n.name());
    }
    Ids heard;

private:
    const zz::GameSettings* game_;
};

// The direct start ("gameId") has no speech catalogue, so the intro phrase completes at once, from inside
// START_GAME_CMD's delivery. The completion waits until every hearer of START_GAME_CMD has heard it: the
// game knows it is started before its circle opens and its help is set up.
TEST(SpeechPlayerDirectStart, EveryGameHearsItsStartBeforeTheIntroCompletes) {
    for (const std::string gameId : {"toothbrush", "busstation", "school", "homework", "swing", "bedtime"}) {
        SCOPED_TRACE(gameId);
        rt::HostOptions options;
        options.gameId = gameId;
        options.assetsUrl = "file:///nonexistent-zibozabo-assets/";
        testsupport::HeadlessRun run(options);
        run.startApp();
        rt::Facade& facade = *run.app()->facade();
        auto* config = facade.retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
        // Registered before the set-up registers the games, so it hears START_GAME_CMD right after the view root.
        auto& game = facade.makeMediator<StandInGame>(config->getGameSettingsById(gameId));
        run.advance(1100);
        // The view root hears the completion first and opens the circle at once (a direct start takes no time);
        // the intro video, which no server holds, then closes like its end.
        EXPECT_EQ(game.heard, (Ids{F::START_GAME_CMD, F::INIT_GAME_HELP_CMD, F::SHOW_GAME_INTRO_CMD,
                                   F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, F::HIDE_GAME_HELP_CMD}));
        // All of it in the set-up's frame.
        std::set<std::string> stamps;
        for (const auto& line : run.log().lines())
            if (line.find(" notify " + F::START_GAME_CMD) != std::string::npos ||
                line.find(" notify " + F::SHOW_GAME_INTRO_CMD) != std::string::npos)
                stamps.insert(line.substr(0, line.find(' ')));
        EXPECT_EQ(stamps.size(), 1u);
    }
}

}  // namespace
