// The certificate on the whole headless app: its frame from the grades and the language, the name
// typed by the child, and the picture handed to the photo library.
#include <map>

#include "SettingsFixture.h"
#include "runtime/device/Device.h"
#include "runtime/device/PhotoLibrary.h"
#include "runtime/display/BitmapData.h"
#include "view/CertificateMediator.h"

namespace {

using zztest::SettingsApp;
using F = zz::ApplicationFacade;
using G = zz::GameSettings;

class Certificate : public ::testing::Test {
protected:
    // The child comes from the world: the title screen above the certificate's layer has gone.
    void SetUp() override { app.root().layerContainer("_welcomeContainer")->setVisible(false); }
    zz::CertificateMediator& cert() {
        return *app.facade().retrieveMediator<zz::CertificateMediator>(zz::CertificateMediator::NAME);
    }
    // Grades of the six playable games, in the order of the day.
    void grade(std::vector<int> grades) {
        std::size_t i = 0;
        for (G* game : app.config().arrayGameSettings()) {
            if (!game->gameEnabled) continue;
            game->blocked = false;
            for (int& step : game->stepsColorArray) step = grades[i];
            ++i;
        }
    }
    void show(const std::string& language = "en") {
        if (language != app.config().currentLanguage().id)
            app.config().changeLanguage(*app.config().getLanguageSettingsById(language));
        app.send(F::SHOW_CERTIFICATE_CMD);
    }
    // Pixels of one colour inside a rectangle of the picture.
    static long count(const rt::BitmapData& picture, const rt::Rect& r, uint32_t rgb) {
        long n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x)
                if (picture.getPixel(x, y) == rgb) ++n;
        return n;
    }
    // A child of the certificate in the picture's pixels (the picture begins 126 units above the origin).
    rt::Rect inPicture(const rt::DisplayObject& o) {
        auto r = o.getBounds(&cert().certificate());
        r.y += zz::CertificateMediator::ART_ABOVE_ORIGIN;
        return r;
    }
    SettingsApp app;
};

TEST_F(Certificate, TheFrameFollowsTheLanguageAndGoldNeedsEveryPlayableGameGreen) {
    const int g = G::LIGHT_GREEN, y = G::LIGHT_YELLOW;
    struct Case {
        const char* language;
        std::vector<int> grades;
        int frame;
    };
    const Case cases[] = {{"en", {g, g, g, g, g, g}, 11},
                          {"ja", {g, g, g, g, g, g}, 20},
                          {"en", {g, g, g, g, g, y}, 1},
                          {"ar", {g, y, g, g, g, g}, 6},
                          {"de", {y, y, y, y, y, y}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.frame));
        grade(c.grades);
        show(c.language);
        EXPECT_TRUE(cert().container().visible());
        EXPECT_EQ(cert().certificate().currentFrame(), c.frame);
        // The save label always sits in the plain field.
        EXPECT_EQ(cert().saveButton()->childAs<rt::TextField>("tf")->text(),
                  app.wording().getWordingById("certificate_save"));
        app.tapOn(cert().backButton());
        EXPECT_FALSE(cert().container().visible());
    }
}

TEST_F(Certificate, ALockedGameNeverCountsAsGreen) {
    grade({G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN});
    app.config().gameBedtimeSettings().blocked = true;
    show();
    EXPECT_EQ(cert().certificate().currentFrame(), 1);
}

TEST_F(Certificate, BackLeadsToTheWorldAndItsMusic) {
    show();
    app.mark();
    app.tapOn(cert().backButton());
    auto sent = app.sentSinceMark();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], F::SHOW_MAIN_MENU_CMD);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), F::SHOW_MAIN_MENU_CMD), 1);
    EXPECT_TRUE(zztest::contains(sent, F::PLAY_MUSIC_CMD));
}

TEST_F(Certificate, TheTypedNameIsSavedWithoutTheButtonsAndTheWorldComesBack) {
    grade({G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN});
    show();
    auto* name = cert().nameField();
    ASSERT_TRUE(name);
    app.tapOn(*name);
    app.run.type("Lea");
    EXPECT_EQ(name->text(), "Lea");
    app.tapOn(cert().backButton());  // the focus goes with the press
    show();
    app.tapOn(*name);  // focused again: what was typed before is gone
    EXPECT_EQ(name->text(), "");
    app.run.type("Mia");
    EXPECT_EQ(name->text(), "Mia");
    app.picture("certificate-en-gold");

    // What the save button looks like in a picture when it is left in.
    rt::BitmapData control(1363, 1020, true, 0xFFFFFFFF);
    control.draw(cert().certificate(), rt::Matrix::translation(0, 126));
    EXPECT_GT(count(control, inPicture(*cert().saveButton()), 0xC98A12), 100);

    app.mark();
    app.tapOn(*cert().saveButton());
    EXPECT_FALSE(cert().container().visible());
    EXPECT_TRUE(cert().saveButton()->visible());
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::SHOW_MAIN_MENU_CMD));
    const auto& pictures = app.run.runtime().photos->captured();
    ASSERT_EQ(pictures.size(), 1u);
    const auto& picture = *pictures[0];
    EXPECT_EQ(picture.width(), 1363);
    EXPECT_EQ(picture.height(), 1020);
    EXPECT_EQ(picture.getPixel32(2, 2), 0xFFFFFFFFu);  // opaque white paper
    EXPECT_GT(count(picture, inPicture(*name), 0x3D8BE0), 100) << "the name in its blue ink";
    EXPECT_EQ(count(picture, inPicture(*cert().saveButton()), 0xC98A12), 0) << "no save button";
    // Both buttons stand on the dark yellow of their lower copy, which the certificate has nowhere.
    EXPECT_EQ(count(picture, {20, 25 + 126, 110, 114}, 0xC98A12), 0) << "no back button";
    picture.savePng((std::filesystem::path(ZZ_BUILD_DIR) / "screens" / "certificate-saved.png").string());
}

TEST_F(Certificate, OutsideTheInstalledAppTheSaveOnlyCloses) {
    app.run.runtime().device->playerType = "PlugIn";
    show();
    app.mark();
    app.tapOn(*cert().saveButton());
    EXPECT_TRUE(app.run.runtime().photos->captured().empty());
    EXPECT_FALSE(cert().container().visible());
    EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::SHOW_MAIN_MENU_CMD));
}

TEST_F(Certificate, PictureInArabic) {
    grade({G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_YELLOW, G::LIGHT_GREEN, G::LIGHT_GREEN, G::LIGHT_GREEN});
    show("ar");
    app.tapOn(*cert().nameField());
    app.run.type("ليلى");
    app.picture("certificate-ar");
}

// Unnamed text fields of the art that the current frame shows.
void artTexts(rt::Container& c, std::vector<rt::TextField*>& out) {
    for (const auto& child : c.children()) {
        if (!child->name().empty()) continue;
        if (auto* f = dynamic_cast<rt::TextField*>(child.get())) {
            if (f->textHeight() > 40) out.push_back(f);  // not the clock's numerals
        } else if (auto* inner = child->asContainer()) {
            artTexts(*inner, out);
        }
    }
}

TEST_F(Certificate, EveryTextFitsInEveryLanguageAndALongNameStaysOnItsLine) {
    const char* const languages[] = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};
    const std::map<std::string, std::string> longNames{
        {"en", "Maximilian Alexander Smith"}, {"ar", "عبد الرحمن بن محمد العبدالله"},
        {"ru", "Александра Константиновна"}, {"ja", "たかはし みさき ちゃん と はると くん"}};
    for (bool gold : {false, true}) {
        grade(std::vector<int>(6, gold ? G::LIGHT_GREEN : G::LIGHT_YELLOW));
        for (const char* language : languages) {
            SCOPED_TRACE(std::string(language) + (gold ? " gold" : ""));
            show(language);
            auto& label = *cert().saveButton()->childAs<rt::TextField>("tf");
            EXPECT_LE(label.textWidth(), label.width() - 2 * rt::TextField::kGutter) << label.text();
            std::vector<rt::TextField*> texts;
            artTexts(cert().certificate(), texts);
            ASSERT_EQ(texts.size(), 2u);  // the title and the line under the name
            for (auto* text : texts) {
                auto box = text->getBounds(&cert().certificate());
                if (box.y < 300) {
                    // Clear of the clock, whose disc reaches x 430 at the title's lower edge, with room to spare.
                    EXPECT_GE(box.x, 450) << text->text();
                    EXPECT_LE(box.x + box.width, 1040) << text->text();
                } else {
                    EXPECT_LE(text->textWidth(), zz::CertificateMediator::LINE_OF_TEXT_WIDTH) << text->text();
                }
            }
            auto found = longNames.find(language);
            if (found == longNames.end() || gold) {
                app.tapOn(cert().backButton());
                continue;
            }
            auto* name = cert().nameField();
            app.tapOn(*name);
            app.run.type(found->second);
            EXPECT_EQ(name->text(), found->second);
            EXPECT_LE(name->textWidth(), zz::CertificateMediator::NAME_LINE_WIDTH - 2 * rt::TextField::kGutter);
            auto box = name->getBounds(&cert().certificate());
            EXPECT_GE(box.x, zz::CertificateMediator::NAME_LINE_LEFT);
            EXPECT_LE(box.x + box.width, zz::CertificateMediator::NAME_LINE_LEFT + zz::CertificateMediator::NAME_LINE_WIDTH);
            app.picture("certificate-fit-" + std::string(language));
            app.tapOn(cert().backButton());
        }
    }
}

}  // namespace
