// The settings screen played through the pointer: the language page, where closing leads, the back
// button, the scroll panes with their indicator, the imprint and the layout on a resized stage.
#include <sys/resource.h>

#include <csignal>

#include "SettingsFixture.h"
#include "model/modelComponents/AlertBoxContentObject.h"
#include "view/AlertBoxMediator.h"
#include "view/viewComponents/SettingsButtonItem.h"
#include "runtime/device/Device.h"
#include "runtime/io/MappedPages.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/TextField.h"
#include "view/WelcomeMediator.h"
#include "view/viewComponents/SettingsCheckboxItem.h"

namespace {

using zztest::SettingsApp;
using F = zz::ApplicationFacade;
using Page = zz::SettingsMediator::Page;

// Throws rather than returning null, so a wrong id fails the test with its name in the message.
// The reference is to the mediator's own row and must not outlive the app.
zz::SettingsCheckboxItem& rowOf(SettingsApp& app, const std::string& language) {
    for (auto& row : app.settings().languageRows())
        if (row->settings->id == language) return *row;
    throw std::runtime_error("no row for " + language);
}

std::string fieldText(rt::Container& clip, const char* name) { return clip.childAs<rt::TextField>(name)->text(); }

// Taps a language row, scrolling the pane until the row is in view.
void chooseLanguage(SettingsApp& app, const std::string& language) {
    auto& pane = app.settings().pane(Page::Language);
    auto& row = rowOf(app, language);
    // The row's y is used as the scroll position, which brings its top to the top of the pane's
    // window. The tap goes through the pointer, so the row has to be in the window first.
    pane.setVerticalScrollPosition(row.y());
    app.tapOn(row);
}

// Every case plays one whole visit and expects exactly one of three notifications to lead away at
// the close. Without a language change, worldShown alone decides between welcome screen and main
// menu. With one, the speech on the device decides between welcome screen and download, even
// though the world was shown. The browser player goes by worldShown in both situations.
TEST(Settings, ClosingSavesTheFileAndLeadsWhereTheLanguageAndTheWorldSay) {
    struct Case {
        const char* name;
        std::vector<std::string> choices;  // languages tapped on the language page
        bool worldShown;
        bool speechOnDevice;
        std::string player;
        std::string expected;
    };
    const Case cases[] = {
        {"no change before the world", {}, false, false, "Desktop", F::SHOW_WELCOME_SCREEN_CMD},
        {"no change after the world", {}, true, false, "Desktop", F::SHOW_MAIN_MENU_CMD},
        {"the current language again", {"en"}, true, false, "Desktop", F::SHOW_MAIN_MENU_CMD},
        {"new language with its speech", {"de"}, true, true, "Desktop", F::SHOW_WELCOME_SCREEN_CMD},
        {"new language without speech", {"de"}, true, false, "Desktop", F::SHOW_ASSET_DOWNLOAD_SCREEN_INF},
        {"there and back counts as a change", {"de", "en"}, true, false, "Desktop", F::SHOW_ASSET_DOWNLOAD_SCREEN_INF},
        {"browser player ignores the change", {"de"}, true, false, "PlugIn", F::SHOW_MAIN_MENU_CMD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsApp app;
        app.config().gameStarted = c.worldShown;
        // Only the speech folder is put there, so this case also shows that missing videos do not
        // force a download.
        if (c.speechOnDevice) app.putAssets("de", {"speech"});
        app.run.runtime().device->playerType = c.player;
        app.openSettings();
        if (!c.choices.empty()) {
            app.openPage(Page::Language);
            for (const auto& language : c.choices) chooseLanguage(app, language);
            // This belongs inside the condition: with no page opened, the first back would already
            // close the screen, before the file is removed and the mark is set.
            app.back();  // to the main page
        }
        const auto file = app.config().getResolvedFilePath(zz::ConfigurationProxy::SETTINGS_FILE_NAME);
        // Removed right before the close, so a file found later was written by the close and not
        // by the start or a tap on a language. For the browser player its absence shows that
        // nothing was written.
        std::filesystem::remove(file);
        // Whatever the opening and the taps sent lies before the mark and cannot be counted as a
        // lead.
        app.mark();
        app.back();  // closes
        EXPECT_FALSE(app.settings().container().visible());
        auto sent = app.sentSinceMark(true);
        std::vector<std::string> leads;
        // rfind with position 0 can match only at the start, so this is a prefix test; an entry
        // may carry further text behind the name. Collecting all matches lets the size check catch
        // two leads sent at one close as well as none.
        for (const auto& s : sent)
            for (const auto& name : {F::SHOW_WELCOME_SCREEN_CMD, F::SHOW_MAIN_MENU_CMD, F::SHOW_ASSET_DOWNLOAD_SCREEN_INF})
                if (s.rfind(name, 0) == 0) leads.push_back(s);
        ASSERT_EQ(leads.size(), 1u);
        EXPECT_EQ(leads[0].substr(0, c.expected.size()), c.expected);
        if (c.expected == F::SHOW_ASSET_DOWNLOAD_SCREEN_INF) EXPECT_NE(leads[0].find("true"), std::string::npos);
        if (c.player == "Desktop") {
            auto text = rt::io::readFile(file);
            ASSERT_TRUE(text) << "data.xml is written at the close";
            // The last tap wins: for "de" then "en" the file must hold "en", although the visit
            // still counts as a change.
            const std::string language = c.choices.empty() ? "en" : c.choices.back();
            EXPECT_NE(text->find("<language>" + language + "</language>"), std::string::npos);
        } else {
            EXPECT_FALSE(std::filesystem::exists(file));
        }
    }
}

// No language is chosen here, so the close must lead to the title screen again and not to the
// download. The two containers are checked as a pair, since one must give way to the other in both
// directions.
TEST(Settings, FromTheTitleScreensPersonalizeButtonAndBackToIt) {
    SettingsApp app;
    auto& welcome = *app.facade().retrieveMediator<zz::WelcomeMediator>(zz::WelcomeMediator::NAME);
    app.run.advance(6000);  // the title screen's intro is over
    app.tapOn(welcome.btnPersonalize());
    app.run.advance(100);
    ASSERT_TRUE(app.settings().container().visible());
    EXPECT_FALSE(welcome.container().visible());
    app.back();
    app.run.advance(100);
    EXPECT_FALSE(app.settings().container().visible());
    EXPECT_TRUE(welcome.container().visible());
}

TEST(Settings, ALanguageChoiceMarksItsRowAndTurnsTheWholeScreen) {
    SettingsApp app;
    app.openSettings();
    // Each language's name sits in the field for its own script, whatever the screen speaks.
    EXPECT_EQ(fieldText(rowOf(app, "zh").asset(), "tf_sans"), "中文");
    // A row's clip holds both fields and exactly one carries the name; the unused one must be
    // empty, or the name would show twice.
    EXPECT_EQ(fieldText(rowOf(app, "zh").asset(), "tf"), "");
    EXPECT_EQ(fieldText(rowOf(app, "de").asset(), "tf"), "Deutsch");
    EXPECT_TRUE(rowOf(app, "ar").asset().childAs<rt::TextField>("tf_sans")->rightToLeft());
    EXPECT_EQ(fieldText(app.settings().headline(), "tf"), "Settings");

    app.openPage(Page::Language);
    EXPECT_TRUE(rowOf(app, "en").isOn());
    chooseLanguage(app, "ar");
    EXPECT_EQ(app.config().currentLanguage().id, "ar");
    EXPECT_TRUE(app.config().languageChanged);
    // All rows are checked, not just the chosen one, so a mark left on "en" fails too.
    for (auto& row : app.settings().languageRows()) EXPECT_EQ(row->isOn(), row->settings->id == "ar") << row->settings->id;
    // Arabic needs the other field, so the headline's text moves there and the old field has to be
    // emptied.
    EXPECT_EQ(fieldText(app.settings().headline(), "tf"), "");
    EXPECT_EQ(fieldText(app.settings().headline(), "tf_sans"), app.wording().getWordingById("settings_headline"));
    // The rows do not follow the headline: the German name stays in the plain field because its
    // field depends on the row's language, not on the screen's.
    EXPECT_EQ(fieldText(rowOf(app, "de").asset(), "tf"), "Deutsch");

    // Showing the screen again clears the change flag.
    app.openSettings();
    // The flag covers a single visit. If it survived, a later close without any choice would be
    // treated as a language change.
    EXPECT_FALSE(app.config().languageChanged);
}

TEST(Settings, BackOnAPageReturnsToTheMainPageOnlyBackThereCloses) {
    SettingsApp app;
    app.openSettings();
    auto& s = app.settings();
    for (Page page : {Page::Language, Page::Personalize, Page::Video, Page::Imprint}) {
        SCOPED_TRACE(static_cast<int>(page));
        app.openPage(page);
        EXPECT_TRUE(s.pane(page).visible());
        // The button of the open page moves to the top and the others disappear, so it stands as
        // the page's heading.
        EXPECT_EQ(s.mainButton(page).y(), 0);
        for (Page other : {Page::Language, Page::Personalize, Page::Video, Page::Imprint})
            if (other != page) EXPECT_FALSE(s.mainButton(other).visible());
        // Set before the back, so the empty list below proves that leaving a page sends nothing;
        // the notifications belong to the close.
        app.mark();
        app.back();
        EXPECT_TRUE(s.container().visible());
        EXPECT_EQ(s.openPage(), Page::None);
        EXPECT_FALSE(s.scrollIndicator().visible());
        EXPECT_TRUE(app.sentSinceMark().empty());
        // The main page stands as before: four buttons, 15 apart.
        double y = 0;
        // The opened page's button had been moved to 0, so this also proves that it returned to
        // its place. For buttons 60 high the positions would be 0, 75, 150 and 225.
        for (Page p : {Page::Language, Page::Personalize, Page::Video, Page::Imprint}) {
            EXPECT_TRUE(s.mainButton(p).visible());
            EXPECT_EQ(s.mainButton(p).y(), y);
            y += s.mainButton(p).height() + 15;
        }
    }
    // After four pages opened and left, a single back closes the screen: visits to pages do not
    // pile up steps.
    app.back();
    EXPECT_FALSE(s.container().visible());
}

TEST(Settings, BackFromTheLanguagePageTakesTheFontFilesOfItsNamesOutOfResidentMemory) {
    SettingsApp app;
    app.openSettings();
    const std::filesystem::path cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    app.openPage(Page::Language);
    // The names must really be drawn before measuring, since the check is about file pages held in
    // memory and not about the file being open.
    app.run.renderer().render();
    // This lower bound gives the second measurement its meaning: had the font never been brought
    // in, a small number after the back would prove nothing.
    EXPECT_GT(rt::io::residentMappedBytes(cjk), 1'000'000);
    app.back();
    // Drawing the main page once more shows that it does not bring the font's pages back in. The
    // limit below is not zero, so a small rest may stay resident.
    app.run.renderer().render();
    EXPECT_TRUE(app.settings().container().visible());
    EXPECT_LT(rt::io::residentMappedBytes(cjk), 200'000);
}

TEST(Settings, TheLanguagePageKeepsItsScrollPositionTheOthersOpenAtTheTop) {
    SettingsApp app;
    // The English imprint fits its pane and could not be scrolled to 60.
    app.config().changeLanguage(*app.config().getLanguageSettingsById("de"));  // a long imprint
    app.openSettings();
    auto& s = app.settings();
    // The video page is not in this list, so its behaviour on reopening is not pinned down here.
    for (Page page : {Page::Language, Page::Personalize, Page::Imprint}) {
        SCOPED_TRACE(static_cast<int>(page));
        app.openPage(page);
        s.pane(page).setVerticalScrollPosition(60);
        app.back();
        app.openPage(page);
        EXPECT_EQ(s.pane(page).verticalScrollPosition(), page == Page::Language ? 60 : 0);
        app.back();
    }
}

TEST(Settings, DraggingScrollsAPaneWithoutChoosingWhatLiesUnderThePointer) {
    SettingsApp app;
    app.openSettings();
    app.openPage(Page::Language);
    auto& pane = app.settings().pane(Page::Language);
    // The point is taken once, before any scrolling. The later drag starts at the same place on
    // the stage, whichever row lies there by then.
    auto at = app.centreOf(rowOf(app, "fr"));
    // The pointer goes up by 150, so the content follows and the scroll position grows by 150. The
    // unchanged language afterwards shows that the release was not taken for a tap on the row.
    app.run.drag(at.x, at.y, at.x, at.y - 150, 300);
    EXPECT_NEAR(pane.verticalScrollPosition(), 150, 1);
    EXPECT_EQ(app.config().currentLanguage().id, "en");
    // Dragged past the end, the pane stops at its last page.
    app.run.drag(at.x, at.y, at.x, at.y - 2000, 300);
    // The last position is the content's height less the window's: 900 units in a window of 500
    // would stop at 400, however far the pointer goes.
    EXPECT_EQ(pane.verticalScrollPosition(), pane.contentHeight() - pane.verticalPageSize());
    EXPECT_FALSE(app.settings().scrollIndicator().visible());
    // A tap still chooses.
    app.tapOn(rowOf(app, "ja"));
    EXPECT_EQ(app.config().currentLanguage().id, "ja");
}

TEST(Settings, HoldingTheIndicatorScrollsTenUnitsAFrameUntilReleaseAnywhere) {
    SettingsApp app;
    app.openSettings();
    app.openPage(Page::Personalize);
    auto& s = app.settings();
    auto& pane = s.pane(Page::Personalize);
    auto& indicator = s.scrollIndicator();
    // A hidden indicator could not be pressed, so the rest of the test depends on this.
    ASSERT_TRUE(indicator.visible());
    // Under the pane, in a strip of its own.
    EXPECT_EQ(indicator.y(), pane.y() + pane.height());
    auto at = app.centreOf(indicator);
    app.run.press(at.x, at.y);
    // The press itself already scrolls at least one step. Only a lower bound is checked, and the
    // value is kept as the base for the next expectation.
    const double afterPress = pane.verticalScrollPosition();
    EXPECT_GE(afterPress, 10);
    app.run.move(at.x + 300, at.y - 200);  // off the indicator: the hold goes on
    app.run.advanceFrames(3);
    const double held = pane.verticalScrollPosition();
    // Forty units are four steps of ten: three for the frames advanced and one that passes with
    // the move. The minimum covers a pane with less left: from 10 the result is 50, or 45 if the
    // pane ends at 45.
    EXPECT_EQ(held, std::min(afterPress + 40, pane.maxVerticalScrollPosition()));
    app.run.release(at.x + 300, at.y - 200);
    // Read after the release, so a step taken while releasing does not disturb the comparison;
    // from here on nothing may move.
    const double released = pane.verticalScrollPosition();
    app.run.advanceFrames(5);
    EXPECT_EQ(pane.verticalScrollPosition(), released);
    // Held to the end, the indicator hides.
    app.run.press(at.x, at.y);
    // Sixty frames of ten units make 600, which must be enough to reach the end from the current
    // position.
    app.run.advanceFrames(60);
    app.run.release(at.x, at.y);
    EXPECT_EQ(pane.verticalScrollPosition(), pane.maxVerticalScrollPosition());
    EXPECT_FALSE(indicator.visible());
}

TEST(Settings, TheIndicatorCoversNoRowAndTheRowAboveItTakesItsOwnTaps) {
    SettingsApp app;
    app.openSettings();
    auto& s = app.settings();
    // The imprint is left out because in English it fits its pane and shows no indicator, which
    // the assertion below requires.
    for (Page page : {Page::Language, Page::Personalize, Page::Video}) {
        SCOPED_TRACE(int(page));
        app.openPage(page);
        auto& pane = s.pane(page);
        ASSERT_TRUE(s.scrollIndicator().visible());
        // The pane's window onto its page ends here, on the stage.
        const double paneBottom = pane.localToGlobal(0, pane.height()).y;
        const auto indicatorBox = s.scrollIndicator().getBounds(&app.run.stage());
        EXPECT_GE(indicatorBox.y, paneBottom - 0.01);
        if (page == Page::Video) {
            // The lowest visible strip of the download row, where its size is written, right above the indicator.
            const auto row = s.downloadRow().getBounds(&app.run.stage());
            // The row may reach below the pane's window, so the upper of the two edges counts. A
            // row ending at 700 in a window ending at 650 is tapped at 646; one ending at 620 is
            // tapped at 616.
            const double y = std::min(row.y + row.height, paneBottom) - 4;
            app.mark();
            // Tapped at the indicator's horizontal middle, where an indicator reaching too far up
            // would catch it. The notification proves that the row got the tap, the position 0
            // that the indicator did not.
            app.run.tap(indicatorBox.x + indicatorBox.width / 2, y);
            EXPECT_TRUE(zztest::contains(app.sentSinceMark(), F::START_FULL_DOWNLOAD_CMD));
            EXPECT_EQ(pane.verticalScrollPosition(), 0);
        }
        app.back();
    }
}

// While it lives, every file write beyond a few bytes fails, as on a full disk, whoever runs the test.
struct FullDisk {
    rlimit old{};
    FullDisk() {
        // This comes before the limit: by default the signal ends the process when a write passes
        // the limit. Ignored, it lets the write fail with an error the code can handle. It stays
        // ignored after the destructor.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        // Only the soft limit is lowered. The hard one stays as it was, so the destructor may
        // raise the soft limit again without special rights.
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &old); }
};

TEST(Settings, ASaveThatFailsAtCloseKeepsTheChangesSaysSoAndTriesAgainAtTheNextChange) {
    // English closes without a language change; the others close after choosing theirs.
    for (const char* language : {"en", "ar", "ru", "ja"}) {
        SCOPED_TRACE(language);
        SettingsApp app;
        const auto file = app.run.deviceFolder() / "data.xml";
        // The old file has to exist, because its unchanged content is read after the failed save.
        ASSERT_TRUE(std::filesystem::exists(file));
        // A second change besides the language, so the test sees whether everything unsaved
        // survives and not just the last choice.
        app.config().videoContentEnabled = false;  // a change made before, still only in memory
        app.openSettings();
        app.openPage(Page::Language);
        chooseLanguage(app, language);
        app.back();  // to the main page
        {
            // The limit holds for the whole process, so the block spans the close and nothing
            // else; the picture and the second save below need to write again.
            FullDisk full;
            app.back();  // the close cannot write the file
        }
        // Nothing is read back from the old file.
        EXPECT_EQ(app.config().currentLanguage().id, language);
        EXPECT_FALSE(app.config().videoContentEnabled);
        // The old value must still be readable: a failed save may not leave the file cut short.
        EXPECT_NE(rt::io::readFile(file)->find("<videoEnabled>true</videoEnabled>"), std::string::npos);
        auto& alert = *app.facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME);
        ASSERT_TRUE(alert.container().visible());
        EXPECT_EQ(alert.content()->bodyText, app.wording().getWordingById("settings_alert_save_failed_text"));
        app.picture(std::string("settings-save-failed-") + language);
        app.tapOn(*alert.box().getChildByName("btnAccept"));

        // Back in the settings, the next press tries the file again, and it is written.
        app.root().layerContainer("_assetDownloadContainer")->setVisible(false);
        app.openSettings();
        // No setting is altered after the failure, so a written file here comes from the save
        // still owed.
        app.openPage(Page::Language);
        const std::string written = *rt::io::readFile(file);
        EXPECT_NE(written.find(std::string("<language>") + language + "</language>"), std::string::npos) << written;
        EXPECT_NE(written.find("<videoEnabled>false</videoEnabled>"), std::string::npos) << written;
    }
}

TEST(Settings, RightToLeftParagraphsAlignRightInTheSettingsAndTheStreamingNotice) {
    SettingsApp app;
    app.config().changeLanguage(*app.config().getLanguageSettingsById("ar"));
    app.openSettings();
    auto& s = app.settings();
    auto& alert = *app.facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME);
    // The notice is put together here from its wording ids and sent directly, so the test needs no
    // situation that would bring it up.
    zz::AlertBoxContentObject notice;
    notice.headText = app.wording().getWordingById("streaming_info_alert_title");
    notice.bodyText = app.wording().getWordingById("streaming_info_alert_text");
    notice.acceptText = app.wording().getWordingById("streaming_info_alert_button_ok");
    app.send(F::SHOW_ALERTBOX_CMD, notice);
    const std::pair<const char*, rt::TextField*> paragraphs[] = {
        {"times intro", s.personalizeIntro().childAs<rt::TextField>("tf_sans").get()},
        {"video intro", s.videoIntro().childAs<rt::TextField>("tf_sans").get()},
        {"imprint", s.imprintUnicodeField()},
        {"streaming notice",
         alert.box().getChildByName("body")->asContainer()->childAs<rt::TextField>("tf_sans").get()}};
    for (const auto& [name, field] : paragraphs) {
        SCOPED_TRACE(name);
        ASSERT_NE(field, nullptr);
        ASSERT_FALSE(field->text().empty());
        EXPECT_TRUE(field->rightToLeft());
        // A right-to-left line starts at the right: the text ends at the left end of its last line,
        // which lies inside the box rather than at its left edge.
        EXPECT_GT(field->layout().caret(field->text().size()).x, 20) << field->text();
    }
}

TEST(Settings, TheIndicatorStaysHiddenOnAPageThatFits) {
    SettingsApp app;
    app.openSettings();
    app.openPage(Page::Imprint);  // the English imprint fits its pane
    auto& pane = app.settings().pane(Page::Imprint);
    // Guards the premise: should the English imprint outgrow its pane, this line fails first and
    // explains why the indicator shows.
    EXPECT_LE(pane.contentHeight(), pane.verticalPageSize());
    EXPECT_FALSE(app.settings().scrollIndicator().visible());
}

TEST(Settings, TheArabicImprintFillsItsUnicodeFieldOnceAndScrolls) {
    SettingsApp app;
    app.config().changeLanguage(*app.config().getLanguageSettingsById("ar"));
    app.openSettings();
    auto& s = app.settings();
    auto* plain = s.imprintField();
    auto* unicode = s.imprintUnicodeField();
    ASSERT_TRUE(plain && unicode);
    EXPECT_TRUE(unicode->visible());
    EXPECT_FALSE(plain->visible());
    EXPECT_TRUE(unicode->rightToLeft());
    // Kept for the comparison at the end, where an imprint appended a second time or emptied in
    // between would differ.
    const std::string arabic = unicode->text();
    EXPECT_NE(arabic.find("زيبو"), std::string::npos);
    EXPECT_EQ(unicode->height(), unicode->textHeight() + 50);

    app.openPage(Page::Imprint);
    auto& pane = s.pane(Page::Imprint);
    EXPECT_GT(pane.contentHeight(), pane.verticalPageSize());
    EXPECT_TRUE(s.scrollIndicator().visible());
    auto at = app.centreOf(pane);
    // From 100 below the centre to 100 above it makes 200 units, hence the expected position.
    app.run.drag(at.x, at.y + 100, at.x, at.y - 100, 300);
    EXPECT_NEAR(pane.verticalScrollPosition(), 200, 1);

    // Through English and back, the Unicode field keeps the text it was filled with.
    app.back();
    app.openPage(Page::Language);
    chooseLanguage(app, "en");
    EXPECT_TRUE(plain->visible());
    EXPECT_FALSE(unicode->visible());
    EXPECT_NE(plain->text().find("Zibo"), std::string::npos);
    chooseLanguage(app, "ar");
    EXPECT_TRUE(unicode->visible());
    EXPECT_EQ(unicode->text(), arabic);
}

TEST(Settings, AStageResizeRelaysTheBackgroundButNotTheHeadlineBar) {
    SettingsApp app;
    app.openSettings();
    auto& s = app.settings();
    const double barWidth = s.headlineBar().width();
    // The width is cut to whole units, not rounded: at a scale factor of 1.5, 1363 gives 908.67
    // and thus 908.
    EXPECT_EQ(barWidth, std::trunc(1363 / app.config().screenScaleFactor()));
    app.run.resize(2000, 768);
    app.run.advance(100);
    // Read again after the resize, since the factor may have changed with the stage; the bar keeps
    // the width measured at the start.
    const double scale = app.config().screenScaleFactor();
    EXPECT_EQ(s.background().width(), std::trunc(2000 / scale));
    EXPECT_EQ(s.headlineBar().width(), barWidth);
    app.run.resize(1363, 1000);
    app.run.advance(100);
    // A taller stage: the screen still begins at the stage's top edge.
    EXPECT_LE(s.settingsContainer().localToGlobal(0, 0).y, 0);
    EXPECT_GE(s.background().getBounds(&app.run.stage()).height, 1000);
}

}  // namespace
