/*
 * Builds and runs the parents' settings screen: a main list of four buttons, each of which opens a
 * scroll pane in place of the list. Everything is built once, hidden, in the constructor;
 * notifications later show the screen, refresh its texts or fit it to a new screen size. Choices
 * go into the configuration at once, and the settings file is written when the screen closes,
 * which also decides the screen that follows. Which page is open is not stored but read from the
 * visibility of the panes. One scroll indicator is shared by all panes and is placed anew for the
 * pane in question.
 */
#include "view/SettingsMediator.h"

#include <cmath>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/AssetDownloadProxy.h"
#include "model/ConfigurationProxy.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/AlertBoxContentObject.h"
#include "runtime/Runtime.h"
#include "runtime/text/Fonts.h"
#include "runtime/device/Device.h"
#include "runtime/display/Stage.h"
#include "view/viewComponents/LibraryClip.h"
#include "view/viewComponents/SettingsButtonItem.h"
#include "view/viewComponents/SettingsCheckboxItem.h"
#include "view/viewComponents/SettingsPersonalizeItem.h"

namespace zz {

using F = ApplicationFacade;

// The build order matters: the frame creates the buttons whose sizes the imprint page and the
// panes use, and the pages must exist before the panes take them as their sources.
SettingsMediator::SettingsMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    const Sizes s = sizes();
    buildFrame(s);
    buildLanguagePage();
    buildImprintPage();
    buildPersonalizePage();
    buildVideoPage();
    buildPanes(s);
    buildVersionLabel();

    // Needs the panes and the indicator to exist already, since selecting the current row also
    // updates the indicator. That may show it, which is why it is hidden again below.
    updateLanguageButtonSelection();
    if (config().videoStreamingActive) streamRow_->activate();
    if (!config().videoContentEnabled) offRow_->activate();
    resetButtonPositions();
    updateTextLanguage();
    indicator_->setVisible(false);
    container_->setVisible(false);
}

// The frame callback and the stage listener of a held scroll capture this object, so they must not
// outlive it.
SettingsMediator::~SettingsMediator() { endScrollHold(); }

std::vector<std::string> SettingsMediator::listNotificationInterests() const {
    return {F::SHOW_SETTINGS_MENU_CMD,   F::UPDATE_LANGUAGE_BUTTON_SELECTION_CMD, F::UPDATE_PERSONALIZE_ITEMS_CMD,
            F::VIDEO_DELETE_ACCEPT_INF, F::VIDEO_DELETE_DECLINE_INF,             F::POSITION_AND_SCALING_UPDATED_INF};
}

void SettingsMediator::handleNotification(const rt::Notification& n) {
    const std::string& name = n.name();
    if (name == F::SHOW_SETTINGS_MENU_CMD) {
        debug(NAME + " show");
        // The language may have changed since the last visit, so texts are filled in on each
        // showing.
        updateTextLanguage();
        updateVideoButtons();
        container_->setVisible(true);
        config().languageChanged = false;
    } else if (name == F::UPDATE_LANGUAGE_BUTTON_SELECTION_CMD) {
        updateLanguageButtonSelection();
    } else if (name == F::UPDATE_PERSONALIZE_ITEMS_CMD) {
        for (auto& row : timeRows_) row->updateTextfields();
    } else if (name == F::VIDEO_DELETE_ACCEPT_INF) {
        handleVideoDeleteAccept();
    } else if (name == F::VIDEO_DELETE_DECLINE_INF) {
        debug(NAME + " videos kept");
    } else if (name == F::POSITION_AND_SCALING_UPDATED_INF) {
        relayout();
    }
}

// ---- helpers ----

ConfigurationProxy& SettingsMediator::config() const {
    // Dereferenced without a check: the configuration proxy must be registered before this
    // mediator is constructed. The wording proxy below may be null, and its users here test for
    // that.
    return *facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
}

WordingProxy* SettingsMediator::wording() const { return facade().retrieveProxy<WordingProxy>(WordingProxy::NAME); }

rt::Runtime& SettingsMediator::runtime() const { return static_cast<ApplicationFacade&>(facade()).runtime(); }

void SettingsMediator::debug(const std::string& text) const { sendNotification(F::DEBUG_MESSAGE_CMD, text); }

bool SettingsMediator::isArabic() const { return config().currentLanguage().id == "ar"; }

// Converts screen pixels to layout units, with fallbacks for a scale or size that is not yet
// positive. At scale 2 a height of 1536 gives 768 + 2 = 770, and a vertical offset of 10 gives 5 +
// 1 = 6, which puts the settings container at y = -6.
SettingsMediator::Sizes SettingsMediator::sizes() const {
    const auto& cfg = config();
    const double scale = cfg.screenScaleFactor() > 0 ? cfg.screenScaleFactor() : 1;
    const double width = cfg.screenWidth() > 0 ? cfg.screenWidth() : ConfigurationProxy::LAYOUT_WIDTH;
    const double height = cfg.screenHeight() > 0 ? cfg.screenHeight() : ConfigurationProxy::LAYOUT_HEIGHT;
    return {cutToInt(width / scale), cutToInt(height / scale + 2), cutToInt(cfg.verticalOffset / scale + 1)};
}

// Page::None falls to the language button, and in pane() to the language pane, so callers must
// sort out None themselves.
rt::Clip& SettingsMediator::mainButton(Page page) const {
    switch (page) {
        case Page::Personalize: return *personalizeButton_;
        case Page::Video: return *videoButton_;
        case Page::Imprint: return *imprintButton_;
        default: return *languageButton_;
    }
}

rt::ScrollPane& SettingsMediator::pane(Page page) const {
    switch (page) {
        case Page::Personalize: return *timesPane_;
        case Page::Video: return *videoPane_;
        case Page::Imprint: return *imprintPane_;
        default: return *languagePane_;
    }
}

// The first visible pane in this order counts as the open page; None means that the main list is
// showing.
SettingsMediator::Page SettingsMediator::openPage() const {
    for (Page p : {Page::Language, Page::Personalize, Page::Video, Page::Imprint})
        if (pane(p).visible()) return p;
    return Page::None;
}

// ---- construction ----

void SettingsMediator::buildFrame(const Sizes& s) {
    auto& rt = runtime();
    settings_ = std::make_shared<rt::Container>();
    settings_->setName("settings");
    settings_->setY(s.m > 0 ? -s.m : 0);
    container_->addChild(settings_);
    // Every press on the screen has reached its row first; after a failed save it tries the file again.
    settings_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { retryPendingSave(); });

    // The first child added, so that it lies behind everything else on the screen.
    background_ = std::make_shared<rt::Shape>();
    background_->setName("background");
    background_->graphics().beginFill(0xFFFFFF);
    background_->graphics().drawRect(0, 0, s.w, s.H);
    background_->graphics().endFill();
    settings_->addChild(background_);

    // Created ahead of the headline because the headline's x depends on its width: a back button
    // 60 wide puts the headline at 40 + 60 + 140 = 240. It joins the display list after the bar,
    // so that it lies on top and receives the clicks.
    back_ = createLibraryClip(rt, "AssetButtonBack");
    back_->gotoAndStop(1);
    back_->setButtonMode(true);

    headlineBar_ = std::make_shared<rt::Container>();
    headlineBar_->setName("headlineBar");
    headlineBar_->graphics().beginFill(HEADLINE_COLOR);
    headlineBar_->graphics().drawRect(0, 0, s.w, HEADLINE_HEIGHT);
    headlineBar_->graphics().endFill();
    headline_ = createLibraryClip(rt, "AssetSettingsHeadline");
    headline_->setX(40 + back_->width() + 140);
    headlineBar_->addChild(headline_);
    settings_->addChild(headlineBar_);

    back_->setPosition(40, HEADLINE_HEIGHT / 2 - back_->height() / 2);
    back_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handleBackButtonEvents(); });
    settings_->addChild(back_);

    buttonContainer_ = std::make_shared<rt::Container>();
    buttonContainer_->setName("buttons");
    buttonContainer_->setY(HEADLINE_HEIGHT + BUTTONS_GAP);
    settings_->addChild(buttonContainer_);
    // Each entry points at the member that the loop fills in. The names below are matched by
    // index, so both lists must keep the same order.
    const std::pair<rt::ClipPtr*, Page> buttons[] = {{&languageButton_, Page::Language},
                                                     {&personalizeButton_, Page::Personalize},
                                                     {&videoButton_, Page::Video},
                                                     {&imprintButton_, Page::Imprint}};
    const char* names[] = {"AssetSettingsButtonLanguage", "AssetSettingsButtonPersonalize",
                           "AssetSettingsButtonVideo", "AssetSettingsButtonImprint"};
    for (int i = 0; i < 4; ++i) {
        auto& button = *buttons[i].first;
        button = createLibraryClip(rt, names[i]);
        button->setButtonMode(true);
        // Makes the button itself the target of a click, not the text or art inside it.
        button->setMouseChildren(false);
        Page page = buttons[i].second;
        button->addEventListener(rt::PointerEvent::CLICK, [this, page](rt::Event&) { openPage(page); });
        buttonContainer_->addChild(button);
    }
}

void SettingsMediator::buildLanguagePage() {
    languagePage_ = std::make_shared<rt::Container>();
    languagePage_->setName("languagePage");
    double y = 0;
    for (LanguageSettings* language : config().arrayLanguageSettings()) {
        auto row = std::make_shared<SettingsCheckboxItem>(runtime(), "AssetSettingsLanguageButton");
        row->settings = language;
        row->setPosition(0, y);
        // The running position is rounded after each row, so rows start on whole units: with rows
        // 70.4 high they start at 0, 70 and 140.
        y = roundHalfUp(y + row->height());
        // The listener belongs to the row, so it holds a plain pointer; a shared pointer would
        // make the row keep itself alive.
        SettingsCheckboxItem* raw = row.get();
        row->addEventListener(rt::PointerEvent::CLICK, [this, raw](rt::Event&) { handleLanguageButtonEvents(*raw); });
        languagePage_->addChild(row);
        languageRows_.push_back(row);
    }
}

void SettingsMediator::buildImprintPage() {
    imprintPage_ = std::make_shared<rt::Container>();
    imprintPage_->setName("imprintPage");
    imprintLatinFormat_.font = "Signika_Regular";
    imprintLatinFormat_.size = 30;
    imprintSansFormat_.font = "ArialUnicodeMS";
    imprintSansFormat_.size = 30;
    imprintBackground_ = std::make_shared<rt::Shape>();
    imprintPage_->addChild(imprintBackground_);
    // Without fonts both text fields stay null, and updateImprint() then returns without doing
    // anything.
    if (!runtime().fonts) return;
    const double width = imprintButton_->width() - 10;
    auto make = [&](rt::TextField::Kind kind, const char* name) {
        auto field = std::make_shared<rt::TextField>(*runtime().fonts, kind);
        field->setName(name);
        field->setWidth(width);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setSelectable(false);
        imprintPage_->addChild(field);
        return field;
    };
    // Two fields share one place and one of them shows at a time: the plain one for left-to-right
    // languages, the Unicode one for Arabic.
    imprintPlain_ = make(rt::TextField::Kind::Plain, "imprint");
    imprintUnicode_ = make(rt::TextField::Kind::Unicode, "imprint_sans");
}

void SettingsMediator::buildPanes(const Sizes& s) {
    const std::pair<rt::ScrollPanePtr*, Page> panes[] = {{&languagePane_, Page::Language},
                                                         {&videoPane_, Page::Video},
                                                         {&imprintPane_, Page::Imprint},
                                                         {&timesPane_, Page::Personalize}};
    const rt::ContainerPtr contents[] = {languagePage_, videoPage_, imprintPage_, timesPage_};
    const char* names[] = {"languagePane", "videoPane", "imprintPane", "personalizePane"};
    // Comes before the loop because paneHeight() subtracts the indicator's height. It is added to
    // the screen after the panes, so that it lies in front of them.
    indicator_ = createLibraryClip(runtime(), "AssetSettingsScrollIndicator");
    for (int i = 0; i < 4; ++i) {
        auto& pane = *panes[i].first;
        rt::Clip& button = mainButton(panes[i].second);
        pane = std::make_shared<rt::ScrollPane>(button.width() + 20, paneHeight(s, button));
        pane->setName(names[i]);
        pane->setScrollDrag(true);
        pane->setSource(contents[i]);
        pane->setVisible(false);
        if (panes[i].second == Page::Language || panes[i].second == Page::Video) pane->setScrollBarsHidden(true);
        // A plain pointer, since the pane owns this listener and a shared one would form a cycle.
        rt::ScrollPane* raw = pane.get();
        pane->addEventListener(rt::ScrollPane::SCROLL, [this, raw](rt::Event&) { updateScrollIndicator(*raw); });
        settings_->addChild(pane);
    }
    indicator_->setButtonMode(true);
    indicator_->setPosition(roundHalfUp(settings_->width() / 2 - indicator_->width() / 2), 0);
    indicator_->setVisible(false);
    indicator_->addEventListener(rt::PointerEvent::MOUSE_DOWN, [this](rt::Event&) { handleScrollIndicatorEvents(); });
    settings_->addChild(indicator_);
}

void SettingsMediator::buildVersionLabel() {
    if (!runtime().fonts) return;
    versionLabel_ = std::make_shared<rt::TextField>(*runtime().fonts);
    versionLabel_->setName("version");
    rt::TextFormat format;
    format.font = "Signika_Regular";
    format.size = 12;
    format.color = 0x666666;
    versionLabel_->setFormat(format);
    versionLabel_->setAutoSize(rt::AutoSize::Left);
    versionLabel_->setSelectable(false);
    // Stays as it is outside the AIR environment or when there is no device to ask.
    std::string text = "1.0";
    if (config().isAirEnvironment() && runtime().device)
        text = runtime().device->versionLabel + "_" + std::to_string(runtime().device->versionNumber);
    versionLabel_->setText(text);
    versionLabel_->setPosition(40, config().layoutHeight() - versionLabel_->height());
    settings_->addChild(versionLabel_);
}

// ---- main page and navigation ----

void SettingsMediator::resetButtonPositions() {
    // All four buttons take their x from the language button's width: 600 wide on a screen of 1024
    // gives 212.
    const double x = roundHalfUp((settings_->width() - languageButton_->width()) / 2);
    double y = 0;
    for (rt::Clip* button : {languageButton_.get(), personalizeButton_.get(), videoButton_.get(), imprintButton_.get()}) {
        button->setPosition(x, y);
        y = y + button->height() + BUTTON_SPACING;
        // Brings back the buttons that openPage() hid.
        button->setVisible(true);
    }
    buttonContainer_->setY(headlineBar_->y() + HEADLINE_HEIGHT + BUTTONS_GAP);
    back_->setVisible(true);
}

void SettingsMediator::openPage(Page page) {
    debug(NAME + " open page " + std::to_string(static_cast<int>(page)));
    rt::Clip& button = mainButton(page);
    rt::ScrollPane& p = pane(page);
    // The pane hangs directly below the chosen button, which moves to the top of the container.
    // With the container at 150 and a button 100 high the pane starts at 250, or at 260 for the
    // imprint.
    double y = buttonContainer_->y() + button.height();
    switch (page) {
        // The one page that keeps its scroll position from the last time; the others return to the
        // top.
        case Page::Language: updateLanguageButtonSelection(); break;
        case Page::Personalize: p.setVerticalScrollPosition(0); break;
        case Page::Video:
            updateVideoButtons();
            updateTextLanguage();
            p.setVerticalScrollPosition(0);
            break;
        case Page::Imprint:
            y += 10;
            p.setVerticalScrollPosition(0);
            break;
        // Leaves before any button or pane is touched.
        case Page::None: return;
    }
    for (Page other : {Page::Language, Page::Personalize, Page::Video, Page::Imprint})
        if (other != page) mainButton(other).setVisible(false);
    button.setY(0);
    p.setPosition(button.x(), y);
    back_->setVisible(true);
    p.setVisible(true);
    // Comes after the pane is placed, because the indicator's y is taken from the pane's y and
    // height.
    updateScrollIndicator(p);
}

void SettingsMediator::handleBackButtonEvents() {
    // Ends a running hold first, or its frame callback would go on scrolling a pane that is no
    // longer shown.
    endScrollHold();
    if (openPage() != Page::None) {
        // The language names in their own scripts brought in the CJK fonts' files (some 11 MB resident).
        if (openPage() == Page::Language && runtime().fonts) runtime().fonts->releaseFilePages();
        // With a page open, the back button leads to the main list; a further press there closes
        // the whole screen.
        for (Page p : {Page::Language, Page::Personalize, Page::Video, Page::Imprint}) pane(p).setVisible(false);
        resetButtonPositions();
    } else {
        handleCloseButtonEvents();
    }
    indicator_->setVisible(false);
}

void SettingsMediator::handleCloseButtonEvents() {
    auto& cfg = config();
    debug(NAME + " close");
    if (cfg.isAirEnvironment()) {
        if (cfg.saveSettingsFile()) {
            // After a successful write the file is read back, so memory and file start from the
            // same state.
            savePending_ = false;
            cfg.loadSettingsFile();
        } else {
            // Reading the old file back would undo the parents' changes: they stay in memory, and the
            // next change tries the file again.
            savePending_ = true;
            showSaveFailed();
        }
    }
    // A finished videos download shows this screen anew, which clears the configuration's flag; a
    // language chosen earlier in the same visit still leads to its speech.
    const bool languageChanged = cfg.languageChanged || languageChosenThisVisit_;
    // Cleared once it has been used, so that the next visit does not inherit this one's choice.
    languageChosenThisVisit_ = false;
    if (languageChanged && cfg.isAirEnvironment()) {
        auto* assets = facade().retrieveProxy<AssetDownloadProxy>(AssetDownloadProxy::NAME);
        // A missing download proxy counts as speech that is not available, and leads to the
        // download screen.
        if (assets && assets->checkSpeechAssetsAvailableForCurrentLanguage())
            sendNotification(F::SHOW_WELCOME_SCREEN_CMD);
        else
            sendNotification(F::SHOW_ASSET_DOWNLOAD_SCREEN_INF, true);
    } else if (cfg.gameStarted) {
        sendNotification(F::SHOW_MAIN_MENU_CMD);
    } else {
        sendNotification(F::SHOW_WELCOME_SCREEN_CMD);
    }
    // The screen closes even after a failed save; the pending flag carries the retry over to a
    // later visit.
    container_->setVisible(false);
}

void SettingsMediator::showSaveFailed() {
    auto* w = wording();
    // Without wordings there is no alert, but the caller has already marked the save as pending.
    if (!w) return;
    AlertBoxContentObject content;
    content.headText = w->getWordingById("settings_alert_save_failed_title");
    content.bodyText = w->getWordingById("settings_alert_save_failed_text");
    content.acceptText = w->getWordingById("settings_alert_save_failed_btn_ok");
    sendNotification(F::SHOW_ALERTBOX_CMD, content);
}

void SettingsMediator::retryPendingSave() {
    // The back press that closed the screen after a failed save also arrives here. The visibility
    // test stops it from trying the file again at once; the first press of the next visit does
    // that.
    if (!savePending_ || !container_->visible() || !config().isAirEnvironment()) return;
    if (config().saveSettingsFile()) savePending_ = false;
}

// Adapts the offset, the background and the pane heights to new screen sizes. Pane widths and
// positions and the buttons stay as they were, so an open page remains open.
void SettingsMediator::relayout() {
    const Sizes s = sizes();
    settings_->setY(s.m > 0 ? -s.m : 0);
    auto& g = background_->graphics();
    // Without this each change of size would draw another rectangle over the earlier ones.
    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, s.w, s.H);
    g.endFill();
    for (Page p : {Page::Language, Page::Personalize, Page::Video, Page::Imprint})
        pane(p).setHeight(paneHeight(s, mainButton(p)));
}

// ---- texts ----

void SettingsMediator::updateTextLanguage() {
    auto* w = wording();
    if (!w) return;
    updateImprint();
    updatePersonalizeIntro();
    w->setTextToChildTextfields(*headline_, w->getWordingById("settings_headline"), rt::AutoSize::Left);
    // Centred by what it draws, wherever the art puts its origin.
    const rt::Rect drawn = headline_->getBounds(headline_.get());
    headline_->setY(roundHalfUp(HEADLINE_HEIGHT / 2 - (drawn.y + drawn.height / 2)));
    const std::pair<rt::Clip*, const char*> buttons[] = {{languageButton_.get(), "settings_button_language"},
                                                         {personalizeButton_.get(), "settings_button_personalize"},
                                                         {imprintButton_.get(), "settings_button_imprint"},
                                                         {videoButton_.get(), "settings_button_video"}};
    for (const auto& [button, id] : buttons) w->setTextToChildTextfields(*button, w->getWordingById(id), rt::AutoSize::Left);
    updateVideoTexts();
    for (auto& row : languageRows_)
        if (row->settings) row->setLabel(w->getWordingById("settings_button_language_" + row->settings->id), row->settings->id);
    updatePersonalizeLabels();
}

void SettingsMediator::updateImprint() {
    auto* w = wording();
    if (!w || !imprintPlain_ || !imprintUnicode_) return;
    const std::string& id = config().currentLanguage().id;
    auto& bg = imprintBackground_->graphics();
    // The white area is drawn for Arabic alone, so a change to another language has to remove it.
    bg.clear();
    if (id == "ar") {
        imprintUnicode_->setVisible(true);
        imprintPlain_->setVisible(false);
        // Filled once: this field shows nothing but the Arabic text, while the plain field serves
        // several languages and is filled on every call.
        if (imprintUnicode_->text().empty()) {
            // A right-to-left paragraph aligns right, where its lines start.
            rt::TextFormat format = imprintSansFormat_;
            format.align = rt::TextAlign::Start;
            imprintUnicode_->setFormat(format);
            imprintUnicode_->setHtmlText(w->getWordingById("settings_imprint_copy"));
            imprintUnicode_->setDirection(rt::TextDirection::RightToLeft);
        }
        const double h = imprintUnicode_->textHeight() + 50;
        // Both fields take the height of the visible text, so that the hidden one does not keep
        // the height of an earlier, longer text.
        imprintPlain_->setHeight(h);
        imprintUnicode_->setHeight(h);
        bg.beginFill(0xFFFFFF);
        bg.drawRect(imprintUnicode_->x(), imprintUnicode_->y(), imprintUnicode_->width(), imprintUnicode_->height());
        bg.endFill();
    } else {
        imprintPlain_->setVisible(true);
        imprintUnicode_->setVisible(false);
        // The format depends on the language, so it is chosen anew before each text.
        imprintPlain_->setFormat(WordingProxy::usesUnicodeField(id) ? imprintSansFormat_ : imprintLatinFormat_);
        imprintPlain_->setHtmlText(w->getWordingById("settings_imprint_copy"));
        const double h = imprintPlain_->textHeight() + 10;
        imprintPlain_->setHeight(h);
        imprintUnicode_->setHeight(h);
    }
    // The text height may have changed with the language, so the pane has to measure its content
    // again.
    if (imprintPane_) imprintPane_->refreshPane();
}

// ---- the language page ----

void SettingsMediator::updateLanguageButtonSelection() {
    LanguageSettings* current = &config().currentLanguage();
    for (auto& row : languageRows_) {
        // Compares addresses, not ids: a row must point at the very object that the configuration
        // returns as current.
        if (row->settings == current) {
            row->activate();
            if (languagePane_) updateScrollIndicator(*languagePane_);
        } else {
            row->deactivate();
        }
    }
}

void SettingsMediator::handleLanguageButtonEvents(SettingsCheckboxItem& row) {
    if (!row.settings) return;
    debug(NAME + " language " + row.settings->id);
    // Must precede both refreshes, which read the current language back from the configuration.
    config().changeLanguage(*row.settings);
    if (config().languageChanged) languageChosenThisVisit_ = true;
    updateLanguageButtonSelection();
    updateTextLanguage();
}

// ---- the scroll indicator ----

// The panes end above a strip of the indicator's height, where it stands under the pane: it never
// covers a row, nor takes the presses meant for one.
double SettingsMediator::paneHeight(const Sizes& s, rt::Clip& button) const {
    // With 770 units of height, the buttons at 150, a button 100 high and an indicator of 40, the
    // pane gets 470. It then ends at 720 and the indicator at 760. The imprint pane starts 10
    // lower, which uses up the 10 subtracted here.
    return s.H - (buttonContainer_->y() + button.height()) - 10 - indicator_->height();
}

void SettingsMediator::updateScrollIndicator(rt::ScrollPane& p) {
    // Shown while content remains below the visible part. With 600 units of content and a page of
    // 470 it shows at position 0 and disappears at 130, where 130 + 470 is no longer less than
    // 600.
    if (p.verticalScrollPosition() + p.verticalPageSize() < p.contentHeight()) {
        indicator_->setY(p.y() + p.height());
        indicator_->setVisible(true);
    } else {
        indicator_->setVisible(false);
    }
}

void SettingsMediator::handleScrollIndicatorEvents() {
    // Drops an earlier hold whose release never arrived, so that two frame callbacks cannot run at
    // once.
    endScrollHold();
    Page page = openPage();
    if (page == Page::None) return;
    holdPane_ = &pane(page);
    // The first step happens on the press itself, so a short tap scrolls too; the frame callback
    // repeats it for as long as the press lasts.
    holdPane_->setVerticalScrollPosition(holdPane_->verticalScrollPosition() + SCROLL_HOLD_STEP);
    auto& rt = runtime();
    if (rt.clock)
        holdFrame_ = rt.clock->addFrameCallback([this] {
            if (holdPane_) holdPane_->setVerticalScrollPosition(holdPane_->verticalScrollPosition() + SCROLL_HOLD_STEP);
        });
    // Listens on the stage and not on the indicator, because the pointer may have left the
    // indicator, or the indicator may be hidden, when the press ends.
    if (rt.stage) holdRelease_ = rt.stage->addEventListener(rt::PointerEvent::MOUSE_UP, [this](rt::Event&) { endScrollHold(); });
}

// May be called when nothing is held: zero ids are skipped, and resetting them makes a second call
// do nothing.
void SettingsMediator::endScrollHold() {
    auto& rt = runtime();
    if (holdFrame_ && rt.clock) rt.clock->removeFrameCallback(holdFrame_);
    if (holdRelease_ && rt.stage) rt.stage->removeEventListener(holdRelease_);
    holdFrame_ = 0;
    holdRelease_ = 0;
    holdPane_ = nullptr;
}

}  // namespace zz
