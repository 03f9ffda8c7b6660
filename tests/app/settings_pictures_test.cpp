// For looking at: build/screens/settings-*.png, each page of the settings screen in English, Arabic, Russian
// and Japanese.
#include "SettingsFixture.h"

namespace {

using zztest::SettingsApp;
using Page = zz::SettingsMediator::Page;

TEST(SettingsPictures, EveryPageInALeftToRightAndARightToLeftLanguage) {
    for (const char* language : {"en", "ar", "ru", "ja"}) {
        // Each language gets an app of its own, so neither the open page nor the language chosen
        // in one round reaches the next.
        SettingsApp app;
        // Set before the screen opens, so the main page's picture already shows it.
        app.config().changeLanguage(*app.config().getLanguageSettingsById(language));
        app.openSettings();
        app.run.advance(100);
        app.picture(std::string("settings-") + language + "-main");
        const std::pair<Page, const char*> pages[] = {
            {Page::Language, "language"}, {Page::Personalize, "times"}, {Page::Video, "video"}, {Page::Imprint, "imprint"}};
        for (const auto& [page, name] : pages) {
            app.openPage(page);
            app.run.advance(100);
            EXPECT_EQ(app.settings().openPage(), page);
            app.picture(std::string("settings-") + language + "-" + name);
            // Back leads to the main page, where the next openPage starts; the round ends with the
            // settings still open.
            app.back();
        }
    }
}

}  // namespace
