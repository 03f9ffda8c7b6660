#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/mvc/Mediator.h"

namespace rt {
struct Runtime;
class TextField;
}  // namespace rt

namespace zz {

class AssetDownloadProxy;
class ConfigurationProxy;
class DownloadScreenLanguageButton;
class LanguageSettings;
class WordingProxy;

// The download screen: the language choice, the info text with START, one bar for the transfer
// (0 to 80 percent) and the unpacking (80 to 100), cancel, the native error alert with retry, and the
// Internet notice. It serves the speech of the current language and, opened from the video page, its
// videos; a finished speech download leads to the title screen, a finished videos download back to
// the settings.
class AssetDownloadMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "AssetDownloadMediator";
    static constexpr double MAX_PERCENTAGE_FOR_DOWNLOAD = 80;
    static constexpr int FREE_SPACE_NEEDED = 0;
    static inline const std::string DOWNLOAD_TYPE_SPEECH = "download_type_speech";
    static inline const std::string DOWNLOAD_TYPE_VIDEOS = "download_type_videos";
    static constexpr double HEADER_HEIGHT = 195;
    static constexpr uint32_t HEADER_COLOR = 0x504697;

    AssetDownloadMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~AssetDownloadMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // The value the bar and the percent text show for a transfer / unpacking percent.
    static int shownTransferValue(const rt::Body& percent);
    static int shownUnpackingValue(const rt::Body& percent);

    rt::Container& container() const { return *container_; }
    rt::Clip& screen() const { return *screen_; }
    rt::Clip& part(const std::string& name) const;
    rt::TextField& progressText() const { return *progressText_; }
    rt::Container& header() const { return *header_; }
    rt::Clip& headerBackButton() const { return *backButton_; }
    rt::Clip& headerBackButtonDimmed() const { return *backButtonDimmed_; }
    rt::Clip& headline() const { return *headline_; }
    const std::vector<std::unique_ptr<DownloadScreenLanguageButton>>& languageButtons() const { return buttons_; }
    const std::string& downloadType() const { return _downloadType; }
    const std::string& downloadUrl() const { return _downloadUrlString; }

private:
    rt::Runtime& runtime() const;
    ConfigurationProxy& config() const;
    WordingProxy* wording() const;
    AssetDownloadProxy* assets() const;
    void debug(const std::string& text) const;
    rt::ClipPtr child(const char* name);
    void buildHeader();
    std::string archiveUrl(const std::string& fileName) const;

    void updateTextLanguage();
    void showLanguageChoice();
    void showReadyToStart();
    void showInternetNotice();
    void showProgress(int value, bool cancellable);
    void setInfoVisible(bool visible);
    void setLanguageButtonsVisible(bool visible);
    void setDecorationVisible(bool visible);

    void handleLanguageButtonEvents(LanguageSettings* language);
    bool enoughFreeSpace() const;
    void showDiskFull();
    const std::string& archiveToStart() const;
    void setStartAvailable(bool available);
    void handleStartButtonClick();
    void handleCancelButtonClick();
    void handleDownloadError(const std::string& message);
    void handleAlertCancel();
    void handleDownloadCompleted();
    void hideProgress();

    rt::ContainerPtr container_;
    rt::ClipPtr screen_;
    rt::ClipPtr world_, logo_, bg_, loaderbar_, btnStart_, cancelButton_;
    std::shared_ptr<rt::TextField> progressText_, infoPlain_, infoUnicode_;
    rt::ContainerPtr header_;
    rt::ClipPtr backButtonDimmed_, backButton_, headline_;
    std::vector<std::unique_ptr<DownloadScreenLanguageButton>> buttons_;

    std::string _downloadType;
    std::string _downloadUrlString;
};

}  // namespace zz
