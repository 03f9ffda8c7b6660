/*
 * Runs the download screen as a set of states, each made by showing and hiding parts that the
 * constructor builds once. Notifications enter through handleNotification and presses through
 * listeners; both lead to the same show methods. The shared state is _downloadType: speech,
 * videos, or empty until a download is chosen and during the Internet notice. It selects the text,
 * the archive, and where cancel and completion lead, so it must be set before updateTextLanguage
 * and showReadyToStart read it. Loading itself is handed to AssetDownloadProxy.
 */
#include "view/AssetDownloadMediator.h"

#include <algorithm>
#include <cmath>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/AssetDownloadProxy.h"
#include "model/ConfigurationProxy.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/AlertBoxContentObject.h"
#include "model/modelComponents/LanguageSettings.h"
#include "runtime/Runtime.h"
#include "runtime/device/Alerts.h"
#include "runtime/display/Event.h"
#include "runtime/text/TextField.h"
#include "view/viewComponents/DownloadScreenLanguageButton.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

using F = ApplicationFacade;

namespace {

// A percent body as the bar counts it: a whole number from 0 to 100, anything else 0.
double wholePercent(const rt::Body& body) {
    double p = body.number(0);
    // A fraction such as 42.5 counts as 0 and is not rounded. Infinity equals its own floor, so
    // without the finite test it would pass and be clamped to 100.
    if (!std::isfinite(p) || p != std::floor(p)) return 0;
    // Whole numbers outside the range go to the nearer end: 150 counts as 100, -5 as 0.
    return std::clamp(p, 0.0, 100.0);
}

// The result may be null, so the pointers kept from here are tested before each use in the methods
// below, unlike the clips from child().
std::shared_ptr<rt::TextField> field(rt::Clip& clip, const char* name) {
    if (auto f = clip.childAs<rt::TextField>(name)) return f;
    return nullptr;
}

}  // namespace

// The transfer fills the first 80 points of the bar: 50 percent shows 40, 100 percent shows 80.
int AssetDownloadMediator::shownTransferValue(const rt::Body& percent) {
    return cutToInt(MAX_PERCENTAGE_FOR_DOWNLOAD * wholePercent(percent) / 100);
}

// Unpacking goes on where the transfer ended: 0 percent shows 80, 50 shows 90, 100 shows 100. A
// body that is no whole number therefore shows 80.
int AssetDownloadMediator::shownUnpackingValue(const rt::Body& percent) {
    return cutToInt(MAX_PERCENTAGE_FOR_DOWNLOAD + (100 - MAX_PERCENTAGE_FOR_DOWNLOAD) * wholePercent(percent) / 100);
}

AssetDownloadMediator::AssetDownloadMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    container_->setVisible(false);
    screen_ = createLibraryClip(runtime(), "AssetDownloadScreen");
    container_->addChild(screen_);
    world_ = child("world");
    logo_ = child("logo");
    bg_ = child("bg");
    loaderbar_ = child("loaderbar");
    btnStart_ = child("btnStart");
    cancelButton_ = child("cancelButton");
    progressText_ = field(*screen_, "tf_progress");
    infoPlain_ = field(*screen_, "tf");
    infoUnicode_ = field(*screen_, "tf_sans");
    // The info text is a paragraph: it wraps inside the width the art gives it and grows downwards.
    for (auto* info : {infoPlain_.get(), infoUnicode_.get()})
        if (info) {
            info->setWordWrap(true);
            info->setAutoSize(rt::AutoSize::Center);
        }

    const auto& languages = config().arrayLanguageSettings();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // The name comes from the language id, so "de" looks for languageButton_de.
        rt::ClipPtr clip = child(("languageButton_" + languages[i]->id).c_str());
        // Frames count from 1 and follow the order of the language settings, so the first language
        // shows frame 1. Reordering the settings changes which picture a button gets.
        clip->gotoAndStop(int(i) + 1);
        auto button = std::make_unique<DownloadScreenLanguageButton>(clip, languages[i]);
        // The listener keeps this plain pointer. It stays valid when the unique_ptr moves into
        // buttons_ and when the vector grows, because the button itself does not move.
        auto* raw = button.get();
        button->addEventListener(DownloadScreenLanguageButton::CLICKED,
                                 [this, raw](rt::Event&) { handleLanguageButtonEvents(raw->languageSettings); });
        buttons_.push_back(std::move(button));
    }

    for (auto* button : {btnStart_.get(), cancelButton_.get()}) {
        button->setButtonMode(true);
        button->setMouseChildren(false);
    }
    btnStart_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handleStartButtonClick(); });
    cancelButton_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handleCancelButtonClick(); });
    // Has to come before updateTextLanguage, which writes the headline and measures it against the
    // header.
    buildHeader();

    loaderbar_->gotoAndStop(1);
    if (progressText_) progressText_->setText("0%");
    btnStart_->setVisible(false);
    cancelButton_->setVisible(false);
    loaderbar_->setVisible(false);
    if (progressText_) progressText_->setVisible(false);
    setInfoVisible(false);
    updateTextLanguage();
}

// Defined here, where DownloadScreenLanguageButton is a complete type; the header only declares
// it, and the unique_ptrs in buttons_ need the full type to delete it.
AssetDownloadMediator::~AssetDownloadMediator() = default;

// The cast is unchecked, so this mediator must be created with an ApplicationFacade.
rt::Runtime& AssetDownloadMediator::runtime() const { return static_cast<ApplicationFacade&>(facade()).runtime(); }

// Dereferenced without a test: the configuration proxy must be registered before this mediator is
// constructed. The wording and asset proxies are handed out as pointers, and callers test those.
ConfigurationProxy& AssetDownloadMediator::config() const {
    return *facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
}

WordingProxy* AssetDownloadMediator::wording() const {
    return facade().retrieveProxy<WordingProxy>(WordingProxy::NAME);
}

AssetDownloadProxy* AssetDownloadMediator::assets() const {
    return facade().retrieveProxy<AssetDownloadProxy>(AssetDownloadProxy::NAME);
}

void AssetDownloadMediator::debug(const std::string& text) const {
    sendNotification(F::DEBUG_MESSAGE_CMD, NAME + " " + text);
}

// A named clip of the screen; an empty stand-in keeps the screen working when the art lacks it.
rt::ClipPtr AssetDownloadMediator::child(const char* name) {
    if (auto clip = screen_->childAs<rt::Clip>(name)) return clip;
    auto stand_in = std::make_shared<rt::Clip>();
    stand_in->setName(name);
    screen_->addChild(stand_in);
    return stand_in;
}

rt::Clip& AssetDownloadMediator::part(const std::string& name) const {
    return *screen_->childAs<rt::Clip>(name);
}

// The settings-purple bar of the videos download, as wide as the stage is now in layout units.
void AssetDownloadMediator::buildHeader() {
    auto& cfg = config();
    header_ = std::make_shared<rt::Container>();
    header_->setName("header");
    auto& g = header_->graphics();
    g.beginFill(HEADER_COLOR);
    // Screen width over scale factor gives layout units: 2048 at a factor of 2 draws a bar 1024
    // wide.
    g.drawRect(0, 0, cutToInt(cfg.screenWidth() / cfg.screenScaleFactor()), HEADER_HEIGHT);
    g.endFill();
    header_->setVisible(false);

    backButtonDimmed_ = createLibraryClip(runtime(), "AssetButtonBack");
    backButton_ = createLibraryClip(runtime(), "AssetButtonBack");
    headline_ = createLibraryClip(runtime(), "AssetSettingsHeadline");
    // Both back buttons get the same place, the live one added last and so on top. Hiding the live
    // one uncovers the dimmed one, which has no click listener.
    for (auto* back : {backButtonDimmed_.get(), backButton_.get()}) {
        back->gotoAndStop(1);
        // Centres the button in the bar: at a height of 95, 97.5 - 47.5 puts its top at 50.
        back->setPosition(40, roundHalfUp(HEADER_HEIGHT / 2 - back->height() / 2));
        header_->addChild(back->shared());
    }
    backButtonDimmed_->setAlpha(0.5);
    backButtonDimmed_->setUseHandCursor(false);
    backButton_->setButtonMode(true);
    backButton_->setMouseChildren(false);
    backButton_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handleCancelButtonClick(); });
    headline_->setX(40 + backButton_->width() + 140);
    header_->addChild(headline_);
    container_->addChild(header_);
}

// To be called after the language or _downloadType changes, since both choose the text and the
// size written into it. Without a wording proxy the old texts stay.
void AssetDownloadMediator::updateTextLanguage() {
    auto* w = wording();
    if (!w) return;
    auto& language = config().currentLanguage();
    const bool videos = _downloadType == DOWNLOAD_TYPE_VIDEOS;
    // The videos have a text of their own: the voices text would announce the wrong download.
    std::string text = w->getWordingById(videos ? "download_text_wifi_videos" : "download_text_wifi");
    if (_downloadType == DOWNLOAD_TYPE_SPEECH || videos) {
        const std::string size =
            videos ? shownArchiveSize(language.videosArchiveFilename, language.videosArchiveFilesize)
                   : shownArchiveSize(language.speechArchiveFilename, language.speechArchiveFilesize);
        // Only the first placeholder is replaced; 6 is the length of "%size%". A text without it
        // stays as it is.
        if (auto at = text.find("%size%"); at != std::string::npos) text.replace(at, 6, size);
    }
    w->setTextToChildTextfields(*screen_, text);
    // Fitted to their text, so scripts that reach further down than the Latin face keep their dots.
    w->setTextToChildTextfields(*btnStart_, w->getWordingById("download_button_start"), rt::AutoSize::Center);
    w->setTextToChildTextfields(*headline_, w->getWordingById("settings_headline"), rt::AutoSize::Left);
    // The headline sits in the middle of the bar whatever its text measures.
    rt::Rect box = headline_->getBounds(header_.get());
    // Moves the headline by the distance between the two middles, so repeated calls do not add up.
    // With y at 0 and a box from 10 with height 55, the middle is 37.5, and 97.5 - 37.5 gives y
    // 60. The text must be set before measuring.
    headline_->setY(roundHalfUp(headline_->y() + HEADER_HEIGHT / 2 - (box.y + box.height / 2)));
}

std::string AssetDownloadMediator::archiveUrl(const std::string& fileName) const {
    return config().ASSETS_BASE_URL + "/" + fileName;
}

// Each name here has its branch in handleNotification; a new branch there also needs its name in
// this list.
std::vector<std::string> AssetDownloadMediator::listNotificationInterests() const {
    return {F::SHOW_ASSET_DOWNLOAD_SCREEN_INF, F::START_FULL_DOWNLOAD_CMD,      F::INFO_DOWNLOAD_ERROR_INF,
            F::ASSET_DOWNLOAD_PROGRESS_INF,    F::ASSET_EXTRACTION_PROGRESS_INF, F::ASSET_DOWNLOAD_COMPLETED_INF,
            F::ASSET_DOWNLOAD_ERROR_INF,       F::APP_ACTIVATED_INF,             F::APP_DEACTIVATED_INF,
            F::SHOW_WELCOME_SCREEN_CMD};
}

void AssetDownloadMediator::handleNotification(const rt::Notification& n) {
    const std::string& name = n.name();
    if (name == F::SHOW_ASSET_DOWNLOAD_SCREEN_INF) {
        _downloadType = DOWNLOAD_TYPE_SPEECH;
        updateTextLanguage();
        // A true flag skips the language choice and offers START for the current language at once.
        if (n.body().flag())
            showReadyToStart();
        else
            showLanguageChoice();
    } else if (name == F::START_FULL_DOWNLOAD_CMD) {
        auto& cfg = config();
        // The vertical offset in layout units plus one: an offset of 100 at a factor of 2 gives
        // 51, and the header goes to y -51. A result of zero or less leaves it at 0.
        const int m = cutToInt(cfg.verticalOffset / cfg.screenScaleFactor() + 1);
        header_->setY(m > 0 ? -m : 0);
        // Set already so that downloadUrl() can report it before START is pressed; the start
        // handler builds it again.
        _downloadUrlString = archiveUrl(cfg.currentLanguage().videosArchiveFilename);
        _downloadType = DOWNLOAD_TYPE_VIDEOS;
        updateTextLanguage();
        showReadyToStart();
    } else if (name == F::INFO_DOWNLOAD_ERROR_INF) {
        showInternetNotice();
    } else if (name == F::ASSET_DOWNLOAD_PROGRESS_INF) {
        showProgress(shownTransferValue(n.body()), true);
    } else if (name == F::ASSET_EXTRACTION_PROGRESS_INF) {
        showProgress(shownUnpackingValue(n.body()), false);
    } else if (name == F::ASSET_DOWNLOAD_COMPLETED_INF) {
        handleDownloadCompleted();
    } else if (name == F::ASSET_DOWNLOAD_ERROR_INF) {
        handleDownloadError(n.body().text());
    } else if (name == F::APP_ACTIVATED_INF) {
        if (auto* a = assets()) a->handleAppActivation();
    } else if (name == F::APP_DEACTIVATED_INF) {
        if (auto* a = assets()) a->handleAppDeactivation();
    } else if (name == F::SHOW_WELCOME_SCREEN_CMD) {
        // The title lies below this screen: when a fetch started from the Internet notice leads
        // straight to it, this screen gives way.
        if (_downloadType.empty()) container_->setVisible(false);
    }
}

// ---- states ----

void AssetDownloadMediator::setInfoVisible(bool visible) {
    if (infoPlain_) infoPlain_->setVisible(visible);
    if (infoUnicode_) infoUnicode_->setVisible(visible);
}

void AssetDownloadMediator::setLanguageButtonsVisible(bool visible) {
    for (const auto& b : buttons_) b->clip().setVisible(visible);
}

void AssetDownloadMediator::setDecorationVisible(bool visible) {
    for (auto* part : {world_.get(), logo_.get(), bg_.get()}) part->setVisible(visible);
}

void AssetDownloadMediator::showLanguageChoice() {
    auto& cfg = config();
    // Measured anew each time the choice is shown, so space freed in the meantime counts.
    // Elsewhere the stored value stands.
    if (cfg.isAirEnvironment()) cfg.freeSpace = cfg.measureFreeSpace();
    // Dimmed buttons still take presses, because a press is what leads to the disk full message.
    const double alpha = enoughFreeSpace() ? 1 : 0.5;
    for (const auto& b : buttons_) {
        b->clip().setVisible(true);
        b->clip().setAlpha(alpha);
    }
    setInfoVisible(false);
    btnStart_->setVisible(false);
    // Also ends the "error" animation that a failed download may have left playing.
    loaderbar_->gotoAndStop(1);
    loaderbar_->setVisible(false);
    if (progressText_) progressText_->setVisible(false);
    cancelButton_->setVisible(false);
    container_->setVisible(true);
    debug("language choice, free space " + std::to_string(cutToInt(cfg.freeSpace)) + " MB");
}

// The archive START would fetch; empty when the description named none or its name was refused.
const std::string& AssetDownloadMediator::archiveToStart() const {
    // Static because the method returns a reference, which must outlive the call. It is the answer
    // while _downloadType is empty.
    static const std::string none;
    auto& language = config().currentLanguage();
    if (_downloadType == DOWNLOAD_TYPE_SPEECH) return language.speechArchiveFilename;
    if (_downloadType == DOWNLOAD_TYPE_VIDEOS) return language.videosArchiveFilename;
    return none;
}

// START for an archive that is not available would request the asset folder itself: it is dimmed and
// takes no press.
void AssetDownloadMediator::setStartAvailable(bool available) {
    btnStart_->setAlpha(available ? 1 : 0.5);
    btnStart_->setMouseEnabled(available);
}

void AssetDownloadMediator::showReadyToStart() {
    setLanguageButtonsVisible(false);
    setInfoVisible(true);
    btnStart_->setVisible(true);
    // Judged on each showing, as the language and with it the archive name may have changed.
    setStartAvailable(!archiveToStart().empty());
    loaderbar_->setVisible(false);
    if (progressText_) progressText_->setVisible(false);
    const bool videos = _downloadType == DOWNLOAD_TYPE_VIDEOS;
    setDecorationVisible(!videos);
    header_->setVisible(videos);
    // Starting a videos download hides this button, so it has to be brought back for the next one.
    if (videos) backButton_->setVisible(true);
    container_->setVisible(true);
}

void AssetDownloadMediator::showInternetNotice() {
    // The empty type makes START fetch the download description instead of an archive, and lets
    // the title screen's notification hide this screen.
    _downloadType.clear();
    if (auto* w = wording()) {
        const std::string text = w->getWordingById("download_text_internet");
        auto& target = WordingProxy::usesUnicodeField(config().currentLanguage().id) ? infoUnicode_ : infoPlain_;
        if (target) target->setText(text);
    }
    setInfoVisible(true);
    btnStart_->setVisible(true);
    // archiveToStart() is empty here, yet START must work, as it needs no archive for this
    // request.
    setStartAvailable(true);
    setLanguageButtonsVisible(false);
}

void AssetDownloadMediator::showProgress(int value, bool cancellable) {
    setInfoVisible(false);
    btnStart_->setVisible(false);
    // The bar's frames start at 1, so a value of 0 rests on frame 1 while the text says 0%.
    loaderbar_->gotoAndStop(value < 1 ? 1 : value);
    loaderbar_->setVisible(true);
    if (progressText_) {
        progressText_->setText(std::to_string(value) + "%");
        progressText_->setVisible(true);
    }
    cancelButton_->setVisible(cancellable);
    // Only transfer progress brings the screen up. Unpacking progress leaves a hidden container
    // hidden.
    if (cancellable) container_->setVisible(true);
}

void AssetDownloadMediator::hideProgress() {
    cancelButton_->setVisible(false);
    loaderbar_->setVisible(false);
    if (progressText_) progressText_->setVisible(false);
}

// ---- controls ----

// The one rule for dimming the language buttons and for taking a choice.
bool AssetDownloadMediator::enoughFreeSpace() const { return config().freeSpace > FREE_SPACE_NEEDED; }

void AssetDownloadMediator::handleLanguageButtonEvents(LanguageSettings* language) {
    auto& cfg = config();
    // A null language falls through to the choice screen just as a lack of space does.
    if (language && enoughFreeSpace()) {
        debug("language " + language->id);
        cfg.changeLanguage(*language);
        updateTextLanguage();
        showReadyToStart();
        return;
    }
    showLanguageChoice();
    // showLanguageChoice may just have measured the space again, so the test is repeated: if there
    // is room now, the buttons are bright and no message appears.
    if (!enoughFreeSpace() && cfg.isAirEnvironment()) showDiskFull();
}

// A tap on a dimmed language says why nothing happens.
void AssetDownloadMediator::showDiskFull() {
    auto* w = wording();
    if (!w) return;
    AlertBoxContentObject content;
    content.headText = w->getWordingById("download_alert_disk_full_title");
    content.bodyText = w->getWordingById("download_alert_disk_full_text");
    content.acceptText = w->getWordingById("download_alert_disk_full_btn_ok");
    sendNotification(F::SHOW_ALERTBOX_CMD, content);
}

void AssetDownloadMediator::handleStartButtonClick() {
    // An empty type must pass, as it stands for the Internet notice; only a chosen download
    // without an archive stops here.
    if (!_downloadType.empty() && archiveToStart().empty()) return;
    // Hidden at once so that a second press cannot start the same download again.
    btnStart_->setVisible(false);
    auto* a = assets();
    if (!a) return;
    auto& language = config().currentLanguage();
    if (_downloadType == DOWNLOAD_TYPE_SPEECH) {
        // Kept in the member because the retry button of the error alert loads this same address.
        _downloadUrlString = archiveUrl(language.speechArchiveFilename);
        debug("start " + _downloadUrlString);
        a->loadAndExtractAssets(_downloadUrlString);
    } else if (_downloadType == DOWNLOAD_TYPE_VIDEOS) {
        _downloadUrlString = archiveUrl(language.videosArchiveFilename);
        backButton_->setVisible(false);
        debug("start " + _downloadUrlString);
        a->loadAndExtractAssets(_downloadUrlString);
    } else {
        debug("fetching the download description again");
        a->loadDownloadInfos();
    }
}

// Serves the header's back button too, so it can run before any download was started. Speech
// returns to the language choice; videos and the notice close the screen.
void AssetDownloadMediator::handleCancelButtonClick() {
    if (auto* a = assets()) a->cancelAssetLoading();
    hideProgress();
    if (_downloadType == DOWNLOAD_TYPE_SPEECH)
        showLanguageChoice();
    else
        container_->setVisible(false);
}

void AssetDownloadMediator::handleDownloadError(const std::string& message) {
    debug("download error: " + message);
    loaderbar_->gotoAndPlay("error");
    // Without the native alert, the bar's error animation is the only sign of the failure on this
    // screen.
    if (!config().isAirEnvironment() || !runtime().alerts) return;
    auto* w = wording();
    // With no wording proxy the texts are empty, but the alert still appears and carries the
    // message in brackets.
    auto text = [w](const char* id) { return w ? w->getWordingById(id) : std::string(); };
    rt::Alerts::Request alert;
    alert.title = text("download_alert_error_title");
    alert.message = text("download_alert_error_text") + " (" + message + ")";
    alert.firstButton = text("download_alert_error_btn_retry");
    alert.secondButton = text("download_alert_error_btn_cancel");
    // Both answers capture this, so the mediator must live until the alert is answered. The
    // address is read at the press, not when the alert is built.
    alert.onFirst = [this] {
        if (auto* a = assets()) a->loadAndExtractAssets(_downloadUrlString);
    };
    alert.onSecond = [this] { handleAlertCancel(); };
    runtime().alerts->show(std::move(alert));
}

// Takes the same ways out as the cancel button but leaves out cancelAssetLoading, since it follows
// a download that has already failed.
void AssetDownloadMediator::handleAlertCancel() {
    hideProgress();
    if (_downloadType == DOWNLOAD_TYPE_SPEECH)
        showLanguageChoice();
    else
        container_->setVisible(false);
}

void AssetDownloadMediator::handleDownloadCompleted() {
    // Hidden before the next screen is called up. With an empty type nothing is sent and the
    // screen just closes.
    container_->setVisible(false);
    if (_downloadType == DOWNLOAD_TYPE_SPEECH)
        sendNotification(F::SHOW_WELCOME_SCREEN_CMD);
    else if (_downloadType == DOWNLOAD_TYPE_VIDEOS)
        sendNotification(F::SHOW_SETTINGS_MENU_CMD);
}

}  // namespace zz
