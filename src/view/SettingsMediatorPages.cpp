// The game-times page and the video page of the settings screen.
#include <algorithm>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/AssetDownloadProxy.h"
#include "model/ConfigurationProxy.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/AlertBoxContentObject.h"
#include "model/modelComponents/LanguageSettings.h"
#include "runtime/text/TextField.h"
#include "view/SettingsMediator.h"
#include "view/viewComponents/LibraryClip.h"
#include "view/viewComponents/SettingsButtonItem.h"
#include "view/viewComponents/SettingsCheckboxItem.h"
#include "view/viewComponents/SettingsPersonalizeItem.h"

namespace zz {

using F = ApplicationFacade;

namespace {

// The intro clips wrap their text within the width the art gives them.
rt::ClipPtr makeIntro(rt::Runtime& runtime) {
    // Both the "tf" and the "tf_sans" field are prepared, since either may carry the text; one
    // that the clip lacks is skipped.
    auto intro = createLibraryClip(runtime, "AssetSettingsPersonalizeIntro");
    intro->setPosition(SettingsMediator::PAGE_INTRO_X, SettingsMediator::PAGE_INTRO_Y);
    for (const char* name : {"tf", "tf_sans"})
        if (auto field = intro->childAs<rt::TextField>(name)) field->setWordWrap(true);
    return intro;
}

// Fills with alpha 0, so the shape takes up w by h without being seen. The pages use it to extend
// their content past the last row.
rt::ShapePtr transparentRect(double w, double h) {
    auto shape = std::make_shared<rt::Shape>();
    shape->graphics().beginFill(0xFFFFFF, 0);
    shape->graphics().drawRect(0, 0, w, h);
    shape->graphics().endFill();
    return shape;
}

// Replaces one occurrence only and returns the text unchanged when the placeholder is absent.
// "Load %size%" with "%size%" and "90 MB" becomes "Load 90 MB".
std::string replaceFirst(std::string text, const std::string& what, const std::string& with) {
    auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// ---- the game-times page ----

void SettingsMediator::buildPersonalizePage() {
    timesPage_ = std::make_shared<rt::Container>();
    timesPage_->setName("personalizePage");
    timesIntro_ = makeIntro(runtime());
    timesPage_->addChild(timesIntro_);
    timesRowsContainer_ = std::make_shared<rt::Container>();
    timesRowsContainer_->setName("rows");
    // The intro starts at PAGE_INTRO_Y, so its lower edge is at height + 10 and the extra 10 is
    // the gap. An intro 120 high ends at 130 and the rows start at 140.
    timesRowsContainer_->setY(timesIntro_->height() + PAGE_INTRO_Y + 10);
    timesPage_->addChild(timesRowsContainer_);
    double y = 0;
    for (GameSettings* game : config().arrayGameSettings()) {
        // A disabled game gets no row and takes up no space. The choice is made once, while the
        // page is built.
        if (!game->gameEnabled) continue;
        auto row = std::make_shared<SettingsPersonalizeItem>(runtime(), *game, config().maxHours());
        row->setY(y);
        // The same stacking rule is repeated in updatePersonalizeLabels, and the two must stay
        // alike or the rows would shift at the first text update.
        y = roundHalfUp(y + row->height());
        timesRowsContainer_->addChild(row);
        timeRows_.push_back(row);
    }
    // Linking needs a second pass because a row's successor does not exist yet while the row is
    // being created. The first row gets no previousItem and the last no nextItem; a single row
    // gets neither.
    for (std::size_t i = 0; i < timeRows_.size(); ++i) {
        if (i > 0) timeRows_[i]->previousItem = timeRows_[i - 1].get();
        if (i + 1 < timeRows_.size()) timeRows_[i]->nextItem = timeRows_[i + 1].get();
    }
    // Placed at the y after the last row, it adds 100 to the content. With three rows of 60 it
    // starts at 180 and ends at 280.
    timesFiller_ = transparentRect(100, 100);
    timesFiller_->setName("filler");
    timesFiller_->setY(y);
    timesRowsContainer_->addChild(timesFiller_);
}

void SettingsMediator::updatePersonalizeIntro() {
    auto* w = wording();
    if (!w) return;
    w->setTextToChildTextfields(*timesIntro_, w->getWordingById("settings_personalize_copy"),
                                isArabic() ? rt::AutoSize::Right : rt::AutoSize::Left);
    WordingProxy::alignParagraphsToTextFlow(*timesIntro_);
    // Has to follow the text and alignment calls: the wrapped wording decides the intro's height,
    // and a height read earlier would belong to the previous language. The 20 is PAGE_INTRO_Y plus
    // the gap of 10.
    timesRowsContainer_->setY(timesIntro_->height() + 20);
}

void SettingsMediator::updatePersonalizeLabels() {
    auto* w = wording();
    if (!w) return;
    const std::string& language = config().currentLanguage().id;
    double y = 0;
    for (auto& row : timeRows_) {
        // The label is set before the height is read, so a label that changes the row's height
        // moves the rows below it.
        row->setLabel(w->getWordingById(row->settings().settingsLabelId), language);
        row->setY(y);
        y = roundHalfUp(y + row->height());
        if (timesPane_) timesPane_->refreshPane();
    }
}

// ---- the video page ----

void SettingsMediator::buildVideoPage() {
    videoPage_ = std::make_shared<rt::Container>();
    videoPage_->setName("videoPage");
    videoIntro_ = makeIntro(runtime());
    videoPage_->addChild(videoIntro_);
    videoRowsContainer_ = std::make_shared<rt::Container>();
    videoRowsContainer_->setName("rows");
    videoRowsContainer_->setY(videoIntro_->height() + PAGE_INTRO_Y + 10);
    videoPage_->addChild(videoRowsContainer_);

    streamRow_ = std::make_shared<SettingsCheckboxItem>(runtime(), "AssetSettingsVideoButton");
    offRow_ = std::make_shared<SettingsCheckboxItem>(runtime(), "AssetSettingsVideoButton");
    downloadRow_ = std::make_shared<SettingsButtonItem>(runtime(), "AssetSettingsVideoBlockButton");
    deleteRow_ = std::make_shared<SettingsButtonItem>(runtime(), "AssetSettingsVideoBlockButton");
    // Storing the rows as container pointers lets one loop place and wire two different item
    // types. The order in this array is the order on screen.
    const std::pair<rt::ContainerPtr, const char*> rows[] = {
        {streamRow_, "stream"}, {offRow_, "off"}, {downloadRow_, "download"}, {deleteRow_, "delete"}};
    double y = 0;
    for (const auto& [row, name] : rows) {
        row->setName(name);
        row->setY(y);
        // Leaves a gap of 10 between rows. Rows of 80 would land at 0, 90, 180 and 270.
        y = y + row->height() + 10;
        // The listener captures a plain pointer because a shared_ptr to the row, kept in the row's
        // own listener, would keep the row alive for good.
        rt::DisplayObject* raw = row.get();
        row->addEventListener(rt::PointerEvent::CLICK, [this, raw](rt::Event&) { handleVideoButtonEvents(*raw); });
    }
    // The height is measured from the last row, so deleteRow_ must have its position by now. With
    // that row at 270 and 80 high, the filler is 270 + 80 + 100 = 450 high.
    videoFiller_ = transparentRect(videoButton_->width(), deleteRow_->y() + deleteRow_->height() + 100);
    videoFiller_->setName("filler");
    // Added ahead of the rows so that they follow it in the child order and are not covered by it.
    videoRowsContainer_->addChild(videoFiller_);
    for (const auto& entry : rows) videoRowsContainer_->addChild(entry.first);
}

void SettingsMediator::updateVideoTexts() {
    auto* w = wording();
    if (!w) return;
    auto& cfg = config();
    // The intro wording is looked up only while streaming is active, so the text, and with it the
    // place of the rows, depends on that flag as well as on the language.
    w->setTextToChildTextfields(*videoIntro_, cfg.videoStreamingActive ? w->getWordingById("settings_video_intro") : "",
                                isArabic() ? rt::AutoSize::Right : rt::AutoSize::Left);
    WordingProxy::alignParagraphsToTextFlow(*videoIntro_);
    videoRowsContainer_->setY(videoIntro_->height() + 20);
    const std::string& language = cfg.currentLanguage().id;
    streamRow_->setLabel(w->getWordingById("settings_video_button_streaming"), language);
    offRow_->setLabel(w->getWordingById("settings_video_button_off"), language);
    const LanguageSettings& current = cfg.currentLanguage();
    // The size belongs to the current language's archive, so this label has to be set again after
    // a language change even if the wording were the same.
    downloadRow_->setLabel(replaceFirst(w->getWordingById("settings_video_button_download"), "%size%",
                                        shownArchiveSize(current.videosArchiveFilename, current.videosArchiveFilesize)),
                           language);
    deleteRow_->setLabel(w->getWordingById("settings_video_button_delete"), language);
    // Refreshed last, once the intro and all labels have their final size. The check allows texts
    // to be set while there is no pane.
    if (videoPane_) videoPane_->refreshPane();
}

// False outside the installed app, without asking the proxy, and false when the proxy is missing.
// The answer holds for the current language only, so switching language can change it.
bool SettingsMediator::videosLocal() const {
    if (!config().isAirEnvironment()) return false;
    auto* assets = facade().retrieveProxy<AssetDownloadProxy>(AssetDownloadProxy::NAME);
    return assets && assets->checkVideoAssetsAvailableForCurrentLanguage();
}

// Brings the rows in line with the configuration and the files on disk. Local files win: they
// clear videoStreamingActive whatever was chosen before. An alpha of 0.5 only dims a row; its
// clicks still arrive, and handleVideoButtonEvents does the refusing.
void SettingsMediator::updateVideoButtons() {
    auto& cfg = config();
    if (videosLocal()) {
        cfg.videoStreamingActive = false;
        streamRow_->deactivate();
        streamRow_->setAlpha(0.5);
        downloadRow_->setAlpha(0.5);
        deleteRow_->setAlpha(1);
        return;
    }
    streamRow_->setAlpha(1);
    downloadRow_->setAlpha(1);
    deleteRow_->setAlpha(0.5);
    if (!cfg.videoContentEnabled) {
        streamRow_->deactivate();
        offRow_->activate();
    } else if (cfg.videoStreamingActive) {
        streamRow_->activate();
        offRow_->deactivate();
    }
}

// Checks the local files anew at each click, since a download or deletion may have changed them
// after the rows were last drawn.
void SettingsMediator::handleVideoButtonEvents(rt::DisplayObject& row) {
    auto& cfg = config();
    const bool local = videosLocal();
    if (&row == streamRow_.get()) {
        // Streaming cannot be chosen while local files exist, and a click on the active row does
        // not switch it off; that is the off row's job.
        if (local || cfg.videoStreamingActive) return;
        cfg.videoStreamingActive = true;
        streamRow_->activate();
        offRow_->deactivate();
        cfg.videoContentEnabled = true;
    } else if (&row == offRow_.get()) {
        // The off row is a toggle. Without local files, the first click clears both flags and the
        // second sets both again. With local files, the second click restores videoContentEnabled
        // alone and streaming stays off.
        if (cfg.videoContentEnabled) {
            cfg.videoContentEnabled = false;
            offRow_->activate();
            cfg.videoStreamingActive = false;
            streamRow_->deactivate();
        } else {
            cfg.videoContentEnabled = true;
            offRow_->deactivate();
            if (!local) {
                cfg.videoStreamingActive = true;
                streamRow_->activate();
            }
        }
    } else if (&row == downloadRow_.get()) {
        if (!local) sendNotification(F::START_FULL_DOWNLOAD_CMD);
    } else if (&row == deleteRow_.get()) {
        if (!local) return;
        auto* w = wording();
        if (!w) return;
        // Nothing is deleted at this point. The box carries the notification names for both
        // answers, and the removal itself is done in handleVideoDeleteAccept.
        auto question = std::make_shared<AlertBoxContentObject>();
        question->headText = w->getWordingById("settings_video_delete_alert_title");
        question->bodyText = w->getWordingById("settings_video_delete_alert_text");
        question->acceptText = w->getWordingById("settings_video_delete_alert_button_yes");
        question->declineText = w->getWordingById("settings_video_delete_alert_button_no");
        question->acceptNotification = F::VIDEO_DELETE_ACCEPT_INF;
        question->declineNotification = F::VIDEO_DELETE_DECLINE_INF;
        sendNotification(F::SHOW_ALERTBOX_CMD, question);
    }
}

void SettingsMediator::handleVideoDeleteAccept() {
    auto* assets = facade().retrieveProxy<AssetDownloadProxy>(AssetDownloadProxy::NAME);
    const bool removed = assets && assets->removeVideoAssets();
    debug(NAME + " videos deleted: " + (removed ? "yes" : "no"));
    auto& cfg = config();
    // While the files were local, updateVideoButtons kept streaming off. It must be switched on
    // before the next call, or that call would find content enabled but no reason to mark the
    // stream row. If videos are turned off they stay off, and a failed removal leaves the flag
    // alone.
    if (removed && cfg.videoContentEnabled) cfg.videoStreamingActive = true;
    updateVideoButtons();
}

}  // namespace zz
