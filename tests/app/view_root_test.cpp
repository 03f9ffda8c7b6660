// The view root on the headless runtime: start-up phases, the layer tree and its controllers,
// layout on real stage resizes, video hiding, the screensaver timer and the settings file.
#include <filesystem>

#include "ViewRootFixture.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/BitmapCache.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Files.h"
#include "runtime/io/MappedPages.h"
#include "runtime/render/Renderer.h"
#include "runtime/device/Device.h"
#include "runtime/device/Lifecycle.h"
#include "runtime/Runtime.h"
#include "view/DeviceInfoMediator.h"
#include "view/viewComponents/DebugTextfield.h"

namespace {

using zztest::ViewRootApp;
using F = zz::ApplicationFacade;

// The order is part of the check: the list is compared as a sequence both with the facade's names
// and with the log's register lines, so a new screen goes in at the place where it is registered.
// The 24 names and MainMediator, which comes first, make the 25 counted below.
const std::vector<std::string> kViewControllers{
    "SoundPlayerMediator",    "SpeechPlayerMediator",   "MusicPlayerMediator",    "BackgroundMediator",
    "LevelLayerMediator",     "WelcomeMediator",        "DeviceInfoMediator",     "SettingsMediator",
    "FeedbackBarMediator",    "FeedbackLanternMediator", "CertificateMediator",   "AssetDownloadMediator",
    "GameBackgroundMediator", "GameBedtimeMediator",    "GameBusstationMediator", "GameHomeworkMediator",
    "GameSchoolMediator",     "GameSwingMediator",      "GameToothbrushMediator", "VideoPlayerMediator2",
    "IngameButtonsMediator",  "WorldMediator",          "AlertBoxMediator",       "ScreensaverMediator"};

// "<ms> <category> <text>" split up.
struct Line {
    double ms;
    std::string category, text;
};
// Splits at the first two spaces and leaves later ones in the text: "1000 register mediator
// WelcomeMediator" gives 1000, "register" and "mediator WelcomeMediator". A line has to open with
// a number, or std::stod throws and the test fails with that exception.
std::vector<Line> parsed(const std::vector<std::string>& lines) {
    std::vector<Line> out;
    for (const auto& l : lines) {
        // The search for b starts behind a, which works because declarators in one statement are
        // initialised from left to right.
        auto a = l.find(' '), b = l.find(' ', a + 1);
        out.push_back({std::stod(l.substr(0, a)), l.substr(a + 1, b - a - 1), l.substr(b + 1)});
    }
    return out;
}

// Looks at the app on both sides of the 1000 ms mark, at 900 and at 1100 ms, and then uses the
// times in the log to pin the set-up to exactly 1000.
TEST(ViewRoot, ShowsOnlyThePreloaderForASecondThenBuildsTheTreeAndRegistersTheScreensInOrder) {
    ViewRootApp app;
    app.run.advance(900);
    auto& root = app.root();
    EXPECT_TRUE(root.preloader().visible());
    EXPECT_FALSE(root.setupDone());
    // MainMediator is registered well before the screens. That is why it is the first name later
    // on and why the log check below leaves it out.
    EXPECT_EQ(app.facade().mediatorNames(), std::vector<std::string>{"MainMediator"});
    EXPECT_EQ(root.mainLayer().numChildren(), 0);

    app.run.advance(200);
    EXPECT_TRUE(root.setupDone());
    EXPECT_FALSE(root.preloader().visible());
    EXPECT_EQ(root.preloader().currentFrame(), 1);
    auto names = app.facade().mediatorNames();
    // An assertion that ends the test, because the next line steps past the first name and begin()
    // + 1 is not valid on an empty list.
    ASSERT_EQ(names.size(), 25u);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()), kViewControllers);

    // The registrations and the start event come with the set-up, at 1000 ms.
    std::vector<std::string> registered;
    bool setupLine = false, started = false;
    for (const auto& l : parsed(app.run.log().lines())) {
        // rfind with position 0 can match at the start alone, so this is a prefix test.
        // MainMediator is skipped because its registration belongs to the start-up and not to the
        // 1000 ms step.
        if (l.category == "register" && l.text.rfind("mediator ", 0) == 0 && l.text != "mediator MainMediator") {
            EXPECT_EQ(l.ms, 1000) << l.text;
            // Nine is the length of "mediator " with its space, which leaves the bare name for the
            // comparison with kViewControllers.
            registered.push_back(l.text.substr(9));
        }
        if (l.category == "notify" && l.text.find("MainMediator deferred set-up") != std::string::npos) {
            EXPECT_EQ(l.ms, 1000);
            setupLine = true;
        }
        // Here the presence of the start event is enough; unlike the set-up line, its time is not
        // compared.
        if (l.category == "notify" && l.text.find("trackEvent start") != std::string::npos) started = true;
    }
    EXPECT_EQ(registered, kViewControllers);
    EXPECT_TRUE(setupLine);
    EXPECT_TRUE(started);
}

// Children are listed from index 0 upwards, and a higher index is drawn over a lower one. The
// expected lists therefore read from back to front, and moving a name in them means a change in
// what covers what.
TEST(ViewRoot, BuildsTheLayerTreeBottomToTopWithTheGameLayerMaskedAndHidden) {
    ViewRootApp app;
    app.run.advance(1000);
    auto& root = app.root();
    auto names = [](const rt::Container& c) {
        std::vector<std::string> out;
        for (const auto& child : c.children()) out.push_back(child->name());
        return out;
    };
    // The container that holds the three layers is reached through the main layer's parent. It is
    // checked for null first because names() takes a reference to it.
    auto* zibo = root.mainLayer().parent();
    ASSERT_NE(zibo, nullptr);
    EXPECT_EQ(names(*zibo), (std::vector<std::string>{"_bgContainer", "_mainContainer", "_videoplayer2Container",
                                                      "AssetPreloader", "AssetRotateIcon"}));
    EXPECT_EQ(names(root.backgroundLayer()), std::vector<std::string>{"_backgroundContainer"});
    EXPECT_EQ(names(root.mainLayer()),
              (std::vector<std::string>{"_soundContainer", "_speechContainer", "_musicContainer", "_worldContainer",
                                        "_deviceInfoContainer", "_levelLayerContainer", "_feebackLanternContainer",
                                        "_gameContainer", "_certificateContainer", "_welcomeContainer",
                                        "_settingsContainer", "_assetDownloadContainer", "_alertboxContainer",
                                        "_screensaverContainer", "gameMask"}));
    auto game = root.layerContainer("_gameContainer");
    EXPECT_EQ(names(*game), (std::vector<std::string>{"_gameBackgroundContainer", "_gameBedtimeContainer",
                                                      "_gameBusstationContainer", "_gameHomeworkContainer",
                                                      "_gameSchoolContainer", "_gameSwingContainer",
                                                      "_gameToothbrushContainer", "_feebackBarContainer",
                                                      "_ingameButtonsContainer", "_videoplayerContainer"}));
    EXPECT_FALSE(game->visible());
    // Compares addresses: the mask in use has to be the very object the root hands out, not
    // another one of the same size.
    EXPECT_EQ(game->mask().get(), &root.gameMask());
    EXPECT_EQ(root.gameMask().x(), 682);
    EXPECT_EQ(root.gameMask().y(), 384);
    // The background layer's art covers the whole art area; the device panel is hidden.
    auto bg = root.layerContainer("_backgroundContainer");
    auto black = bg->graphics().rect();
    EXPECT_EQ(black.width, 1363);
    EXPECT_EQ(black.height, 1020);
    // Ends the test when the count is wrong, since the lines after it dereference child 0.
    ASSERT_EQ(bg->numChildren(), 1);
    EXPECT_EQ(bg->getChildAt(0)->name(), "AssetBackground");
    // ...and on to the right, for stages up to 2.5 : 1.
    EXPECT_GE(bg->getChildAt(0)->width(), 1920);
    // The lower bound is 2.5 times the height of 768, which is 1920. The upper bound keeps the art
    // from growing far beyond what the widest stage needs.
    EXPECT_LT(bg->getChildAt(0)->width(), 1940);
    EXPECT_FALSE(root.layerContainer("_deviceInfoContainer")->visible());
    // Switched off, the debug field keeps out of the tree.
    EXPECT_EQ(root.debugField().parent(), nullptr);
}

// Scale, placement and offsets through real resizes of the headless stage.
TEST(ViewRoot, LaysTheLayersOutOnEveryResize) {
    // The sizes are run one after another on the same app, so each layout also has to replace what
    // the one before it left behind.
    ViewRootApp app;
    // Before the first layout the offsets are 0, not undefined.
    EXPECT_EQ(app.config().verticalOffset, 0);
    EXPECT_EQ(app.config().horizontalOffset, 0);
    app.run.advance(1000);
    // The stage size, then what is expected of it. The layers' x has no field because it is 0 for
    // each of these sizes.
    struct Case {
        int w, h;
        double scale;
        double y;
        double preloaderX, preloaderY;
    };
    // The scale is the smaller of (w + 1) / 1363 and (h + 1) / 768. For 1024x768 these are about
    // 0.752 and 1.001, so the width decides. A height of 768 then shrinks to about 577.6, which
    // leaves 190.4 of the stage, and half of that gives the y of 95. At 2560x1080 the height
    // decides and y is 0.
    const Case cases[] = {
        {1024, 768, 1025.0 / 1363, 95, 513, 289},
        {2560, 1080, 1081.0 / 768, 0, 959, 541},
        {1363, 768, 1364.0 / 1363, 0, 682, 385},
    };
    auto& root = app.root();
    for (const auto& c : cases) {
        // Marked before each resize, so that the position message looked for at the end of the
        // loop has to come from this resize and not from an earlier one.
        app.mark();
        app.run.resize(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The three layers are scaled and moved alike. If one of them went its own way, the video
        // or the background would no longer line up with the screens.
        for (auto* layer : {&root.mainLayer(), &root.backgroundLayer(), &root.videoLayer()}) {
            EXPECT_DOUBLE_EQ(layer->scaleX(), c.scale);
            EXPECT_DOUBLE_EQ(layer->scaleY(), c.scale);
            EXPECT_EQ(layer->x(), 0);
            EXPECT_EQ(layer->y(), c.y);
        }
        EXPECT_EQ(app.config().verticalOffset, c.y);
        // Stays 0 even at 2560x1080, where the height sets the scale and width is left over: the
        // layers keep to the left edge and are not centred.
        EXPECT_EQ(app.config().horizontalOffset, 0);
        EXPECT_EQ(root.preloader().x(), c.preloaderX);
        EXPECT_EQ(root.preloader().y(), c.preloaderY);
        // Adding 0.5 before floor rounds halves up, so a width of 1363 gives 681.5 and then 682.
        // The icon is centred on the stage itself and not on the scaled art.
        EXPECT_EQ(root.rotateIcon().x(), std::floor(c.w / 2.0 + 0.5));
        EXPECT_EQ(root.rotateIcon().y(), std::floor(c.h / 2.0 + 0.5));
        EXPECT_FALSE(root.rotateIcon().visible());
        EXPECT_TRUE(root.mainLayer().visible());
        EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::POSITION_AND_SCALING_UPDATED_INF));
    }
}

// Goes from landscape to portrait and back twice, without a video and then with one, because the
// layer that comes back depends on the video state.
TEST(ViewRoot, APortraitStageShowsOnlyTheRotateIconAndLandscapeBringsBackTheRightLayer) {
    ViewRootApp app;
    app.run.advance(1000);
    auto& root = app.root();
    app.run.resize(768, 1024);
    EXPECT_TRUE(root.rotateIcon().visible());
    EXPECT_FALSE(root.mainLayer().visible());
    EXPECT_FALSE(root.videoLayer().visible());
    EXPECT_EQ(root.rotateIcon().x(), 384);
    EXPECT_EQ(root.rotateIcon().y(), 512);
    // The icon keeps its own size in portrait; the scale computed for the layers is not applied to
    // it.
    EXPECT_EQ(root.rotateIcon().scaleX(), 1);
    app.run.resize(1363, 768);
    EXPECT_FALSE(root.rotateIcon().visible());
    EXPECT_TRUE(root.mainLayer().visible());
    EXPECT_FALSE(root.videoLayer().visible());  // kept as it was

    // While a video plays, landscape brings back the video layer and leaves the main layer hidden.
    app.send(F::STAGE_VIDEO_STARTED_INF);
    // The video has already started when the stage turns, so the way back to landscape has to
    // consult the video state and not simply show the main layer again.
    app.run.resize(768, 1024);
    app.run.resize(1363, 768);
    EXPECT_TRUE(root.videoLayer().visible());
    EXPECT_FALSE(root.mainLayer().visible());
}

// Follows one video from start to finish. The layers below go at once when it starts, but when it
// ends they come back through a fade.
TEST(ViewRoot, AVideoHidesTheLayersBelowItAndTheyFadeBackInOneSecond) {
    ViewRootApp app;
    app.run.advance(1000);
    auto& root = app.root();
    app.mark();
    app.send(F::PAUSE_SCREENSAVER);
    app.send(F::STAGE_VIDEO_STARTED_INF);
    EXPECT_TRUE(root.videoActive());
    EXPECT_FALSE(root.mainLayer().visible());
    EXPECT_FALSE(root.backgroundLayer().visible());
    // Every video start hides the screensaver, in every build; no idle timer starts.
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::HIDE_SCREENSAVER));
    EXPECT_FALSE(root.screensaverTimerRunning());

    app.send(F::STAGE_VIDEO_FINISHED_INF);
    EXPECT_FALSE(root.videoActive());
    // Right after the finish, before a frame has passed, the layers are visible but fully
    // transparent. Visibility has to return at once or the fade would not be seen, and the alpha
    // has to start from 0 or the picture would flash.
    for (auto* layer : {&root.mainLayer(), &root.backgroundLayer()}) {
        EXPECT_TRUE(layer->visible());
        EXPECT_EQ(layer->alpha(), 0);
    }
    app.run.advance(500);
    // An exponential ease-out has covered 1 - 2^-5 of the way at half time, about 0.97, and this
    // bound leaves room for a start that is one frame late.
    EXPECT_GT(root.mainLayer().alpha(), 0.9);  // the exponential ease-out is nearly there half-way
    EXPECT_LT(root.mainLayer().alpha(), 1);
    // Together with the 500 ms before, this makes 1100 ms. The extra 100 ms cover a tween that
    // begins a frame after it was made, so the alpha can be compared with exactly 1.
    app.run.advance(600);
    EXPECT_EQ(root.mainLayer().alpha(), 1);
    EXPECT_EQ(root.backgroundLayer().alpha(), 1);
}

// Measures the memory of the bitmap cache before, during and after a video. Hidden layers must not
// hold on to their pictures while the video plays, and the pictures have to come back afterwards.
TEST(ViewRoot, TheLayersAVideoHidesLetGoOfTheirPicturesAtOnceAndShowThemAgainAfter) {
    ViewRootApp app;
    app.run.advance(1000);
    auto& root = app.root();
    // Each step moves the clock by one frame and then renders, because the cached pictures belong
    // to drawing and advancing time alone would not stand for a shown frame.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app.run.advanceFrames(1);
            app.run.renderer().render();
        }
    };
    frames(3);
    const long background = rt::DisplayObject::BitmapCache::memory();
    // Without this check the zeros below would prove nothing, as they would also hold if no
    // picture had ever been cached.
    ASSERT_GT(background, 0);  // the background's cached picture
    app.send(F::STAGE_VIDEO_STARTED_INF);
    // Read before another frame runs, so the memory has to be released while the start message is
    // handled and not at the next render.
    EXPECT_EQ(rt::DisplayObject::BitmapCache::memory(), 0);
    frames(1);
    EXPECT_EQ(rt::DisplayObject::BitmapCache::memory(), 0);
    app.send(F::STAGE_VIDEO_FINISHED_INF);
    // Forty frames outlast the one-second fade, so the cache is measured with the layers at rest.
    frames(40);
    EXPECT_EQ(root.backgroundLayer().alpha(), 1);
    // An exact match shows that the pictures are back and that no second copy was left behind by
    // the round trip.
    EXPECT_EQ(rt::DisplayObject::BitmapCache::memory(), background);
}

// Building the screens may read the large font collection through a memory mapping. The test
// bounds how many of its bytes are still resident once the set-up has run.
TEST(ViewRoot, TheSetUpLeavesNoPagesOfTheFontFilesOfTheLanguageNamesResident) {
    ViewRootApp app;
    app.run.advance(1000);
    // Guards the measurement: without built screens the font might never have been opened, and a
    // low figure would mean nothing.
    ASSERT_TRUE(app.root().mainLayer().numChildren() > 0);  // the screens are built
    EXPECT_LT(rt::io::residentMappedBytes("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"), 200'000);
}

TEST(ViewRoot, TheTradeFairScreensaverWaitsForAMinuteWithoutPresses) {
    ViewRootApp app;
    // Set before time reaches 1000 ms, because the set-up that runs then is expected to have
    // started the timer already.
    app.config().IS_TRADE_FAIR_VERSION = true;
    app.run.advance(1000);
    auto& root = app.root();
    EXPECT_TRUE(root.screensaverTimerRunning());
    app.mark();
    // One second short of the minute. The tap at this point has to start a full new minute, so
    // another 59 s also pass without the screensaver, about 118 s after the set-up.
    app.run.advance(59000);
    app.run.tap(100, 100);  // a press and a release: hidden, then the minute starts again
    auto sent = app.sentSinceMark();
    EXPECT_FALSE(zztest::contains(sent, F::SHOW_SCREENSAVER));
    // The press and the release each send the message, which makes two for one tap.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), F::HIDE_SCREENSAVER), 2);
    app.mark();
    app.run.advance(59000);
    EXPECT_FALSE(zztest::contains(app.sentSinceMark(), F::SHOW_SCREENSAVER));
    // Brings the time since the tap to 60.1 s, just past the minute.
    app.run.advance(1100);
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::SHOW_SCREENSAVER));
    // The timer fires once and stops. Showing the screensaver does not start another minute by
    // itself.
    EXPECT_FALSE(root.screensaverTimerRunning());

    // A video pauses it: presses do not start it again until the video is closed.
    app.send(F::PAUSE_SCREENSAVER);
    app.run.tap(100, 100);
    EXPECT_FALSE(root.screensaverTimerRunning());
    app.send(F::RESUME_SCREENSAVER);
    // Resuming starts the timer directly, without waiting for a press.
    EXPECT_TRUE(root.screensaverTimerRunning());
}

// Leaves IS_TRADE_FAIR_VERSION as the app sets it up. Neither the set-up nor a resume message may
// start the timer then, so the flag has to be respected on both paths.
TEST(ViewRoot, TheShippedBuildRunsNoScreensaverTimer) {
    ViewRootApp app;
    app.run.advance(1000);
    EXPECT_FALSE(app.root().screensaverTimerRunning());
    app.send(F::RESUME_SCREENSAVER);
    EXPECT_FALSE(app.root().screensaverTimerRunning());
}

TEST(ViewRoot, WritesTheSettingsFileOnRequest) {
    ViewRootApp app;
    app.run.advance(1000);
    const auto file = app.run.deviceFolder() / "data.xml";
    ASSERT_TRUE(std::filesystem::exists(file));  // the first read of a new device folder writes it
    // Changes the settings in memory after the file was first written. The comparison at the end
    // is with the text of the current settings, so it depends on the command writing them out.
    app.config().gameSwingSettings().setTime(4, 30);
    app.send(F::UPDATE_SETTINGS_FILE_CMD);
    auto text = rt::io::readFile(file);
    // Ends the test if the file could not be read, because the next line dereferences the result.
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, app.config().settingsFileText());
}

// A game id given at the start puts the app into level testing even when no game has that name. It
// must then neither start a game nor fall back to the welcome or download screen.
TEST(ViewRoot, AnUnknownGameIdStartsNothingAndAsksForNoDescription) {
    rt::HostOptions options;
    options.gameId = "seesaw";
    ViewRootApp app(options);
    app.run.advance(1100);
    EXPECT_TRUE(app.config().LEVEL_TESTING_VERSION);
    auto sent = app.sentSinceMark();
    EXPECT_FALSE(zztest::contains(sent, F::START_GAME_CMD));
    EXPECT_FALSE(zztest::contains(sent, F::SHOW_WELCOME_SCREEN_CMD));
    EXPECT_FALSE(zztest::contains(sent, F::SHOW_ASSET_DOWNLOAD_SCREEN_INF));
    // Searches the whole log, whatever the category, and prints the offending line if one asks for
    // the description.
    for (const auto& line : app.run.log().lines()) EXPECT_EQ(line.find("downloadinfo"), std::string::npos) << line;
}

// The window's focus reports reach the app as activation and deactivation on ARM machines only.
TEST(ViewRoot, ActivationIsReportedOnArmAndLaysTheStageOutAgainThreeSecondsLater) {
    for (const char* cpu : {"ARM", "x64"}) {
        SCOPED_TRACE(cpu);
        // The architecture is set in the constructor's callback, ahead of the first advance of
        // time, and each one gets a fresh app so that nothing carries over.
        ViewRootApp app({}, [&](testsupport::HeadlessRun& run) { run.runtime().device->cpuArchitecture = cpu; });
        const bool arm = std::string(cpu) == "ARM";
        app.run.advance(1100);
        // A value no real measurement gives. If it is 0 or more afterwards, activation has
        // measured the free space again; if it is still -1, nothing did.
        app.config().freeSpace = -1;
        app.mark();
        app.run.runtime().lifecycle->deactivated();
        app.run.runtime().lifecycle->activated();
        // The list is compared as a whole, so on ARM the two messages have to come in this order
        // with no others between them, and on x64 the list has to be empty.
        auto sent = app.sentSinceMark();
        const std::vector<std::string> expected =
            arm ? std::vector<std::string>{F::APP_DEACTIVATED_INF, F::APP_ACTIVATED_INF} : std::vector<std::string>{};
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(app.config().freeSpace >= 0, arm);
        std::vector<std::string> tracked;
        // Cuts each entry before " label" to leave the category and action. An entry without a
        // label stays whole, since substr then runs to the end.
        for (const auto& l : app.run.log().linesOf("track")) tracked.push_back(l.substr(0, l.find(" label")));
        EXPECT_EQ(zztest::contains(tracked, "app activate"), arm);
        EXPECT_EQ(zztest::contains(tracked, "app deactivate"), arm);
        app.mark();
        // This step and the next put the new layout between 2950 and 3050 ms after activation. It
        // is a delayed call, so a check directly after activated() would miss it.
        app.run.advance(2950);
        EXPECT_FALSE(zztest::contains(app.sentSinceMark(), F::POSITION_AND_SCALING_UPDATED_INF));
        app.run.advance(100);
        EXPECT_EQ(zztest::contains(app.sentSinceMark(), F::POSITION_AND_SCALING_UPDATED_INF), arm);
    }
}

// Reads the panel through its controller, which fills the list during the set-up although the
// panel is still hidden.
TEST(ViewRoot, TheDevicePanelListsTheCapabilitiesAndShowsOnlyWhenAskedFor) {
    ViewRootApp app;
    app.run.advance(1000);
    auto* panel = app.facade().retrieveMediator<zz::DeviceInfoMediator>(zz::DeviceInfoMediator::NAME);
    ASSERT_NE(panel, nullptr);
    // The count is fixed on purpose: a capability added to or taken from the panel has to be
    // matched here.
    EXPECT_EQ(panel->lines().size(), 34u);
    EXPECT_TRUE(zztest::contains(panel->lines(), "playerType: " + app.run.runtime().device->playerType));
    EXPECT_FALSE(panel->container().visible());
    app.send(F::SHOW_DEVICE_INFO_CMD);
    EXPECT_TRUE(panel->container().visible());
}

TEST(ViewRoot, NothingOfItsOwnIsRedrawnOnceTheSetUpIsDone) {
    ViewRootApp app;
    app.run.advance(1200);
    // The first render draws what the set-up left to draw. The result of the second tells whether
    // anything was drawn again, so after ten idle frames it has to be false; a true would mean the
    // app keeps changing something on screen while idle.
    app.run.renderer().render();
    app.run.advanceFrames(10);
    EXPECT_FALSE(app.run.renderer().render());
}

// Scrolling starts once the text no longer fits. A single line leaves the field at 0, forty more
// overflow it, and the next one has to move it further or the newest line would be out of sight.
TEST(DebugTextfield, AlwaysShowsItsLastLine) {
    testsupport::HeadlessRun run;
    zz::DebugTextfield field(run.runtime().fonts);
    field.appendText("one\n");
    EXPECT_EQ(field.scrolled(), 0);
    for (int i = 0; i < 40; ++i) field.appendText("line " + std::to_string(i) + "\n");
    EXPECT_GT(field.scrolled(), 0);
    const double once = field.scrolled();
    field.appendText("one more\n");
    EXPECT_GT(field.scrolled(), once);
}

}  // namespace
