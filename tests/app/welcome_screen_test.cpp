// The title screen on the whole headless app, played through the pointer: the intro, the speech
// catalogue on every show, Play with and without the streaming notice, Personalize, the title's language.
#include <cmath>
#include <fstream>
#include <sstream>

#include "ViewRootFixture.h"
#include "model/modelComponents/LanguageSettings.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "model/SpeechProxy.h"
#include "view/AlertBoxMediator.h"
#include "view/AssetDownloadMediator.h"
#include "view/WelcomeMediator.h"

namespace {

using zztest::ViewRootApp;
using F = zz::ApplicationFacade;

// One notification from the run's log. A line such as "1200 notify X body=y" becomes ms 1200 and
// text "X body=y", so text can be matched by name alone or by name and the start of its body.
struct Sent {
    double ms;
    std::string text;  // name and body as logged
};

// GoogleTest builds a new fixture for each test, and the app is a member of it. The first show()
// of a test is therefore also the app's first, which matters because only that one plays the
// intro.
class WelcomeScreen : public ::testing::Test {
protected:
    // Past the set-up; the run's asset server is missing, so the Internet notice is up and gives way.
    void SetUp() override { app.run.advance(1100); }

    zz::WelcomeMediator& welcome() {
        return *app.facade().retrieveMediator<zz::WelcomeMediator>(zz::WelcomeMediator::NAME);
    }
    zz::AlertBoxMediator& alert() {
        return *app.facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME);
    }
    void show() { app.send(F::SHOW_WELCOME_SCREEN_CMD); }
    // Takes the bounds in stage coordinates at the moment of the call, so an object that is still
    // moving is pressed where it is now. Only a point is handed over, so whatever takes presses at
    // that point gets the tap.
    void tapCentreOf(rt::DisplayObject& o) {
        auto r = o.getBounds(&app.run.stage());
        app.run.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Notifications from the mark on, with their app time.
    std::vector<Sent> sent() {
        // Starts at app.marked, so a test must call app.mark() just before the action it wants to
        // observe. In "1200 notify X body=y" the space is at 4, "notify " fills 5 to 11, and the
        // text starts at 12, which is sp + 8.
        std::vector<Sent> out;
        const auto& lines = app.run.log().lines();
        for (std::size_t i = app.marked; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            auto sp = l.find(' ');
            if (l.compare(sp + 1, 7, "notify ") != 0) continue;
            out.push_back({std::stod(l.substr(0, sp)), l.substr(sp + 8)});
        }
        return out;
    }
    // A prefix counts only at position 0. It may run into the body, as in PLAY_SOUND_CMD + "
    // body=world_zoom", which narrows the match to one sound.
    std::vector<Sent> sentStartingWith(const std::string& prefix) {
        std::vector<Sent> out;
        for (auto& s : sent())
            if (s.text.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    bool wasSent(const std::string& name) { return !sentStartingWith(name).empty(); }
    // Play or Personalize leads on without the notice.
    void streamingOff() { app.config().videoStreamingActive = false; }

    ViewRootApp app;
};

TEST_F(WelcomeScreen, FirstShowPlaysTheIntroOnceAndEveryShowAsksForTheMenuMusic) {
    ASSERT_FALSE(welcome().container().visible());
    app.mark();
    // SetUp has already moved the clock on, so the times of the sounds are measured from here.
    const double t0 = app.run.nowMs();
    show();
    EXPECT_TRUE(welcome().container().visible());
    // Checked before any frame has run: show() itself must put the title at a quarter of its size
    // and the characters 200 away from their drawn place, or the first frame would show them
    // already arrived.
    EXPECT_EQ(welcome().txt().scaleX(), 0.25);
    EXPECT_EQ(welcome().zibozabo().y(), welcome().zibozaboDrawnY() - 200);
    app.run.advance(6000);

    struct Expected {
        const char* sound;
        double atMs;
    };
    // The first two entries hold only the sound's name, since the check looks for a part of the
    // text. The last two also fix the arguments: the buttons share one sound, sent twice 250 ms
    // apart.
    const Expected expected[] = {{"welcome_title_appears", 2000},
                                 {"welcome_zibozabo_appear", 3500},
                                 {"welcome_button_appears loop=false random=0 multiply=true", 5000},
                                 {"welcome_button_appears loop=false random=0 multiply=true", 5250}};
    auto sounds = sentStartingWith(F::PLAY_SOUND_CMD);
    ASSERT_EQ(sounds.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].sound);
        EXPECT_NE(sounds[i].text.find(std::string("body=") + expected[i].sound), std::string::npos) << sounds[i].text;
        // A sound may not come early, and may be late by at most one frame at 30 per second plus 1
        // ms. The title's sound, due at 2000, must fall from 2000 up to about 2034.3.
        EXPECT_GE(sounds[i].ms - t0, expected[i].atMs);
        EXPECT_LT(sounds[i].ms - t0, expected[i].atMs + 1000.0 / 30 + 1);
    }
    // Everything has arrived where it was drawn.
    EXPECT_EQ(welcome().txt().alpha(), 1);
    EXPECT_EQ(welcome().txt().scaleX(), 1);
    // Whole turns count as upright: a title that has spun to 720 gives fmod(1080, 360) = 0, and so
    // does one at -360.
    EXPECT_NEAR(std::fmod(welcome().txt().rotation() + 360, 360), 0, 1e-9);
    EXPECT_EQ(welcome().zibozabo().y(), welcome().zibozaboDrawnY());
    EXPECT_EQ(welcome().btnPlay().alpha(), 1);
    EXPECT_EQ(welcome().btnPersonalize().alpha(), 1);
    EXPECT_EQ(sentStartingWith(F::PLAY_MUSIC_CMD + " body=\"menu_music\"").size(), 1u);

    // Every show builds the speech catalogue of the current language anew.
    auto& speech = *app.facade().retrieveProxy<zz::SpeechProxy>(zz::SpeechProxy::NAME);
    ASSERT_FALSE(speech.entries().empty());
    const auto* firstBuild = speech.entries().front().get();

    // A second show finds everything in place: no intro, only the music again.
    app.mark();
    show();
    EXPECT_FALSE(speech.entries().empty());
    EXPECT_NE(speech.entries().front().get(), firstBuild);
    // As long as the first wait and so past 5250, when the intro's last sound would come. A
    // replayed intro could not go unnoticed.
    app.run.advance(6000);
    EXPECT_TRUE(sentStartingWith(F::PLAY_SOUND_CMD).empty());
    EXPECT_EQ(sentStartingWith(F::PLAY_MUSIC_CMD + " body=\"menu_music\"").size(), 1u);
}

// Play has to work before the buttons have faded in. The intro is cut off at 500 ms, ahead of its
// first sound at 2000, and the zoom starts without waiting for the rest.
TEST_F(WelcomeScreen, PlayDuringTheIntroZoomsIntoTheWorldAtOnce) {
    streamingOff();
    show();
    app.run.advance(500);
    ASSERT_EQ(welcome().btnPlay().alpha(), 0);  // still transparent, and it takes the press
    app.mark();
    const double pressed = app.run.nowMs();
    tapCentreOf(welcome().btnPlay());
    // The test lets no further time pass after the tap, so the click and the zoom sound must both
    // be sent in answer to the press. The count of two also rules out any intro sound here.
    auto sounds = sentStartingWith(F::PLAY_SOUND_CMD);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0].text.find("simple_click_ loop=false random=3"), std::string::npos);
    EXPECT_NE(sounds[1].text.find("world_zoom"), std::string::npos);

    app.run.advance(1000);  // the world has grown; the layer fades
    EXPECT_NEAR(welcome().world().scaleX(), 1.25, 1e-9);
    EXPECT_FALSE(wasSent(F::SHOW_MAIN_MENU_CMD));
    // Brings the time since the press to at least 1600 ms, the far end of the range allowed below:
    // 1500 give or take three frames, which is 100 ms.
    app.run.advance(600);
    auto menu = sentStartingWith(F::SHOW_MAIN_MENU_CMD);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_NEAR(menu[0].ms - pressed, 1500, 1000.0 / 30 * 3);
    // The layer ends hidden but with its alpha back at 1. If the fade left it at 0, the next show
    // would make it visible and still draw nothing.
    EXPECT_FALSE(welcome().container().visible());
    EXPECT_EQ(welcome().container().alpha(), 1);
    // Restored for the next show.
    EXPECT_EQ(welcome().world().scaleX(), 1);
    EXPECT_EQ(welcome().zibozabo().scaleX(), 1);
    EXPECT_EQ(welcome().zibozabo().y(), welcome().zibozaboDrawnY());
}

TEST_F(WelcomeScreen, OnlyTheFirstPlayOfAShowingEntersTheWorld) {
    // A second Play while the world picture grows or while the layer fades is no second zoom.
    for (double secondAfterMs : {500.0, 1200.0}) {
        // Both passes run on the same app, so the second also proves that a new showing accepts
        // Play again after the first one had locked it.
        SCOPED_TRACE(secondAfterMs);
        streamingOff();
        show();
        app.run.advance(6000);
        app.mark();
        const double first = app.run.nowMs();
        tapCentreOf(welcome().btnPlay());
        app.run.advance(secondAfterMs);
        tapCentreOf(welcome().btnPlay());
        // Personalize is pressed as well, because the lock covers both buttons: once the zoom has
        // begun, the settings must not open over it.
        tapCentreOf(welcome().btnPersonalize());
        // Long enough to expose a zoom started by the second press. In the later case that one
        // would send its menu at about 1200 + 1500 = 2700 ms, still inside this wait.
        app.run.advance(3000);
        auto menu = sentStartingWith(F::SHOW_MAIN_MENU_CMD);
        ASSERT_EQ(menu.size(), 1u);
        EXPECT_NEAR(menu[0].ms - first, 1500, 1000.0 / 30 * 3);
        EXPECT_EQ(sentStartingWith(F::PLAY_SOUND_CMD + " body=world_zoom").size(), 1u);
        EXPECT_FALSE(wasSent(F::SHOW_SETTINGS_MENU_CMD));
    }
}

// Each case needs a first show, the only one with an intro: true presses Play, false Personalize.
class WelcomeIntroCutShort : public WelcomeScreen, public ::testing::WithParamInterface<bool> {};

// Elements that were half way through the intro, or had not begun it, must end in their final
// state, and sounds still due must be dropped.
TEST_P(WelcomeIntroCutShort, AnEarlyPressEndsTheIntroAndItsSounds) {
    const bool play = GetParam();
    {
        streamingOff();
        show();
        app.run.advance(2500);  // the title spins in; the characters and the buttons are still to come
        // The title's sound went out at 2000, before this mark, so it is not counted below. Any
        // intro sound found after the mark was sent in spite of the press.
        app.mark();
        tapCentreOf(play ? welcome().btnPlay() : welcome().btnPersonalize());
        // Reaches 8500 ms after the show, well past 5250, when the last intro sound would have
        // been due.
        app.run.advance(6000);
        for (const char* intro : {"welcome_title_appears", "welcome_zibozabo_appear", "welcome_button_appears"})
            EXPECT_TRUE(sentStartingWith(F::PLAY_SOUND_CMD + " body=" + intro).empty()) << intro;
        EXPECT_EQ(sentStartingWith(F::SHOW_MAIN_MENU_CMD).size(), play ? 1u : 0u);
        EXPECT_FALSE(welcome().container().visible());
        // The next show finds every element in its place, at once.
        show();
        // One frame is far too short for an intro to finish, so the checks pass only if show()
        // puts the elements in place directly.
        app.run.advanceFrames(1);
        // The casts give the braced list a single element type, which the loop needs in order to
        // deduce it.
        for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(&welcome().txt()), static_cast<rt::DisplayObject*>(&welcome().zibozabo()),
                                     static_cast<rt::DisplayObject*>(&welcome().btnPlay()),
                                     static_cast<rt::DisplayObject*>(&welcome().btnPersonalize())}) {
            EXPECT_EQ(o->alpha(), 1) << o->name();
            EXPECT_EQ(o->scaleX(), 1) << o->name();
            // Whole turns in either direction pass: fmod(-360, 360) is -0, which compares equal to
            // 0.
            EXPECT_EQ(std::fmod(o->rotation(), 360.0), 0) << o->name();
        }
        EXPECT_EQ(welcome().zibozabo().y(), welcome().zibozaboDrawnY());
    }
}
// Bool() yields false and true, which makes two separate tests. Each has its own fixture and app,
// and so its own first show.
INSTANTIATE_TEST_SUITE_P(PlayOrPersonalize, WelcomeIntroCutShort, ::testing::Bool());

// The notice is shown once per configuration, so every case builds its own app and asserts that
// the notice is still outstanding. The fixture's app takes no part.
TEST_F(WelcomeScreen, TheStreamingNoticeShowsOnceAndItsButtonsLeadOn) {
    // A null leadsTo means that no notification is expected after the answer; screenStays then
    // tells that the title screen is still up.
    struct Case {
        const char* answer;  // what the parent presses in the notice
        const char* leadsTo;
        bool screenStays;
    };
    const Case cases[] = {{"btnAccept", "SHOW_MAIN_MENU_CMD", false},
                          {"btnDecline", "SHOW_SETTINGS_MENU_CMD", false},
                          {"dimmer", nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ViewRootApp run;
        run.run.advance(1100);
        auto& screen = *run.facade().retrieveMediator<zz::WelcomeMediator>(zz::WelcomeMediator::NAME);
        auto& box = *run.facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME);
        ASSERT_TRUE(run.config().videoStreamingActive);
        ASSERT_FALSE(run.config().videoStreamingInfoDone);
        run.send(F::SHOW_WELCOME_SCREEN_CMD);
        run.run.advance(6000);
        auto tap = [&](rt::DisplayObject& o) {
            auto r = o.getBounds(&run.run.stage());
            run.run.tap(r.x + r.width / 2, r.y + r.height / 2);
        };
        run.mark();
        tap(screen.btnPlay());
        auto sentNow = run.sentSinceMark();
        EXPECT_TRUE(zztest::contains(sentNow, F::SHOW_ALERTBOX_CMD));
        EXPECT_FALSE(zztest::contains(sentNow, F::SHOW_MAIN_MENU_CMD));
        ASSERT_TRUE(box.container().visible());
        EXPECT_EQ(box.content()->acceptNotification, F::STREAMING_INFO_ACCEPT_INF);
        EXPECT_EQ(box.content()->declineNotification, F::STREAMING_INFO_DECLINE_INF);
        // Marked and saved before any answer.
        EXPECT_TRUE(run.config().videoStreamingInfoDone);
        // Read while the notice is still open, so the flag must have been saved when the notice
        // appeared and not when it was answered.
        std::ifstream file(run.run.deviceFolder() / "data.xml");
        std::stringstream saved;
        saved << file.rdbuf();
        EXPECT_NE(saved.str().find("<streamingInfoDone>true</streamingInfoDone>"), std::string::npos);

        // The buttons are looked up in the box by the name given in the case. The dimmer is no
        // such child, so a fixed point near the stage's corner is tapped instead.
        if (std::string(c.answer) == "dimmer")
            run.run.tap(30, 30);
        else
            tap(*box.box().getChildByName(c.answer));
        // Covers the whole way into the world after btnAccept, which takes about 1500 ms until the
        // main menu is sent.
        run.run.advance(2000);
        sentNow = run.sentSinceMark();
        if (c.leadsTo) EXPECT_TRUE(zztest::contains(sentNow, c.leadsTo));
        EXPECT_EQ(screen.container().visible(), c.screenStays);
        if (c.screenStays) {
            // The notice counts as shown: the next Play goes straight into the world.
            run.mark();
            tap(screen.btnPlay());
            run.run.advance(2000);
            sentNow = run.sentSinceMark();
            EXPECT_FALSE(zztest::contains(sentNow, F::SHOW_ALERTBOX_CMD));
            EXPECT_TRUE(zztest::contains(sentNow, F::SHOW_MAIN_MENU_CMD));
        }
    }
}

// Streaming is left as configured here, without streamingOff(). The checks follow the tap with no
// time between, so the settings are sent and the screen is hidden at once, without a zoom or fade.
TEST_F(WelcomeScreen, PersonalizeOpensTheSettingsAndHidesTheScreen) {
    show();
    app.run.advance(6000);
    app.mark();
    tapCentreOf(welcome().btnPersonalize());
    auto sentNow = app.sentSinceMark();
    EXPECT_TRUE(zztest::contains(sentNow, F::SHOW_SETTINGS_MENU_CMD));
    EXPECT_FALSE(zztest::contains(sentNow, F::SHOW_MAIN_MENU_CMD));
    EXPECT_FALSE(welcome().container().visible());
}

// The language is changed before each show(), and the checks follow with no time in between, so
// show() itself must set the title's frame and the texts. One app serves all cases, which makes
// each start from the state the previous one left.
TEST_F(WelcomeScreen, TitleAndButtonsFollowTheCurrentLanguage) {
    struct Case {
        const char* language;
        int frame;
        const char* field;  // the field of the button that holds the text
        const char* play;
    };
    // Each frame equals the language's place, counted from 1, in the list kLanguages of
    // wording_test.cpp: ar is sixth there and nl seventh.
    const Case cases[] = {{"en", 1, "tf", "Play!"},
                          {"ar", 6, "tf_sans", "هيا نلعب!"},
                          {"nl", 7, "tf", "Spelen!"},
                          {"ja", 10, "tf_sans", "あそぶ！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        app.config().changeLanguage(*app.config().getLanguageSettingsById(c.language));
        show();
        EXPECT_EQ(welcome().txt().currentFrame(), c.frame);
        auto plain = welcome().btnPlay().childAs<rt::TextField>("tf");
        auto unicode = welcome().btnPlay().childAs<rt::TextField>("tf_sans");
        ASSERT_TRUE(plain && unicode);
        const bool inUnicode = std::string(c.field) == "tf_sans";
        EXPECT_EQ((inUnicode ? unicode : plain)->text(), c.play);
        // The field not in use must be emptied, or two texts would lie over each other. Going from
        // ar to nl, the Arabic text has to leave tf_sans.
        EXPECT_EQ((inUnicode ? plain : unicode)->text(), "");
        // The direction must also be reset: nl follows ar, so tf_sans has to go back to left to
        // right although it holds no text then.
        EXPECT_EQ(unicode->rightToLeft(), std::string(c.language) == "ar");
    }
}

}  // namespace
