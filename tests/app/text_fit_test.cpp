// Text that does not fit, found on the whole headless app: every screen with text, in every language, is
// judged by TextFit (each seen text inside its box, clear of the other texts and of the art's outlines).
// Each screen judged is also drawn into build/screens/text-fit/ for a look.
#include <filesystem>
#include <iostream>
#include <vector>

#include "SettingsFixture.h"
#include "runtime/io/Files.h"
#include "runtime/render/Renderer.h"
#include "support/TempFolder.h"
#include "support/TextFit.h"
#include "view/AssetDownloadMediator.h"
#include "view/CertificateMediator.h"

namespace {

using zztest::SettingsApp;
using zztest::ViewRootApp;
using F = zz::ApplicationFacade;
using Page = zz::SettingsMediator::Page;
namespace fs = std::filesystem;

const char* const kLanguages[] = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};

std::string systemLanguage(const std::string& id) { return id == "zh" ? "zh-CN" : id; }

// Faults known and not yet mended, each skipped by name: the screens it shows on, the kind of fault, why.
struct KnownFault {
    const char* screens;  // the start of the screens' names
    const char* fault;    // the start of the fault's line
    const char* why;
};
const std::vector<KnownFault> kKnownFaults = {};

const KnownFault* knownFault(const std::string& screen, const std::string& fault) {
    for (const auto& k : kKnownFaults)
        if (screen.rfind(k.screens, 0) == 0 && fault.rfind(k.fault, 0) == 0) return &k;
    return nullptr;
}

// A download description offering every language, so the download screen shows its whole choice.
struct Description {
    testsupport::TempFolder folder;
    Description() {
        std::string speech, videos;
        for (const char* l : kLanguages) {
            speech += std::string("<archive language=\"") + l + "\" size=\"20480\">speech_" + l + ".zip</archive>";
            videos += std::string("<archive language=\"") + l + "\" size=\"51200\">videos_" + l + ".zip</archive>";
        }
        rt::io::writeFileAtomically(folder / "downloadinfo_v3.xml", "<downloadinfo><version>3</version><speech>" + speech +
                                                                         "</speech><videos>" + videos + "</videos></downloadinfo>");
    }
    std::string url() const { return "file://" + folder.path().string() + "/"; }
};

class TextFit : public ::testing::Test {
protected:
    // Judges the stage as it stands and keeps a picture of it; returns how many texts were seen.
    int judge(testsupport::HeadlessRun& run, const std::string& screen) {
        SCOPED_TRACE(screen);
        fs::path file = fs::path(ZZ_BUILD_DIR) / "screens" / "text-fit" / (screen + ".png");
        fs::create_directories(file.parent_path() / "without-text");
        testsupport::TextFitOptions options;
        options.backgroundPng = (file.parent_path() / "without-text" / (screen + ".png")).string();
        auto report = testsupport::checkTextFit(run.stage(), run.renderer(), options);
        run.renderer().savePng(file.string());
        for (const auto& fault : report.faults) {
            if (const KnownFault* known = knownFault(screen, fault))
                std::cout << "[ KNOWN    ] " << screen << ": " << fault << " -- skipped: " << known->why << "\n";
            else
                ADD_FAILURE() << screen << ": " << fault;
        }
        return report.seen;
    }
};

TEST_F(TextFit, TheDownloadScreenInEveryLanguage) {
    Description description;
    for (const char* language : kLanguages) {
        rt::HostOptions options;
        options.language = systemLanguage(language);
        options.assetsUrl = description.url();
        ViewRootApp app(options);
        app.run.advance(1500);
        auto& screen = *app.facade().retrieveMediator<zz::AssetDownloadMediator>(zz::AssetDownloadMediator::NAME);
        ASSERT_EQ(screen.languageButtons().size(), 10u);
        EXPECT_GE(judge(app.run, std::string("download-choice-") + language), 11);  // the headline and the ten names
        auto r = screen.part(std::string("languageButton_") + language).getBounds(&app.run.stage());
        app.run.tap(r.x + r.width / 2, r.y + r.height / 2);
        app.run.advance(500);
        ASSERT_TRUE(screen.part("btnStart").visible());
        EXPECT_GE(judge(app.run, std::string("download-start-") + language), 2);
    }
}

TEST_F(TextFit, TheTitleSettingsCertificateAndWorldInEveryLanguage) {
    for (const char* language : kLanguages) {
        rt::HostOptions options;
        options.language = systemLanguage(language);
        SettingsApp app(options);
        ASSERT_EQ(app.config().currentLanguage().id, language);
        app.run.advance(4000);  // the title has come in
        EXPECT_GE(judge(app.run, std::string("title-") + language), 1);

        app.openSettings();
        app.run.advance(600);
        EXPECT_GE(judge(app.run, std::string("settings-main-") + language), 4);
        const std::pair<Page, const char*> pages[] = {
            {Page::Language, "language"}, {Page::Personalize, "times"}, {Page::Video, "video"}, {Page::Imprint, "imprint"}};
        for (const auto& [page, name] : pages) {
            app.openPage(page);
            app.run.advance(600);
            ASSERT_EQ(app.settings().openPage(), page);
            EXPECT_GE(judge(app.run, std::string("settings-") + name + "-" + language), 2);
            app.back();
            app.run.advance(300);
        }
        app.back();  // closes the settings
        app.run.advance(1000);
        // From the world: the title has gone.
        app.root().layerContainer("_welcomeContainer")->setVisible(false);
        app.send(F::SHOW_CERTIFICATE_CMD);
        app.run.advance(1500);
        EXPECT_GE(judge(app.run, std::string("certificate-") + language), 2);
        auto& cert = *app.facade().retrieveMediator<zz::CertificateMediator>(zz::CertificateMediator::NAME);
        app.tapOn(cert.backButton());
        app.run.advance(3000);
        judge(app.run, std::string("world-") + language);
    }
}

TEST_F(TextFit, EveryGameAtItsFirstStep) {
    for (const char* game : {"toothbrush", "busstation", "school", "homework", "swing", "bedtime"}) {
        rt::HostOptions options;
        options.gameId = game;
        options.language = "en";
        // The games draw their tasks at random; this seed repeats one whose swing sign shows 04:00, its
        // widest time, so every run judges the same screens.
        options.randomSeed = 31;
        ViewRootApp app(options);
        app.run.advance(1100);
        app.send(F::HIDE_GAME_HELP_CMD, app.config().getGameSettingsById(game));
        app.run.advance(game == std::string("busstation") ? 11000 : 4000);
        judge(app.run, std::string("game-") + game);
    }
}

}  // namespace
