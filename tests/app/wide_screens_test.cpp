// Stages of other shapes than the design area's: the content keeps to the left edge, and the art behind it
// (the world's sky and hills, every game's scene and backdrop, the certificate's paper) reaches the stage's
// right edge on a 21:9 screen. Pictures of each in build/screens/wide-*.png.
#include <filesystem>
#include <vector>
#include <string>

#include "SettingsFixture.h"
#include "runtime/render/Renderer.h"
#include "view/BackgroundMediator.h"
#include "view/CertificateMediator.h"
#include "view/games/GameBackgroundMediator.h"
#include "view/games/GameRegistry.h"

namespace {

namespace fs = std::filesystem;
using F = zz::ApplicationFacade;
using zztest::ViewRootApp;

struct Shape {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Shape kShapes[] = {{2560, 1080}, {1024, 768}};

rt::HostOptions stage(const Shape& s) {
    rt::HostOptions o;
    o.stageWidth = s.width;
    o.stageHeight = s.height;
    o.language = "en";
    return o;
}

void picture(testsupport::HeadlessRun& run, const std::string& name) {
    auto file = fs::path(ZZ_BUILD_DIR) / "screens" / (name + ".png");
    fs::create_directories(file.parent_path());
    EXPECT_TRUE(run.screenshot(file));
}

// The stage's right edge lies within what the object draws.
void reachesTheRightEdge(testsupport::HeadlessRun& run, const rt::DisplayObject& o, const char* what) {
    auto r = o.getBounds(&run.stage());
    EXPECT_GE(r.right(), run.stage().stageWidth() - 0.5) << what << " ends at " << r.right();
    EXPECT_LE(r.x, 0.5) << what;
}

// What the object draws shows at the stage's right edge (no mask or screen above cuts it off there): the
// picture there changes without it.
void showsAtTheRightEdge(testsupport::HeadlessRun& run, rt::DisplayObject& o, const char* what) {
    auto& r = run.renderer();
    const int x = run.stage().stageWidth() - 3, h = run.stage().stageHeight();
    std::vector<uint32_t> with;
    r.renderAlways();
    for (int k = 1; k <= 7; ++k) with.push_back(r.pixel(x, h * k / 8));
    o.setVisible(false);
    r.renderAlways();
    int differing = 0;
    for (int k = 1; k <= 7; ++k) differing += r.pixel(x, h * k / 8) != with[k - 1];
    o.setVisible(true);
    r.renderAlways();
    EXPECT_GE(differing, 4) << what << " does not show at the right edge";
}

// Green above blue: grass, not sky.
bool grass(uint32_t argb) {
    int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    return g > r + 20 && g > b + 20;
}

TEST(WideScreens, TheWorldsSkyAndHillsReachTheRightEdge) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name());
        ViewRootApp app(stage(s));
        app.run.advance(1100);
        for (const char* layer : {"_assetDownloadContainer", "_welcomeContainer", "_alertboxContainer"})
            if (auto l = app.root().layerContainer(layer)) l->setVisible(false);
        app.send(F::SHOW_MAIN_MENU_CMD);
        app.run.advance(2600);
        auto* background = app.facade().retrieveMediator<zz::BackgroundMediator>(zz::BackgroundMediator::NAME);
        reachesTheRightEdge(app.run, background->container(), "the background");
        app.run.renderer().renderAlways();
        // The hills go on to the right edge: grass in the stage's bottom right corner.
        EXPECT_TRUE(grass(app.run.renderer().pixel(s.width - 3, s.height - 5)))
            << std::hex << app.run.renderer().pixel(s.width - 3, s.height - 5);
        picture(app.run, "wide-world-" + s.name());
    }
}

TEST(WideScreens, EveryGamesSceneAndBackdropReachTheRightEdge) {
    const Shape wide = kShapes[0];
    for (const std::string game : {"toothbrush", "busstation", "school", "homework", "swing", "bedtime"}) {
        SCOPED_TRACE(game);
        auto options = stage(wide);
        options.gameId = game;
        ViewRootApp app(options);
        app.run.advance(1100);
        app.send(F::HIDE_GAME_HELP_CMD, app.config().getGameSettingsById(game));
        app.run.advance(game == "busstation" ? 11000 : 3000);
        auto* backdrop = app.facade().retrieveMediator<zz::GameBackgroundMediator>(zz::GameBackgroundMediator::NAME);
        ASSERT_TRUE(backdrop->container().visible());
        reachesTheRightEdge(app.run, backdrop->container(), "the game backdrop");
        auto layer = app.root().layerContainer(zz::findGame(game)->container);
        ASSERT_TRUE(layer && layer->visible());
        reachesTheRightEdge(app.run, *layer, "the game's scene");
        showsAtTheRightEdge(app.run, *layer, "the game's scene");
        picture(app.run, "wide-" + game + "-" + wide.name());
    }
    // One game on a screen narrower than 16:9 too.
    auto options = stage(kShapes[1]);
    options.gameId = "busstation";
    ViewRootApp app(options);
    app.run.advance(1100);
    app.send(F::HIDE_GAME_HELP_CMD, app.config().getGameSettingsById("busstation"));
    app.run.advance(11000);
    picture(app.run, "wide-busstation-" + kShapes[1].name());
}

TEST(WideScreens, TheCertificatesPaperReachesTheRightEdge) {
    zztest::SettingsApp app(stage(kShapes[0]));
    app.root().layerContainer("_welcomeContainer")->setVisible(false);
    app.send(F::SHOW_CERTIFICATE_CMD);
    app.run.advance(1000);
    auto* cert = app.facade().retrieveMediator<zz::CertificateMediator>(zz::CertificateMediator::NAME);
    reachesTheRightEdge(app.run, cert->container(), "the certificate");
    showsAtTheRightEdge(app.run, cert->container(), "the certificate");
    picture(app.run, "wide-certificate-" + kShapes[0].name());
}

}  // namespace
