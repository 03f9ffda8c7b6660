// The download screen on the whole headless app, played through the pointer against an asset server on
// 127.0.0.1: the first start with its language choice, progress and unpacking up to the title screen,
// cancel, retry after a server error, the Internet notice, and the videos header.
#include <algorithm>
#include <fstream>

#include "ViewRootFixture.h"
#include "model/AssetDownloadProxy.h"
#include "model/modelComponents/LanguageSettings.h"
#include "runtime/device/Device.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Files.h"
#include "runtime/text/TextField.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/SpeechArchive.h"
#include "support/ZipFixtures.h"
#include "model/WordingProxy.h"
#include "view/AlertBoxMediator.h"
#include "view/AssetDownloadMediator.h"
#include "view/SettingsMediator.h"
#include "view/viewComponents/SettingsCheckboxItem.h"
#include "view/WelcomeMediator.h"
#include "view/viewComponents/DownloadScreenLanguageButton.h"

namespace {

using testsupport::LoopbackServer;
using zztest::ViewRootApp;
using F = zz::ApplicationFacade;
namespace fs = std::filesystem;

// The tests append a file name to this path to change how the server answers for that one file, so
// the slash at the end is needed.
const std::string kBase = "/zibozabo/files/dial-lessons/assets/";
// The German archive is 2 MB on the description: "(2 MB)" in the info text.
const std::string kDescription =
    "<downloadinfo><version>3</version><speech>"
    "<archive language=\"en\" size=\"1024\">speech_en.zip</archive>"
    "<archive language=\"de\" size=\"2048\">speech_de.zip</archive></speech>"
    "<videos><archive language=\"en\" size=\"5120\">videos_en.zip</archive>"
    "<archive language=\"de\" size=\"5120\">videos_de.zip</archive></videos></downloadinfo>";

// The asset folder and the server that offers it. folder is declared before http, so it is
// destroyed after it and the files outlast the server.
struct Server {
    testsupport::TempFolder folder;
    LoopbackServer http;
    Server() {
        // A test that needs another description overwrites this file after building Server and
        // before building FirstStart, whose app fetches it.
        rt::io::writeFileAtomically(folder / "assets/downloadinfo_v3.xml", kDescription);
        for (const char* lang : {"en", "de"}) {
            // Every entry is 8000 bytes of one letter picked by its index: entry 0 is all 'a',
            // entry 25 all 'z', and entry 26 starts at 'a' again.
            testsupport::writeZip(folder / ("assets/speech_" + std::string(lang) + ".zip"),
                                  testsupport::speechArchiveEntries(lang, [](size_t i) {
                                      return std::string(8000, char('a' + i % 26));
                                  }));
        }
        // The tests that let a videos download run to its end do so in German. They look for the
        // intro and help folders that these two entries leave on the device.
        testsupport::writeZip(folder / "assets/videos_de.zip", {{"intro/Level1.mp4", std::string(40000, 'v')},
                                                                {"help/Level1.mp4", std::string(40000, 'h')}});
        http.serveFolder(kBase, folder / "assets");
    }
    std::string base() const { return http.url(kBase); }
};

// A first start on an empty device folder against the server, with the native alerts answered by a script.
struct FirstStart {
    // Without alertAnswers no alert script is set at all. The language must have an archive in the
    // server's description if the test is to tap its button: kDescription has en and de, and for
    // other languages the tests write their own with describe().
    explicit FirstStart(Server& server, const std::string& alertAnswers = "", const std::string& language = "en",
                        const std::string& manufacturer = "Linux",
                        const std::function<void(testsupport::HeadlessRun&)>& configure = {}) {
        rt::HostOptions o;
        o.assetsUrl = server.base();
        o.language = language;
        if (!alertAnswers.empty()) {
            // The stream is a temporary, closed at the end of this statement, so the answers are
            // on disk before the app is built.
            std::ofstream(scripts / "alerts.txt") << alertAnswers;
            o.alertScript = (scripts / "alerts.txt").string();
        }
        // configure comes after the manufacturer is set, so a test that copies the device, as the
        // full disk test does, copies that name too.
        app = std::make_unique<ViewRootApp>(o, [&](testsupport::HeadlessRun& r) {
            r.runtime().device->manufacturer = manufacturer;
            if (configure) configure(r);
        });
        app->run.advance(1000);  // the view root's set-up: the screens exist
    }
    zz::AssetDownloadMediator& screen() {
        return *app->facade().retrieveMediator<zz::AssetDownloadMediator>(zz::AssetDownloadMediator::NAME);
    }
    zz::WelcomeMediator& welcome() {
        return *app->facade().retrieveMediator<zz::WelcomeMediator>(zz::WelcomeMediator::NAME);
    }
    // Goes through the pointer at the centre of the object's bounds in stage coordinates, so
    // whatever lies there gets the tap. A failed ASSERT_TRUE leaves this function only: the test
    // goes on without the tap, and its later checks fail as well.
    void tap(rt::DisplayObject& o) {
        ASSERT_TRUE(o.visible());
        auto r = o.getBounds(&app->run.stage());
        app->run.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    void tap(const std::string& part) { tap(screen().part(part)); }
    bool shown(const std::string& part) { return screen().part(part).visible(); }
    // The text stands in one of two fields, "tf" or "tf_sans", depending on the language; Arabic,
    // for one, uses "tf_sans". A test in such a language has to name the field.
    std::string info(const char* field = "tf") { return screen().screen().childAs<rt::TextField>(field)->text(); }
    // All buttons have to be visible and the screen's container too, since the buttons keep their
    // own flags when the whole screen is hidden.
    bool languageChoiceShown() {
        for (const auto& b : screen().languageButtons())
            if (!b->clip().visible()) return false;
        return screen().container().visible();
    }
    // Looks no further back than the last mark(), so a test has to call mark() before the action
    // whose notifications it wants to see.
    bool sent(const std::string& name) { return zztest::contains(app->sentSinceMark(), name); }
    // Runs the app's own clock in steps of 100 ms, so the limit is app time, 200 steps by default.
    // done() is asked before the limit is checked: a condition that already holds costs no time,
    // and one met by the last step still counts. False means that the time ran out.
    bool advanceUntil(const std::function<bool()>& done, double maxMs = 20000) {
        const double end = app->run.nowMs() + maxMs;
        while (!done()) {
            if (app->run.nowMs() >= end) return false;
            app->run.advance(100);
        }
        return true;
    }
    fs::path device() const { return app->run.deviceFolder(); }
    // Covers the whole run, whatever mark() was called, and returns a copy: a test has to call it
    // again to see later lines.
    std::vector<std::string> alertLines() { return app->run.log().linesOf("alert"); }

    // Declared before app and so destroyed after it: the alert script stays on disk for as long as
    // the app lives.
    testsupport::TempFolder scripts;
    std::unique_ptr<ViewRootApp> app;
};

// A description with one speech archive and one videos archive for each language given.
std::string describe(const std::vector<std::string>& languages, const std::string& speechSize = "size=\"1024\"",
                     const std::string& speechName = "") {
    std::string speech, videos;
    for (const auto& l : languages) {
        // speechSize is the whole attribute, not just the number, so an empty string leaves the
        // attribute out. A speechName given here replaces the file name for every language in the
        // list.
        speech += "<archive language=\"" + l + "\" " + speechSize + ">" +
                  (speechName.empty() ? "speech_" + l + ".zip" : speechName) + "</archive>";
        // Sizes are in kilobytes: 5120 / 1024 gives the "5 MB" that the videos texts show.
        videos += "<archive language=\"" + l + "\" size=\"5120\">videos_" + l + ".zip</archive>";
    }
    return "<downloadinfo><version>3</version><speech>" + speech + "</speech><videos>" + videos +
           "</videos></downloadinfo>";
}

// The pictures go to the build folder and not to a TempFolder, so they can be looked at after the
// run. An existing folder is no error for create_directories.
std::filesystem::path screensDir() {
    auto dir = std::filesystem::path(ZZ_BUILD_DIR) / "screens";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(DownloadScreen, FirstStartChoosesALanguageDownloadsUnpacksAndShowsTheTitle) {
    Server server;
    // Slowed down so that the steps of 100 ms catch the bar partway; at full speed the transfer
    // could be over between two looks.
    server.http.setBehaviour(kBase + "speech_de.zip", LoopbackServer::Behaviour::throttled(400'000));
    FirstStart run(server);
    run.app->run.advance(1500);
    ASSERT_TRUE(run.languageChoiceShown());
    // Nothing can be started before a language is chosen, since the choice decides which archive
    // is fetched.
    EXPECT_FALSE(run.shown("btnStart"));
    EXPECT_FALSE(run.shown("loaderbar"));
    EXPECT_EQ(run.screen().downloadType(), zz::AssetDownloadMediator::DOWNLOAD_TYPE_SPEECH);
    // Each button shows its own language.
    for (std::size_t i = 0; i < run.screen().languageButtons().size(); ++i)
        EXPECT_EQ(run.screen().languageButtons()[i]->clip().currentFrame(), int(i) + 1);

    run.tap("languageButton_de");
    EXPECT_EQ(run.app->config().currentLanguage().id, "de");
    EXPECT_FALSE(run.languageChoiceShown());
    EXPECT_TRUE(run.shown("btnStart"));
    EXPECT_NE(run.info().find("(2 MB)"), std::string::npos) << run.info();  // German text, German size

    // Set before START, so that the notifications awaited below are those of this download.
    run.app->mark();
    run.tap("btnStart");
    EXPECT_FALSE(run.shown("btnStart"));
    // While the archive comes in: the bar fills up to 80, the cancel button is the way out.
    ASSERT_TRUE(run.advanceUntil([&] { return run.shown("loaderbar") && run.screen().part("loaderbar").currentFrame() > 10; }));
    EXPECT_TRUE(run.shown("cancelButton"));
    EXPECT_TRUE(run.screen().progressText().visible());
    // The transfer has the first 80 frames of the bar and the unpacking the last 20, so even a
    // finished transfer stops at 80.
    EXPECT_LE(run.screen().part("loaderbar").currentFrame(), 80);
    // Frame and percentage agree here because the bar is past frame 10. At 0% they differ, as
    // there is no frame 0.
    EXPECT_EQ(run.screen().progressText().text(), std::to_string(run.screen().part("loaderbar").currentFrame()) + "%");
    // Unpacking fills the rest, without a cancel button.
    ASSERT_TRUE(run.advanceUntil([&] { return run.sent(F::ASSET_EXTRACTION_PROGRESS_INF); }));
    EXPECT_FALSE(run.shown("cancelButton"));
    EXPECT_GE(run.screen().part("loaderbar").currentFrame(), 80);

    ASSERT_TRUE(run.advanceUntil([&] { return run.sent(F::SHOW_WELCOME_SCREEN_CMD); }));
    EXPECT_FALSE(run.screen().container().visible());
    EXPECT_TRUE(run.welcome().container().visible());
    EXPECT_TRUE(fs::is_directory(run.device() / "assets/assets_de/speech"));
    // The fetched archive is stored as assets.zip and has to be gone once its content is unpacked.
    EXPECT_FALSE(fs::exists(run.device() / "assets.zip"));
}

// A cancelled transfer must leave neither files nor late notifications behind, and the parent can
// choose a language again at once.
TEST(DownloadScreen, CancelDuringTheTransferLeadsBackToTheLanguageChoice) {
    Server server;
    // Slow enough for the transfer to be still running when the cancel button is tapped.
    server.http.setBehaviour(kBase + "speech_en.zip", LoopbackServer::Behaviour::throttled(100'000));
    FirstStart run(server);
    run.app->run.advance(1500);
    run.tap("languageButton_en");
    run.tap("btnStart");
    ASSERT_TRUE(run.advanceUntil([&] { return run.shown("cancelButton"); }));
    run.app->mark();
    run.tap("cancelButton");
    EXPECT_TRUE(run.languageChoiceShown());
    EXPECT_FALSE(run.shown("cancelButton"));
    EXPECT_FALSE(run.shown("loaderbar"));
    EXPECT_FALSE(run.screen().progressText().visible());
    // Gives a transfer that was not really stopped the time to finish and show itself in the
    // checks below.
    run.app->run.advance(3000);
    EXPECT_FALSE(run.sent(F::ASSET_DOWNLOAD_COMPLETED_INF));
    EXPECT_FALSE(run.sent(F::SHOW_WELCOME_SCREEN_CMD));
    EXPECT_FALSE(fs::exists(run.device() / "assets.zip"));
    EXPECT_FALSE(fs::exists(run.device() / "assets/assets_en/speech"));
}

// Both cases run into the same server error and differ in the scripted answer alone. The server is
// mended before the answer comes, so a retry can succeed and a cancel has to be told from it by
// the request count.
TEST(DownloadScreen, AServerErrorOpensTheAlertAndItsRetryFetchesTheSameArchive) {
    struct Case {
        const char* answer;  // the scripted alert answer, after a delay
        bool downloaded;     // the retry got the archive
    };
    // The first number is the button, 1 for Try again and 2 for Cancel, and the second the delay
    // in milliseconds.
    const Case cases[] = {{"1 500\n", true}, {"2 500\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Server server;
        server.http.setBehaviour(kBase + "speech_en.zip", LoopbackServer::Behaviour::failing(500));
        FirstStart run(server, c.answer);
        run.app->run.advance(1500);
        run.tap("languageButton_en");
        run.app->mark();
        run.tap("btnStart");
        // Stops within 100 ms of the alert's appearance, well before the scripted answer at 500
        // ms, so the error state below is still on the screen.
        ASSERT_TRUE(run.advanceUntil([&] { return !run.alertLines().empty(); }));
        EXPECT_TRUE(run.sent(F::ASSET_DOWNLOAD_ERROR_INF));
        auto& bar = run.screen().part("loaderbar");
        EXPECT_GE(bar.currentFrame(), bar.frameOfLabel("error"));  // the bar plays its error animation
        // "There was an error ... (the proxy's message)", Try again / Cancel.
        const std::string queued = run.alertLines().front();
        EXPECT_NE(queued.find("\"Error\""), std::string::npos) << queued;
        EXPECT_NE(queued.find("Try again"), std::string::npos) << queued;
        EXPECT_NE(queued.find("Cancel"), std::string::npos) << queued;
        // A default Behaviour serves the file normally again. This has to happen before the clock
        // moves on, or the retry would meet the error once more.
        server.http.setBehaviour(kBase + "speech_en.zip", LoopbackServer::Behaviour());
        run.app->mark();
        run.app->run.advance(6000);
        // The result is left unused on purpose of the cancel case, where the title never comes and
        // the wait runs to its limit. The next line checks both outcomes.
        run.advanceUntil([&] { return run.sent(F::SHOW_WELCOME_SCREEN_CMD); }, 10000);
        EXPECT_EQ(run.sent(F::SHOW_WELCOME_SCREEN_CMD), c.downloaded);
        EXPECT_EQ(fs::is_directory(run.device() / "assets/assets_en/speech"), c.downloaded);
        if (!c.downloaded) EXPECT_TRUE(run.languageChoiceShown());
        // The list holds every request since the server started, the description's included, so
        // the archive's have to be picked out by name.
        auto requests = server.http.requests();
        int archiveRequests = 0;
        for (const auto& r : requests)
            if (r.target.find("speech_en.zip") != std::string::npos) ++archiveRequests;
        // The failed request and the retry make 2; after Cancel the failed one stays the only one.
        EXPECT_EQ(archiveRequests, c.downloaded ? 2 : 1);
    }
}

TEST(DownloadScreen, WhenTheNativeBoxCannotBeShownTheAppsOwnBoxAsksAndCancelLeadsBack) {
    // The window system refuses its message box: the question comes up in the app's alert box, no
    // answer is taken for the parent, and Cancel returns to the language choice.
    const auto shots = screensDir();
    for (const char* language : {"en", "ar", "ru", "ja"}) {
        SCOPED_TRACE(language);
        Server server;
        // kDescription has no Arabic, Russian or Japanese archive, so each round writes a
        // description with just its own language.
        rt::io::writeFileAtomically(server.folder / "assets/downloadinfo_v3.xml", describe({language}));
        server.http.setBehaviour(kBase + "speech_" + language + ".zip", LoopbackServer::Behaviour::failing(500));
        // "fail" stands in the script in place of an answer and makes the native box refuse to
        // open.
        FirstStart run(server, "fail\n", language);
        run.app->run.advance(1500);
        run.tap("languageButton_" + std::string(language));
        run.tap("btnStart");
        auto& alert = *run.app->facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME);
        ASSERT_TRUE(run.advanceUntil([&] { return alert.container().visible(); }));
        EXPECT_TRUE(alert.asksNativeQuestion());
        auto& wording = *run.app->facade().retrieveProxy<zz::WordingProxy>(zz::WordingProxy::NAME);
        ASSERT_NE(alert.content(), nullptr);
        // Compared with the wording proxy and not with fixed texts, so one check serves all four
        // languages.
        EXPECT_EQ(alert.content()->headText, wording.getWordingById("download_alert_error_title"));
        EXPECT_EQ(alert.content()->acceptText, wording.getWordingById("download_alert_error_btn_retry"));
        EXPECT_EQ(alert.content()->declineText, wording.getWordingById("download_alert_error_btn_cancel"));
        run.app->run.advance(500);
        EXPECT_TRUE(run.app->run.screenshot(shots / ("download-error-own-alert-" + std::string(language) + ".png")));

        // Nobody answered: no retry, and a tap beside the box leaves the question up.
        run.app->run.advance(3000);
        // A point outside the box: the question needs an answer from its buttons and must not be
        // dismissed in passing.
        run.app->run.tap(20, 700);
        EXPECT_TRUE(alert.container().visible());
        int archiveRequests = 0;
        for (const auto& r : server.http.requests())
            if (r.target.find("speech_") != std::string::npos) ++archiveRequests;
        // Still the one failed request: the box that could not be shown must not count as Try
        // again.
        EXPECT_EQ(archiveRequests, 1);
        auto lines = run.alertLines();
        // Exactly one such line, so the question moved into the app's box once and was not put
        // again while it stood open.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "native box unavailable, asked in the app"), 1);

        run.tap(*alert.box().getChildByName("btnDecline"));
        run.app->run.advance(100);
        EXPECT_FALSE(alert.container().visible());
        EXPECT_TRUE(run.languageChoiceShown());
        lines = run.alertLines();
        // The app's box reports the same number for Cancel as the native one, 2, so what follows
        // an answer need not know which box was asked.
        EXPECT_EQ(lines.back(), "answered 2 " + wording.getWordingById("download_alert_error_btn_cancel"));
    }
}

// Two downloads of different kinds meet here: the videos are fetched for German while the English
// speech is still the one in use. The videos must not clear it away, and leaving the settings must
// then ask for the missing German speech.
TEST(DownloadScreen, AVideosDownloadAfterALanguageChangeKeepsTheSpeechInUseAndTheCloseFetchesTheNewSpeech) {
    Server server;
    FirstStart run(server);
    run.app->run.advance(1500);
    run.tap("languageButton_en");
    run.tap("btnStart");
    ASSERT_TRUE(run.advanceUntil([&] { return run.sent(F::SHOW_WELCOME_SCREEN_CMD); }));
    ASSERT_TRUE(fs::is_directory(run.device() / "assets/assets_en/speech"));

    // The parents choose German, whose speech is not on the device, and fetch its videos first.
    auto& settings = *run.app->facade().retrieveMediator<zz::SettingsMediator>(zz::SettingsMediator::NAME);
    run.app->send(F::SHOW_SETTINGS_MENU_CMD);
    run.tap(settings.mainButton(zz::SettingsMediator::Page::Language));
    for (auto& row : settings.languageRows())
        if (row->settings->id == "de") {
            // The tap goes to the row's place on the stage, so the row has to be scrolled into the
            // pane's view first.
            settings.pane(zz::SettingsMediator::Page::Language).setVerticalScrollPosition(row->y());
            run.tap(*row);
        }
    ASSERT_EQ(run.app->config().currentLanguage().id, "de");
    // Opens the download screen for the videos of the language just chosen, German, and not for
    // the English in use.
    run.app->send(F::START_FULL_DOWNLOAD_CMD);
    // SHOW_SETTINGS_MENU_CMD was already sent above to open the settings. Without a fresh mark the
    // wait below would end at once on that old one.
    run.app->mark();
    run.tap("btnStart");
    ASSERT_TRUE(run.advanceUntil([&] { return run.sent(F::SHOW_SETTINGS_MENU_CMD); }));
    EXPECT_TRUE(fs::is_directory(run.device() / "assets/assets_de/intro"));
    EXPECT_TRUE(fs::is_directory(run.device() / "assets/assets_en/speech")) << "the speech in use is gone";

    // Closed, the settings lead to the German speech.
    run.app->mark();
    run.tap(settings.backButton());  // from the language page to the main page
    run.tap(settings.backButton());  // the close
    // The German speech is not on the device, so the close leads to the download screen and not to
    // the main menu.
    EXPECT_TRUE(run.sent(F::SHOW_ASSET_DOWNLOAD_SCREEN_INF));
    EXPECT_FALSE(run.sent(F::SHOW_MAIN_MENU_CMD));
    EXPECT_TRUE(run.screen().container().visible());
    EXPECT_TRUE(run.shown("btnStart"));
}

// Without the description the app knows no archives, so it can offer neither a language nor a
// size. START then means "try the description again" and not "fetch an archive".
TEST(DownloadScreen, WithoutTheDescriptionTheInternetNoticeAsksAgainOnStart) {
    struct Case {
        const char* language;
        const char* field;  // where the notice goes
        const char* notice;
    };
    const Case cases[] = {{"en", "tf", "You need to be connected to the Internet!"},
                          {"ar", "tf_sans", "يجب أن تكون متصلاً بالإنترنت!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Server server;
        server.http.setBehaviour(kBase + "downloadinfo_v3.xml", LoopbackServer::Behaviour::failing(503));
        FirstStart run(server, "", c.language);
        ASSERT_TRUE(run.advanceUntil([&] { return run.screen().container().visible() && run.shown("btnStart"); }));
        EXPECT_EQ(run.info(c.field), c.notice);
        // The field not in use has to stay empty, or two texts would show on top of each other.
        EXPECT_EQ(run.info(std::string(c.field) == "tf" ? "tf_sans" : "tf"), "");
        // An empty type is how the screen tells this state from a speech or videos download.
        EXPECT_TRUE(run.screen().downloadType().empty());
        for (const auto& b : run.screen().languageButtons()) EXPECT_FALSE(b->clip().visible());

        // The connection is back: START fetches the description, and the start-up decision follows.
        server.http.setBehaviour(kBase + "downloadinfo_v3.xml", LoopbackServer::Behaviour());
        run.app->mark();
        run.tap("btnStart");
        // The description's arrival is awaited and not the screen, which is already visible with
        // the notice.
        ASSERT_TRUE(run.advanceUntil([&] { return run.sent(F::INFO_DOWNLOAD_COMPLETE_INF); }));
        EXPECT_TRUE(run.sent(F::SHOW_ASSET_DOWNLOAD_SCREEN_INF));
        EXPECT_TRUE(run.languageChoiceShown());
    }
}

TEST(DownloadScreen, TheNoticeGivesWayWhenTheFetchLeadsToTheTitle) {
    Server server;
    // Failing from the outset, so the app starts with the notice and gets the description through
    // START alone.
    server.http.setBehaviour(kBase + "downloadinfo_v3.xml", LoopbackServer::Behaviour::failing(503));
    FirstStart run(server);
    ASSERT_TRUE(run.advanceUntil([&] { return run.shown("btnStart"); }));
    // The speech is on the device after all, of the version the server will name.
    fs::create_directories(run.device() / "assets/assets_en/speech");
    // Equal to <version>3</version> in kDescription. Together with the speech folder it means that
    // nothing has to be fetched, so the start goes on to the title.
    run.app->config().localAssetsVersion = 3;
    server.http.setBehaviour(kBase + "downloadinfo_v3.xml", LoopbackServer::Behaviour());
    run.app->mark();
    run.tap("btnStart");
    ASSERT_TRUE(run.advanceUntil([&] { return run.sent(F::SHOW_WELCOME_SCREEN_CMD); }));
    EXPECT_FALSE(run.screen().container().visible());
    EXPECT_TRUE(run.welcome().container().visible());
}

// Sends the progress notifications by hand, so each value is tried without a transfer that would
// have to hit it.
TEST(DownloadScreen, ProgressBodiesSetTheBarAndThePercentText) {
    Server server;
    FirstStart run(server);
    run.app->run.advance(1500);
    struct Case {
        const char* name;
        rt::Body body;
        int shown;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The download takes 80 of the 100 percent, cut to a whole number: 99 gives 79.2, shown as 79.
    // Unpacking adds a fifth of its value to 80: 4 gives 80.8, shown as 80, and 5 gives 81. Of the
    // odd bodies, NaN and the fractional 12.5 both show 0.
    const Case cases[] = {{"ASSET_DOWNLOAD_PROGRESS_INF", 1.0, 0},    {"ASSET_DOWNLOAD_PROGRESS_INF", 50.0, 40},
                          {"ASSET_DOWNLOAD_PROGRESS_INF", 99.0, 79},  {"ASSET_DOWNLOAD_PROGRESS_INF", 100.0, 80},
                          {"ASSET_DOWNLOAD_PROGRESS_INF", nan, 0},    {"ASSET_DOWNLOAD_PROGRESS_INF", 12.5, 0},
                          {"ASSET_EXTRACTION_PROGRESS_INF", 0, 80},   {"ASSET_EXTRACTION_PROGRESS_INF", 4, 80},
                          {"ASSET_EXTRACTION_PROGRESS_INF", 5, 81},   {"ASSET_EXTRACTION_PROGRESS_INF", 50, 90},
                          {"ASSET_EXTRACTION_PROGRESS_INF", 100, 100},
                          // Out of range: held to the bar's ends.
                          {"ASSET_DOWNLOAD_PROGRESS_INF", 120.0, 80}, {"ASSET_DOWNLOAD_PROGRESS_INF", -20.0, 0},
                          {"ASSET_EXTRACTION_PROGRESS_INF", 150, 100}, {"ASSET_EXTRACTION_PROGRESS_INF", -16, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.body.describe());
        run.app->send(c.name, c.body);
        // The bar has no frame 0, so 0% stands on frame 1 while the text still says 0%.
        EXPECT_EQ(run.screen().part("loaderbar").currentFrame(), std::max(c.shown, 1));
        EXPECT_EQ(run.screen().progressText().text(), std::to_string(c.shown) + "%");
        // The cancel button belongs to the transfer. The rows switch between both kinds, so it has
        // to come back as well as go.
        EXPECT_EQ(run.shown("cancelButton"), std::string(c.name) == "ASSET_DOWNLOAD_PROGRESS_INF");
    }
}

TEST(DownloadScreen, TheVideosDownloadHasTheHeaderWhoseBackButtonCancels) {
    Server server;
    FirstStart run(server);
    run.app->run.advance(1500);
    const double builtWidth = run.screen().header().width();
    EXPECT_NEAR(builtWidth, 1363, 1);
    // Wider than the header was built, so a header that followed the stage would be caught by the
    // width check.
    run.app->run.resize(1800, 768);
    run.app->mark();
    run.app->send(F::START_FULL_DOWNLOAD_CMD);
    EXPECT_EQ(run.screen().header().width(), builtWidth);  // as wide as when it was built
    EXPECT_TRUE(run.screen().header().visible());
    EXPECT_TRUE(run.screen().headerBackButton().visible());
    // The speech screen's decoration makes room, since this screen opens over the settings and not
    // at the start.
    EXPECT_FALSE(run.shown("world"));
    EXPECT_FALSE(run.shown("logo"));
    EXPECT_FALSE(run.shown("bg"));
    EXPECT_NE(run.info().find("(5 MB)"), std::string::npos) << run.info();
    EXPECT_EQ(run.screen().headline().childAs<rt::TextField>("tf")->text(), "Settings");
    // FirstStart runs in English unless told otherwise, hence the English archive.
    EXPECT_EQ(run.screen().downloadUrl(), server.base() + "/videos_en.zip");

    run.tap(run.screen().headerBackButton());
    EXPECT_FALSE(run.screen().container().visible());
    // mark() was called before the screen was opened, so this covers both the opening and the
    // cancel.
    EXPECT_FALSE(run.sent(F::SHOW_SETTINGS_MENU_CMD));  // the settings stayed open beneath

    // Opened again: START hides the live back button, only its dimmed copy is left.
    run.app->send(F::START_FULL_DOWNLOAD_CMD);
    // The second opening has to begin afresh, with START and without anything left from a
    // transfer.
    EXPECT_TRUE(run.shown("btnStart"));
    EXPECT_FALSE(run.shown("cancelButton"));
    EXPECT_FALSE(run.shown("loaderbar"));
    run.tap("btnStart");
    EXPECT_FALSE(run.screen().headerBackButton().visible());
    EXPECT_TRUE(run.screen().headerBackButtonDimmed().visible());
}

// The asset store has to hear of the app going to the background and coming back even while its
// screen is hidden, since a transfer may be running at that time.
TEST(DownloadScreen, ActivationAndDeactivationReachTheAssetStoreWhateverTheScreenShows) {
    Server server;
    // The transfer must still be under way when the app is deactivated, so it is held back.
    server.http.setBehaviour(kBase + "speech_en.zip", LoopbackServer::Behaviour::throttled(100'000));
    FirstStart run(server, "", "en", "Android");  // the archive comes as a stream the app writes itself
    run.app->run.advance(500);
    run.tap("languageButton_en");
    run.tap("btnStart");
    ASSERT_TRUE(run.advanceUntil([&] { return run.shown("cancelButton"); }));
    auto& store = *run.app->facade().retrieveProxy<zz::AssetDownloadProxy>(zz::AssetDownloadProxy::NAME);
    // Makes sure the run really took the stream path; without a stream the checks below would say
    // nothing about it.
    ASSERT_TRUE(store.holdsStream());
    // Hidden by hand while the transfer goes on, to show that the notifications do not depend on
    // the screen being visible.
    run.screen().container().setVisible(false);
    run.app->send(F::APP_DEACTIVATED_INF);
    EXPECT_TRUE(store.keepsRunningInBackground());
    run.app->send(F::APP_ACTIVATED_INF);
    bool heard = false;
    for (const auto& line : run.app->run.log().linesOf("notify"))
        if (line.find("AssetDownloadProxy app activated") != std::string::npos) heard = true;
    EXPECT_TRUE(heard);
}

// Opened by the settings: the speech of the new language, or the videos of the current one, ready to start.
TEST(DownloadScreen, OpenedReadyToStartItFetchesTheCurrentLanguageAndLeadsOn) {
    // flag is the body sent with the opening notification, and decoration says whether the start
    // screen's pictures or the videos header should show.
    struct Case {
        const char* open;
        bool flag;
        const char* folder;  // what the download leaves on the device
        const char* leadsTo;
        bool decoration;
    };
    const Case cases[] = {
        {"SHOW_ASSET_DOWNLOAD_SCREEN_INF", true, "assets/assets_de/speech", "SHOW_WELCOME_SCREEN_CMD", true},
        {"START_FULL_DOWNLOAD_CMD", false, "assets/assets_de/help", "SHOW_SETTINGS_MENU_CMD", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        Server server;
        FirstStart run(server, "", "de");
        run.app->run.advance(500);
        run.app->mark();
        // The videos command is sent without a body, so its row's flag goes unused. For the
        // speech, true opens the screen ready to start, without the language choice.
        if (std::string(c.open) == "START_FULL_DOWNLOAD_CMD")
            run.app->send(c.open);
        else
            run.app->send(c.open, c.flag);
        EXPECT_TRUE(run.screen().container().visible());
        EXPECT_TRUE(run.shown("btnStart"));
        for (const auto& b : run.screen().languageButtons()) EXPECT_FALSE(b->clip().visible());
        // World and header exclude each other: the speech download shows the one, the videos
        // download the other.
        EXPECT_EQ(run.shown("world"), c.decoration);
        EXPECT_EQ(run.screen().header().visible(), !c.decoration);
        run.tap("btnStart");
        ASSERT_TRUE(run.advanceUntil([&] { return run.sent(F::ASSET_DOWNLOAD_COMPLETED_INF); }));
        // Sent by the time the completion is seen, within the same 100 ms step, so no further wait
        // is needed.
        EXPECT_TRUE(run.sent(c.leadsTo));
        EXPECT_FALSE(run.screen().container().visible());
        EXPECT_TRUE(fs::is_directory(run.device() / c.folder));
    }
}

TEST(DownloadScreen, ArchiveSizesShowUnknownOrAtLeastOneMegabyteAndAnUnavailableArchiveCannotStart) {
    struct Case {
        const char* name;
        std::string size;       // the speech archive's size attribute
        std::string archive;    // its name; a refused one leaves the language without an archive
        const char* shown;
        bool startable;
    };
    // 300 KB is under a third of a megabyte and is raised to 1, so the text never promises 0 MB. A
    // missing or negative size is unknown, yet the archive can still be fetched. A name that leads
    // out of the asset folder is refused, which leaves nothing to fetch.
    const Case cases[] = {{"under 1 MB", "size=\"300\"", "", "(1 MB)", true},
                          {"missing", "", "", "(? MB)", true},
                          {"negative", "size=\"-4096\"", "", "(? MB)", true},
                          {"refused name", "size=\"1024\"", "../speech_en.zip", "(? MB)", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Server server;
        rt::io::writeFileAtomically(server.folder / "assets/downloadinfo_v3.xml", describe({"en"}, c.size, c.archive));
        FirstStart run(server);
        run.app->run.advance(1500);
        run.tap("languageButton_en");
        ASSERT_TRUE(run.shown("btnStart"));
        EXPECT_NE(run.info().find(c.shown), std::string::npos) << run.info();
        EXPECT_EQ(run.screen().part("btnStart").alpha(), c.startable ? 1 : 0.5);
        // Counted after the description has come in, so any increase would be due to the tap on
        // START.
        const auto requestsBefore = server.http.requests().size();
        auto r = run.screen().part("btnStart").getBounds(&run.app->run.stage());
        run.app->run.tap(r.x + r.width / 2, r.y + r.height / 2);
        run.app->run.advance(1000);
        // A START that works hides its button, so a button still visible means that nothing was
        // started.
        EXPECT_EQ(run.shown("btnStart"), !c.startable);
        if (!c.startable) {
            EXPECT_EQ(server.http.requests().size(), requestsBefore);  // not the asset folder itself
            EXPECT_TRUE(run.screen().downloadUrl().empty());
        }
    }
}

TEST(DownloadScreen, OnAFullDiskTheLanguagesAreDimmedAndATapSaysWhy) {
    // Less than half a megabyte free: 0 MB, not enough for any language.
    struct FullDisk : rt::Device {
        // Copies the app's own device, so everything but the free space stays as it was.
        explicit FullDisk(const rt::Device& d) : rt::Device(d) {}
        std::uint64_t freeSpaceBytes(const std::filesystem::path&) const override { return 400'000; }
    };
    for (const char* language : {"en", "ar", "ru", "ja"}) {
        SCOPED_TRACE(language);
        Server server;
        rt::io::writeFileAtomically(server.folder / "assets/downloadinfo_v3.xml", describe({language}));
        // Declared before run, so it is destroyed after the app, which holds a bare pointer to it.
        std::unique_ptr<FullDisk> disk;
        FirstStart run(server, "", language, "Linux", [&](testsupport::HeadlessRun& r) {
            disk = std::make_unique<FullDisk>(*r.runtime().device);
            r.runtime().device = disk.get();
        });
        run.app->run.advance(1500);
        ASSERT_TRUE(run.languageChoiceShown());
        for (const auto& b : run.screen().languageButtons()) EXPECT_EQ(b->clip().alpha(), 0.5);
        run.tap("languageButton_" + std::string(language));
        // The tap must not choose the language: the choice stays up and START does not appear.
        EXPECT_TRUE(run.languageChoiceShown());
        EXPECT_FALSE(run.shown("btnStart"));
        auto& alert = *run.app->facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME);
        auto& wording = *run.app->facade().retrieveProxy<zz::WordingProxy>(zz::WordingProxy::NAME);
        ASSERT_TRUE(alert.container().visible());
        EXPECT_EQ(alert.content()->bodyText, wording.getWordingById("download_alert_disk_full_text"));
        // Two empty texts would also pass the comparison above, so a wording missing for this
        // language is caught here.
        EXPECT_FALSE(alert.content()->bodyText.empty());
        run.app->run.advance(100);
        EXPECT_TRUE(run.app->run.screenshot(screensDir() / ("download-disk-full-" + std::string(language) + ".png")));
    }
}

TEST(DownloadScreen, TheVideosDownloadIsAnnouncedAsVideos) {
    for (const char* language : {"en", "ar", "ru", "ja"}) {
        SCOPED_TRACE(language);
        Server server;
        rt::io::writeFileAtomically(server.folder / "assets/downloadinfo_v3.xml", describe({language}));
        FirstStart run(server, "", language);
        run.app->run.advance(1500);
        run.app->send(F::START_FULL_DOWNLOAD_CMD);
        auto& wording = *run.app->facade().retrieveProxy<zz::WordingProxy>(zz::WordingProxy::NAME);
        std::string expected = wording.getWordingById("download_text_wifi_videos");
        // Has to stop the test here: without the placeholder, find() gives npos and replace()
        // below throws.
        ASSERT_NE(expected.find("%size%"), std::string::npos);
        // 6 is the length of "%size%", and describe() gives the videos 5120 KB, which is 5 MB.
        expected.replace(expected.find("%size%"), 6, "5");
        EXPECT_NE(expected, wording.getWordingById("download_text_wifi"));
        // Asks the same rule that names the field for each language, so the text is looked for in
        // "tf_sans" or in "tf" accordingly.
        const bool unicode = zz::WordingProxy::usesUnicodeField(language);
        EXPECT_EQ(run.info(unicode ? "tf_sans" : "tf"), expected);
        run.app->run.advance(100);
        EXPECT_TRUE(run.app->run.screenshot(screensDir() / ("download-videos-" + std::string(language) + ".png")));
    }
}

}  // namespace
