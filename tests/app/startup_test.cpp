/*
 * Starts the app's model objects in a temporary folder and checks what start-up leaves behind:
 * registration order, first notification, start language and an empty animation store. Further
 * tests hold two apps side by side to show they share no settings, and compare the facade's
 * notification names with fixed strings. The last one lets an app go out of scope and records,
 * from a mediator's destructor, what the facade still is at that moment.
 */
#include <set>

#include "ModelFixture.h"
#include "model/AnimationProxy.h"

namespace {

using zztest::Model;

class Startup : public zztest::TempFolderTest {};

TEST_F(Startup, RegistersTheModelObjectsInOrderThenTheViewRoot) {
    Model app(dir);
    EXPECT_EQ(app.facade->proxyNames(),
              (std::vector<std::string>{"WordingProxy", "ConfigurationProxy", "AnimationProxy", "AssetDownloadProxy",
                                        "SoundProxy", "SpeechProxy", "TrackingProxy"}));
    EXPECT_EQ(app.facade->mediatorNames(), std::vector<std::string>{"MainMediator"});
    auto sent = app.log.linesOf("notify");
    // Stops the test here if nothing was logged, since front() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "startUpNotification body=ZiboZabo");
    // The configuration loaded its start language through the wording, which therefore came first.
    EXPECT_EQ(app.wording().loadedLanguage(), "en");
    auto* animations = app.facade->retrieveProxy<zz::AnimationProxy>(zz::AnimationProxy::NAME);
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(animations->size(), 0u);
    EXPECT_EQ(animations->getAnimationClipById("anything"), nullptr);
}

TEST_F(Startup, EveryAppIsItsOwn) {
    // Both apps stand on the same folder and are built before the first is changed, so the second
    // cannot pick up the changes by loading them at its start.
    Model first(dir), second(dir);
    first.config().changeLanguage(*first.config().getLanguageSettingsById("de"));
    first.config().gameToothbrushSettings().setTime(6, 45);
    EXPECT_EQ(second.config().currentLanguage().id, "en");
    EXPECT_EQ(second.config().gameToothbrushSettings().timeHour(), 7);
    EXPECT_EQ(second.wording().getWordingById("welcome_button_play"), "Play!");
    EXPECT_EQ(first.wording().getWordingById("welcome_button_play"), "Spielen!");
}

TEST(ApplicationFacade, HasSeventyNineDistinctNames) {
    const auto& names = zz::ApplicationFacade::allNames();
    EXPECT_EQ(names.size(), 79u);
    // A set drops duplicates, so equal sizes mean no two names are the same; two equal ones among
    // 79 would leave 78.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    using F = zz::ApplicationFacade;
    struct Case {
        const std::string& constant;
        const char* value;
    };
    // Several values differ from their constant's name, e.g. SHOW_SCREENSAVER holds
    // "SHOW_SCREENSAVER_CMD", so renaming a constant must not change its string.
    for (auto c : {Case{F::STARTUP_CMD, "startUpNotification"}, Case{F::SHOW_DEVICE_INFO_CMD, "SHOW_DEVICE_INFO"},
                   Case{F::CLEAN_GAMES_CMD, "CLEAN_GAME_CMD"}, Case{F::SHOW_SCREENSAVER, "SHOW_SCREENSAVER_CMD"},
                   Case{F::HIDE_SCREENSAVER, "HIDE_SCREENSAVER_CMD"}, Case{F::PAUSE_SCREENSAVER, "PAUSE_SCREENSAVER_CMD"},
                   Case{F::RESUME_SCREENSAVER, "RESUME_SCREENSAVER_CMD"},
                   Case{F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, "SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF"},
                   Case{F::ASSET_DOWNLOAD_EXTERNAL_COMPLETE_INF, "ASSET_DOWNLOAD_EXTERNAL_COMPLETE_INF"}})
        EXPECT_EQ(c.constant, c.value);
}

}  // namespace

namespace {

// The views and models of the app reach the runtime through the app's facade as they go at shutdown; they
// once went only after that facade had become a bare one, the undefined member calls a sanitizer reported.
TEST_F(Startup, ViewsAndModelsGoWhileTheFacadeIsStillTheApps) {
    struct Watcher : rt::Mediator {
        Watcher(rt::Facade& f, std::vector<std::string>& seen) : rt::Mediator(f, "Watcher"), seen_(seen) {}
        ~Watcher() override {
            // Once ~ApplicationFacade has finished and the base destructor runs, the object's
            // dynamic type is only the base, and this cast gives null.
            auto* app = dynamic_cast<zz::ApplicationFacade*>(&facade());
            seen_.push_back(app ? "app facade" : "bare facade");
            // What went before this one is no longer to be found.
            seen_.push_back(facade().retrieveMediator("Later") ? "later still there" : "later gone");
        }
        std::vector<std::string>& seen_;
    };
    // Declared outside the block because the Watcher writes to it while the app is being
    // destroyed.
    std::vector<std::string> seen;
    {
        Model app(dir);
        // Registered before "Later", so "later gone" holds only if mediators are removed newest
        // first.
        app.facade->registerMediator(std::make_unique<Watcher>(*app.facade, seen));
        app.facade->registerMediator(std::make_unique<rt::Mediator>(*app.facade, "Later"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"app facade", "later gone"}));
}

}  // namespace
