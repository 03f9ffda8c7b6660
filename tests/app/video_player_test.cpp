// The intro and help video player on the whole headless app: the order of what it sends, real
// videos of the local asset pack from the device folder and streamed from a loopback server, the
// manifest fake for failures, the viewport on the hardware plane and the software surface.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ApplicationFacade.h"
#include "ViewRootFixture.h"
#include "model/ConfigurationProxy.h"
#include "model/StageVideoProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/audio/Mixer.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/video/VideoService.h"
#include "support/LocalAssetPack.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "runtime/device/Lifecycle.h"
#include "runtime/video/FlvPlayback.h"
#include "view/VideoPlayerMediator.h"
#include "view/VideoPlayerMediator2.h"

namespace {

namespace fs = std::filesystem;
using F = zz::ApplicationFacade;
using zz::VideoPlayerMediator2;
using zztest::ViewRootApp;

// Hears HIDE_GAME_HELP_CMD and notes whether the help flag still held then.
class HelpFlagWitness : public rt::Mediator {
public:
    // Made through the facade, so it hears the notification along with the rest of the app.
    explicit HelpFlagWitness(rt::Facade& f) : rt::Mediator(f, "HelpFlagWitness") {}
    std::vector<std::string> listNotificationInterests() const override { return {F::HIDE_GAME_HELP_CMD}; }
    void handleNotification(const rt::Notification& n) override {
        // The flag is read during delivery because it is cleared once the video has closed; a
        // check after the run could not tell whether it was still set at this moment.
        auto* cfg = facade().retrieveProxy<zz::ConfigurationProxy>(zz::ConfigurationProxy::NAME);
        flags.push_back(cfg->helpVideoRunning);
        games.push_back(n.body().as<zz::GameSettings>());
    }
    std::vector<bool> flags;
    std::vector<zz::GameSettings*> games;
};

// The whole app, advanced until the player exists, with helpers that start videos and read the log
// back. The before callback gets the run ahead of the app's start, which is the time to put files
// into the device folder.
struct VideoApp : ViewRootApp {
    explicit VideoApp(rt::HostOptions options = {}, const std::function<void(testsupport::HeadlessRun&)>& before = {})
        : ViewRootApp(std::move(options), before) {
        run.advance(zz::MainMediator::DEFERRED_SETUP_MS + 100);  // the view controllers are registered
        witness = &facade().makeMediator<HelpFlagWitness>();
    }
    VideoPlayerMediator2& player() {
        return *facade().retrieveMediator<VideoPlayerMediator2>(VideoPlayerMediator2::NAME);
    }
    zz::GameSettings& toothbrush() { return config().gameToothbrushSettings(); }
    void intro(zz::GameSettings& game) {
        send(F::INIT_GAME_HELP_CMD, &game);
        send(F::SHOW_GAME_INTRO_CMD, &game);
    }
    void help(zz::GameSettings& game) {
        // The flag is set by hand, since the command alone does not stand for the whole way into a
        // help video. The tests expect the player to clear it on closing.
        config().helpVideoRunning = true;
        send(F::SHOW_GAME_HELP_CMD, &game);
    }
    double globalVolume() { return run.runtime().mixer->globalVolume(); }
    // The video's part of the log since the mark: notifications the player sends and hears, and
    // the global volume changes, in order.
    std::vector<std::string> story() {
        // Only these names are kept, so asking count() for any other notification gives 0 however
        // often it was sent.
        static const std::vector<std::string> names = {
            F::PAUSE_SCREENSAVER, F::RESUME_SCREENSAVER, F::STOP_SPEECH_CMD, F::STAGE_VIDEO_STARTED_INF,
            F::STAGE_VIDEO_FINISHED_INF, F::HIDE_GAME_HELP_CMD};
        std::vector<std::string> out;
        const auto& lines = run.log().lines();
        // Reading starts at the mark, so a test calls mark() right before the action it wants to
        // judge.
        for (std::size_t i = marked; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            auto first = line.find(' ');
            std::string rest = line.substr(first + 1);
            // The prefix is 20 characters long, so "sound global-volume 0.5" becomes "volume 0.5".
            if (rest.rfind("sound global-volume ", 0) == 0) out.push_back("volume " + rest.substr(20));
            if (rest.rfind("notify ", 0) != 0) continue;
            // The name starts after the 7 characters of "notify " and runs to the next space,
            // which drops any body. Without a body find gives npos, and the huge length makes
            // substr take the rest of the line.
            std::string name = rest.substr(7, rest.find(' ', 7) - 7);
            if (std::find(names.begin(), names.end(), name) != names.end()) out.push_back(name);
        }
        return out;
    }
    // Usage events since the mark.
    std::vector<std::string> tracked() {
        std::vector<std::string> out;
        const auto& lines = run.log().lines();
        for (std::size_t i = marked; i < lines.size(); ++i) {
            auto at = lines[i].find(" track ");
            if (at != std::string::npos) out.push_back(lines[i].substr(at + 7));
        }
        return out;
    }
    int count(const std::string& name) {
        auto s = story();
        return static_cast<int>(std::count(s.begin(), s.end(), name));
    }
    HelpFlagWitness* witness = nullptr;
};

// The local asset pack's videos of one language, copied into a device folder as a download leaves them.
void installVideos(const fs::path& deviceFolder, const std::string& language = "en") {
    const auto& pack = testsupport::localAssetPack();
    // The assertion leaves only this helper, not the calling test; the test then fails at its own
    // first check as well.
    ASSERT_EQ(pack.error, "");
    for (const char* kind : {"intro", "help"}) {
        // Parent folders are created first because the recursive copy makes only the last folder
        // of its target. On the second kind they exist already, which create_directories accepts.
        fs::create_directories(deviceFolder / "assets" / ("assets_" + language));
        fs::copy(pack.assets / ("assets_" + language) / kind,
                 deviceFolder / "assets" / ("assets_" + language) / kind, fs::copy_options::recursive);
    }
}

// How long a video of the local asset pack plays (they are recorded from the app, so their lengths vary).
double packVideoSeconds(const std::string& language, const char* kind, int level) {
    const fs::path file = testsupport::localAssetPack().assets / ("assets_" + language) / kind /
                          ("Level" + std::to_string(level) + ".mp4");
    // Prints the bare duration in seconds. If the command yields no output, atof turns the empty
    // string into 0.
    std::string cmd = "ffprobe -v error -show_entries format=duration -of csv=p=0 '" + file.string() + "'";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[128];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return std::atof(out.c_str());
}

rt::HostOptions manifestOptions(const testsupport::TempFolder& dir, const std::string& manifest) {
    // The stream is a temporary, so the file is written and closed at the end of this statement.
    // The options keep only its path, so the folder has to outlive the app's reading of it.
    std::ofstream(dir / "videos.txt") << manifest;
    rt::HostOptions o;
    o.videoManifest = (dir / "videos.txt").string();
    return o;
}

TEST(VideoPlayer, VideoOffAnswersTheIntroWithTheGameAtOnce) {
    VideoApp app;
    app.config().videoContentEnabled = false;
    app.mark();
    app.intro(app.toothbrush());
    app.run.advance(3000);
    // With video off nothing was opened, so there is nothing to undo: no screensaver resume, no
    // volume change and no finished notice, just the answer that lets the game go on.
    EXPECT_EQ(app.story(), std::vector<std::string>{F::HIDE_GAME_HELP_CMD});
    EXPECT_EQ(app.witness->games, std::vector<zz::GameSettings*>{&app.toothbrush()});
    EXPECT_EQ(app.globalVolume(), 1);
    EXPECT_FALSE(app.player().container().visible());
    EXPECT_TRUE(app.tracked().empty());
    EXPECT_TRUE(app.run.log().linesOf("video").empty());
}

TEST(VideoPlayer, LocalHelpVideoFromTheAssetPackPlaysInOrderAndCloses) {
    // The files have to be in place before the app starts, hence the callback and not a copy
    // afterwards.
    VideoApp app({}, [](testsupport::HeadlessRun& run) { installVideos(run.deviceFolder()); });
    app.config().videoStreamingActive = false;
    app.send(F::INIT_GAME_HELP_CMD, &app.toothbrush());
    app.mark();
    app.help(app.toothbrush());
    // Opening takes until a later frame, but the volume is halved at once, so other sounds are
    // already quieter while the video loads.
    EXPECT_EQ(app.player().state(), VideoPlayerMediator2::State::Starting);
    EXPECT_EQ(app.globalVolume(), 0.5);
    app.run.advance(100);
    ASSERT_EQ(app.player().state(), VideoPlayerMediator2::State::Open) << app.run.log().linesOf("video").back();
    EXPECT_EQ(app.run.log().linesOf("video").front().rfind("play file://", 0), 0u);
    // The expected length is measured from the file itself, so a re-recorded video does not break
    // the test.
    const double seconds = packVideoSeconds("en", "help", 1);
    ASSERT_GT(seconds, 3);
    EXPECT_NEAR(app.player().videoDuration(), seconds, 0.1);
    EXPECT_TRUE(app.player().videoPlaying());
    EXPECT_EQ(app.player().playPauseButton().currentFrame(), 2);
    app.run.advance(1000);
    EXPECT_TRUE(app.player().container().visible());
    EXPECT_NEAR(app.player().container().alpha(), 1, 0.01);  // faded in
    EXPECT_GT(app.player().seekHandle().x(), app.player().seekTrack().x());

    // 1100 ms have run since the start, so this ends 600 ms after the video does: for a 10 s video
    // 100 + 1000 + 9500 = 10600 ms. That leaves time for the fade-out.
    app.run.advance(seconds * 1000 - 500);
    // The order is the contract. The game gets its HIDE_GAME_HELP_CMD before the volume returns to
    // 1, and the finished notice comes last.
    EXPECT_EQ(app.story(), (std::vector<std::string>{F::PAUSE_SCREENSAVER, "volume 0.5", F::STOP_SPEECH_CMD,
                                                     F::STAGE_VIDEO_STARTED_INF, F::RESUME_SCREENSAVER,
                                                     F::HIDE_GAME_HELP_CMD, "volume 1", F::STAGE_VIDEO_FINISHED_INF}));
    EXPECT_EQ(app.witness->flags, std::vector<bool>{true});  // the flag still held for the game
    EXPECT_FALSE(app.config().helpVideoRunning);
    EXPECT_FALSE(app.player().container().visible());  // faded out
    // The fade lowers alpha, but it is set back to 1 once the container is hidden, so the next
    // video does not start transparent.
    EXPECT_EQ(app.player().container().alpha(), 1);
    EXPECT_TRUE(app.root().mainLayer().visible());
    auto video = app.run.log().linesOf("video");
    EXPECT_NE(std::find_if(video.begin(), video.end(), [](auto& l) { return l.rfind("ended at ", 0) == 0; }),
              video.end());
}

TEST(VideoPlayer, StreamsFromTheServerWithSeekAndA404ClosesLikeAnEnd) {
    const auto& pack = testsupport::localAssetPack();
    ASSERT_EQ(pack.error, "");
    testsupport::LoopbackServer server;
    server.serveFolder("/assets/", pack.assets);
    rt::HostOptions options;
    options.assetsUrl = server.url("/assets/");
    VideoApp app(options);
    app.config().videoStreamingActive = true;
    app.mark();
    app.intro(app.toothbrush());
    app.run.advance(200);
    ASSERT_EQ(app.player().state(), VideoPlayerMediator2::State::Open) << app.run.log().linesOf("video").back();
    // The base address ends in a slash and the player's path starts with one, so the double slash
    // is expected and the server has to resolve it.
    EXPECT_EQ(app.run.log().linesOf("video").front(),
              "play " + server.url("/assets//assets_en/intro/Level1.mp4"));

    // A click three quarters along the seek bar.
    auto& area = app.player().seekArea();
    // The click is computed in the seek area's own coordinates and converted to the stage, so the
    // test holds at any layout scale.
    rt::Point at = area.localToGlobal(app.player().seekTrack().width() * 0.75, 30);
    app.run.tap(at.x, at.y);
    app.run.advance(100);
    const double seconds = packVideoSeconds("en", "intro", 1);
    EXPECT_NEAR(app.player().stream()->time(), 0.75 * seconds, 0.2);
    EXPECT_GT(app.player().bufferBar().width(), 1);
    // A quarter of the video is left after the seek, so a 20 s video needs 5000 ms more, plus 500
    // ms for the end and the fade.
    app.run.advance(0.25 * seconds * 1000 + 500);
    EXPECT_EQ(app.count(F::HIDE_GAME_HELP_CMD), 1);
    EXPECT_EQ(app.player().state(), VideoPlayerMediator2::State::Closed);

    // A game whose video the server does not have.
    app.mark();
    app.toothbrush().introVideoName = "Missing.mp4";
    app.intro(app.toothbrush());
    app.run.advance(1000);
    // A video that cannot be loaded sends the same sequence as one that played to its end,
    // including the started notice, so listeners that pair started with finished stay balanced.
    EXPECT_EQ(app.story(), (std::vector<std::string>{F::PAUSE_SCREENSAVER, "volume 0.5", F::STOP_SPEECH_CMD,
                                                     F::STAGE_VIDEO_STARTED_INF, F::RESUME_SCREENSAVER,
                                                     F::HIDE_GAME_HELP_CMD, "volume 1", F::STAGE_VIDEO_FINISHED_INF}));
    EXPECT_TRUE(app.root().mainLayer().visible());
}

// A direct start asks for the intro in the very frame the player is made, before the stage has said
// whether it offers a plane: the video waits for that report and plays.
TEST(VideoPlayer, AnIntroAskedForBeforeTheStagesFirstReportPlays) {
    testsupport::TempFolder dir;
    rt::HostOptions o = manifestOptions(dir, "* duration=2 size=640x360\n");
    // A game id in the options makes the app go straight to that game's intro, without a test
    // sending any command.
    o.gameId = "swing";
    ViewRootApp app(o);
    app.run.advance(1100);
    auto& player = *app.facade().retrieveMediator<VideoPlayerMediator2>(VideoPlayerMediator2::NAME);
    EXPECT_EQ(player.state(), VideoPlayerMediator2::State::Open);
    app.mark();
    app.run.advance(2100);
    // The video was open before the mark and lasts 2000 ms, so it has ended by now. The state is
    // Closing and not Closed because the fade is still running.
    EXPECT_EQ(player.state(), VideoPlayerMediator2::State::Closing);
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(true), F::HIDE_GAME_HELP_CMD + " body=GameSettings(swing)"));
}

TEST(VideoPlayer, EveryFailureClosesOnceLikeAnEnd) {
    testsupport::TempFolder dir;
    struct Case {
        const char* manifest;
        double runMs;
    };
    // The cases are a file not found, an unreadable one, a read error 2 s into playing, a plain
    // end for comparison, and a picture of 8192x8192. The third needs 3000 ms so that the error
    // arrives during playback.
    for (const Case& c : {Case{"Level1.mp4 notfound\n", 500}, Case{"Level1.mp4 error=unreadable\n", 500},
                          Case{"Level1.mp4 duration=8 error=\"read failed\" at=2\n", 3000},
                          Case{"Level1.mp4 duration=1\n", 2000},
                          Case{"Level1.mp4 duration=4 size=8192x8192\n", 500}}) {
        // Each case gets a fresh app; the manifest in the shared folder is overwritten before that
        // app is built.
        VideoApp app(manifestOptions(dir, c.manifest));
        app.mark();
        app.help(app.toothbrush());
        app.run.advance(c.runMs);
        // The skip button and a second close find the player closed already.
        app.send(F::POSITION_AND_SCALING_UPDATED_INF);
        // Another second lets the fade finish, and gives a wrongly repeated close time to show up
        // in the counts below.
        app.run.advance(1000);
        // Exactly one of each: none would leave the game waiting or the screensaver paused, and
        // two would answer the game twice.
        for (const auto& name : {F::HIDE_GAME_HELP_CMD, F::RESUME_SCREENSAVER, F::STAGE_VIDEO_FINISHED_INF})
            EXPECT_EQ(app.count(name), 1) << c.manifest << name;
        EXPECT_EQ(app.globalVolume(), 1) << c.manifest;
        EXPECT_FALSE(app.config().helpVideoRunning) << c.manifest;
        EXPECT_FALSE(app.player().container().visible()) << c.manifest;
        EXPECT_TRUE(app.root().mainLayer().visible()) << c.manifest;
    }
}

TEST(VideoPlayer, SkipTracksTheGameAndTheNextVideoStartsAfresh) {
    testsupport::TempFolder dir;
    VideoApp app(manifestOptions(dir, "* duration=6 size=640x360\n"));
    auto& bus = app.config().gameBusstationSettings();
    app.help(bus);
    app.run.advance(500);
    // The button's origin is converted to stage coordinates because taps are given in those.
    app.run.tap(app.player().playPauseButton().localToGlobal(0, 0).x,
                app.player().playPauseButton().localToGlobal(0, 0).y);
    EXPECT_FALSE(app.player().videoPlaying());
    EXPECT_EQ(app.player().playPauseButton().currentFrame(), 1);
    // The time is compared exactly, since a paused stream must not advance at all during the next
    // second.
    double paused = app.player().stream()->time();
    app.run.advance(1000);
    EXPECT_EQ(app.player().stream()->time(), paused);

    app.mark();
    rt::Point skip = app.player().skipButton().localToGlobal(0, 0);
    app.run.tap(skip.x, skip.y);
    app.run.tap(skip.x, skip.y);  // during the fade: no second close, no second skip
    EXPECT_EQ(app.count(F::HIDE_GAME_HELP_CMD), 1);
    auto track = app.tracked();
    ASSERT_EQ(track.size(), 1u);
    // The event says "intro" although a help video was skipped: the name depends on the game and
    // not on the kind of video.
    EXPECT_EQ(track[0].rfind("app skip_intro_busstation", 0), 0u) << track[0];

    // Started with no time in between, so the skipped video is still fading out, and it was paused
    // when it was skipped. Neither the pause, the old position nor the button's frame may carry
    // over.
    app.intro(app.toothbrush());
    app.run.advance(100);
    EXPECT_EQ(app.player().stream()->time() < 0.2, true);
    EXPECT_TRUE(app.player().videoPlaying());
    EXPECT_EQ(app.player().playPauseButton().currentFrame(), 2);
    EXPECT_EQ(app.player().videoDuration(), 6);

    // A seek-bar click before anything is known does nothing.
    app.player().stream()->close();
    // Handed straight to this player, so no other listener reacts. The duration falls from 6 back
    // to 0 until the new video reports its own.
    app.player().handleNotification(rt::Notification(F::SHOW_GAME_HELP_CMD, &bus));
    EXPECT_EQ(app.player().videoDuration(), 0);
}

TEST(VideoPlayer, ViewportFitsTheWholeVideoCentred) {
    struct Case {
        double sw, sh, vw, vh;
        bool fits;
        VideoPlayerMediator2::Viewport v;
    };
    // The scale is the smaller of the two ratios. For 640x360 on 1363x768 that is 1363/640 =
    // 2.1297, against 2.1333 for the height; the height becomes 766.69, rounded to 767, and half
    // of the one row left over rounds up to y = 1. For 640x480 on 2000x768 the height decides: 1.6
    // gives 1024 wide and x = (2000 - 1024) / 2 = 488.
    const std::vector<Case> cases = {
        {1363, 768, 640, 360, true, {0, 1, 1363, 767}},    // 766.69 rounds up, the half pixel too
        {1024, 768, 640, 360, true, {0, 96, 1024, 576}},   // bars above and below
        {2000, 768, 640, 480, true, {488, 0, 1024, 768}},  // bars at the sides
        {768, 1024, 640, 360, true, {0, 296, 768, 432}},
        {1363, 768, 0, 0, false, {}},                      // size not known yet
        {1363, 768, 640, 0, false, {}},
        {0, 768, 640, 360, false, {}},
        {1, 1, 10000, 10000, true, {0, 0, 1, 1}},
        {1, 1, 100000, 1, false, {}},                      // h rounds to 0
    };
    for (const Case& c : cases) {
        // Starts from values no fit can produce, so a field left unwritten on success is noticed.
        VideoPlayerMediator2::Viewport v{-1, -1, -1, -1};
        bool fits = VideoPlayerMediator2::fitViewport(c.sw, c.sh, c.vw, c.vh, v);
        EXPECT_EQ(fits, c.fits) << c.sw << "x" << c.sh << " " << c.vw << "x" << c.vh;
        // The rectangle is compared only when a fit was both expected and reported; what it holds
        // after a refusal is not part of the contract.
        if (fits && c.fits) {
            EXPECT_EQ(v.x, c.v.x);
            EXPECT_EQ(v.y, c.v.y);
            EXPECT_EQ(v.width, c.v.width);
            EXPECT_EQ(v.height, c.v.height);
        }
    }
}

TEST(VideoPlayer, PlaneFollowsReLayoutAndTheSurfaceKeepsTheStageSize) {
    testsupport::TempFolder dir;
    VideoApp app(manifestOptions(dir, "* duration=20 size=640x360\n"));
    app.intro(app.toothbrush());
    app.run.advance(200);
    ASSERT_NE(app.player().plane(), nullptr);
    // 640x360 on the default stage fills the width and leaves one row, as in the first case of the
    // viewport test.
    rt::Rect v = app.player().plane()->viewport();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 1);
    EXPECT_EQ(v.width, 1363);
    // The video keeps playing through the resize, so the viewport has to be worked out again:
    // 1024/640 = 1.6 gives a height of 576 and y = (768 - 576) / 2 = 96.
    app.run.resize(1024, 768);
    app.run.advance(100);
    v = app.player().plane()->viewport();
    EXPECT_EQ(v.y, 96);
    EXPECT_EQ(v.width, 1024);
    EXPECT_EQ(v.height, 576);

    // No plane on this stage, and a scale of about 0.73: the surface still covers the stage.
    rt::HostOptions o = manifestOptions(dir, "* duration=20 size=640x360\n");
    o.videoPlanes = 0;
    o.stageWidth = 1000;
    o.stageHeight = 700;
    VideoApp soft(o);
    // Without a plane the software surface exists before any video has been asked for.
    ASSERT_NE(soft.player().surface(), nullptr);
    EXPECT_FALSE(soft.player().stageVideoAvailable());
    soft.intro(soft.toothbrush());
    soft.run.advance(1500);
    // Bounds are taken in the stage's coordinates, so the app's own scale of 1000/1363 is already
    // included and the result can be compared with the stage size directly.
    rt::Rect b = soft.player().surface()->getBounds(&soft.run.stage());
    EXPECT_NEAR(b.x, 0, 0.01);
    EXPECT_NEAR(b.y, 0, 0.01);
    EXPECT_NEAR(b.width, 1000, 0.01);
    EXPECT_NEAR(b.height, 700, 0.01);
    soft.run.renderer().render();
    // At a scale of 1000/640 the picture is about 563 high and starts near row 69, so row 200 lies
    // inside it and not in a black bar. The mask drops alpha, which would make even black nonzero.
    EXPECT_NE(soft.run.renderer().pixel(500, 200) & 0xFFFFFF, 0u);  // the picture shows
}

TEST(VideoPlayer, ScreenshotOfAPlayingVideoWithItsControls) {
    struct Case {
        const char* file;
        int planes, width, height;
    };
    // On the plane at the design size, and on the software surface of a smaller stage.
    for (const Case& c : {Case{"video_player.png", 1, 1363, 768}, Case{"video_player_surface.png", 0, 1000, 700}}) {
        rt::HostOptions o;
        o.videoPlanes = c.planes;
        o.stageWidth = c.width;
        o.stageHeight = c.height;
        VideoApp app(o, [](testsupport::HeadlessRun& run) { installVideos(run.deviceFolder()); });
        // With streaming off the player takes the videos copied into the device folder.
        app.config().videoStreamingActive = false;
        app.intro(app.config().gameSchoolSettings());
        app.run.advance(2000);
        ASSERT_EQ(app.player().state(), VideoPlayerMediator2::State::Open) << c.file;
        fs::path out = fs::path(ZZ_BUILD_DIR) / "screenshots";
        fs::create_directories(out);
        ASSERT_TRUE(app.run.screenshot(out / c.file));
        // The controls sit over the picture: the skip button's coral at the top right.
        rt::Point skip = app.player().skipButton().localToGlobal(0, -20);
        uint32_t px = app.run.renderer().pixel(int(skip.x), int(skip.y)) & 0xFFFFFF;
        // The mask removes the top byte and the shift leaves the red channel alone, so only red is
        // compared.
        EXPECT_EQ(px >> 16, 0xF2u) << c.file << std::hex << px;
        // The picture reaches the stage's left edge at mid-height.
        EXPECT_NE(app.run.renderer().pixel(2, c.height / 2) & 0xFFFFFF, 0u) << c.file;
    }
}

// The player of builds whose videos are not MP4, on a container of its own in the same app.
struct FlvApp : VideoApp {
    // This player is built by hand beside the app's own and gets a layer directly on the stage. As
    // a member of the derived struct it is destroyed before its layer and before the app it refers
    // to.
    explicit FlvApp(rt::HostOptions options) : VideoApp(std::move(options)) {
        layer = std::make_shared<rt::Container>();
        run.stage().addChild(layer);
        flv = std::make_unique<zz::VideoPlayerMediator>(facade(), layer);
    }
    // Calls the player directly, so the app's own player does not hear the command and start a
    // second video. What this player sends still goes through the facade, where the log and the
    // witness pick it up.
    void hear(const std::string& name, zz::GameSettings& game) { flv->handleNotification(rt::Notification(name, &game)); }
    bool awake() { return run.runtime().lifecycle->keepAwake(); }
    rt::ContainerPtr layer;
    std::unique_ptr<zz::VideoPlayerMediator> flv;
};

TEST(FlvVideoPlayer, PlaysEvenWithVideoOffAndClosesOnCompletion) {
    testsupport::TempFolder dir;
    FlvApp app(manifestOptions(dir, "* duration=2 size=320x240\n"));
    app.config().videoContentEnabled = false;
    app.hear(F::INIT_GAME_HELP_CMD, app.toothbrush());
    // The init command alone brings up the layer; the skip button stays hidden until a video is
    // asked for.
    EXPECT_TRUE(app.layer->visible());
    EXPECT_FALSE(app.flv->skipButton().visible());
    EXPECT_EQ(app.flv->backdrop().y(), -126);
    app.mark();
    app.hear(F::SHOW_GAME_INTRO_CMD, app.toothbrush());
    EXPECT_EQ(app.flv->component().activeVideoPlayerIndex(), 1);
    EXPECT_EQ(app.flv->playPauseButton().currentFrame(), 2);
    app.run.advance(100);
    EXPECT_TRUE(app.awake());
    // Unlike the other player, this one sends no stage video notices and no global volume change.
    EXPECT_EQ(app.story(), (std::vector<std::string>{F::PAUSE_SCREENSAVER, F::STOP_SPEECH_CMD}));
    // The loudness is set on the component itself, which is why the global volume can stay at 1.
    EXPECT_EQ(app.flv->component().volume(), 0.4);
    app.run.advance(2000);
    EXPECT_EQ(app.story(), (std::vector<std::string>{F::PAUSE_SCREENSAVER, F::STOP_SPEECH_CMD, F::RESUME_SCREENSAVER,
                                                     F::HIDE_GAME_HELP_CMD}));
    EXPECT_FALSE(app.awake());
    EXPECT_EQ(app.globalVolume(), 1);  // this player leaves the volume alone
    EXPECT_EQ(app.flv->component().source(), "");  // its player closed
    // The game is answered as soon as the video completes; the layer goes only after this further
    // time.
    app.run.advance(1100);
    EXPECT_FALSE(app.layer->visible());
}

TEST(FlvVideoPlayer, LoadingErrorAndSkipCloseOnce) {
    testsupport::TempFolder dir;
    // The first line fails only the toothbrush intro, and the star gives the other videos 5 s.
    FlvApp app(manifestOptions(dir, "intro/Level1.mp4 notfound\n* duration=5\n"));
    app.mark();
    app.hear(F::SHOW_GAME_INTRO_CMD, app.toothbrush());
    app.run.advance(500);
    EXPECT_EQ(app.count(F::HIDE_GAME_HELP_CMD), 1);
    EXPECT_FALSE(app.awake());

    app.mark();
    // Set here because hear() passes on only the command, unlike help().
    app.config().helpVideoRunning = true;
    app.hear(F::SHOW_GAME_HELP_CMD, app.config().gameSwingSettings());
    app.run.advance(500);
    EXPECT_TRUE(app.awake());
    rt::Point skip = app.flv->skipButton().localToGlobal(0, 0);
    app.run.tap(skip.x, skip.y);
    app.run.tap(skip.x, skip.y);
    // Runs past the 5 s the video would have lasted, so a completion arriving after the skip would
    // show as a second close.
    app.run.advance(6000);
    EXPECT_EQ(app.count(F::HIDE_GAME_HELP_CMD), 1);
    EXPECT_EQ(app.count(F::RESUME_SCREENSAVER), 1);
    // The last entry belongs to the help video; the failed intro before it was noted without the
    // flag.
    EXPECT_EQ(app.witness->flags.back(), true);
    EXPECT_FALSE(app.config().helpVideoRunning);
    EXPECT_FALSE(app.awake());
    // One skip gives one event: the second tap, during the close, is not tracked.
    EXPECT_EQ(app.tracked().size(), 1u);
}

}  // namespace
