#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ArchiveContents.h"
#include "model/BackgroundTransfer.h"
#include "runtime/animation/Timers.h"
#include "runtime/archive/Extractor.h"
#include "runtime/mvc/Proxy.h"
#include "runtime/net/HttpClient.h"

namespace rt {
struct Runtime;
}

namespace zz {

class ConfigurationProxy;

// The asset store: the download description read at every start, the per-language asset folders
// with their tests and removals, and the download and unpacking of one archive of the current
// language into its folder.
class AssetDownloadProxy : public rt::Proxy, private DownloadTaskListener, private TransferSessionListener {
public:
    static inline const std::string NAME = "AssetDownloadProxy";
    static inline const std::string ASSETS_FILENAME = "assets.zip";
    static inline const std::string ASSETS_FOLDER = "assets";
    static inline const std::string ASSETS_INTROS_FOLDER = "intro";
    static inline const std::string ASSETS_SPEECH_FOLDER = "speech";
    static inline const std::string ASSETS_HELP_FOLDER = "help";
    static inline const std::string DOWNLOAD_INFO_FILENAME = "downloadinfo_v3.xml";
    // The session of every transfer: the application identifier.
    static const std::string IOS_DOWNLOAD_SESSION_ID;

    static constexpr std::size_t WRITE_THRESHOLD_BYTES = 51200;
    static constexpr std::uint64_t DOWNLOAD_INFO_MAX_BYTES = 1u << 20;
    static constexpr long DOWNLOAD_INFO_STALL_SECONDS = 5;
    static constexpr double UNPACK_DELAY_MS = 1000;
    static constexpr double FAILURE_GRACE_MS = 2000;

    explicit AssetDownloadProxy(rt::Facade& facade);
    ~AssetDownloadProxy() override;

    // The download description.
    void loadDownloadInfos();
    // No number (NaN) until a description has been read in this run.
    double serverAssetsVersion() const { return serverAssetsVersion_; }

    // Asset folders; paths are relative to the device folder.
    std::string getAssetsFolderPathForCurrentLanguage() const;
    bool checkSpeechAssetsAvailableForCurrentLanguage() const;
    bool checkVideoAssetsAvailableForCurrentLanguage() const;
    bool checkAssetsInOldFolderStructureAvailable() const;
    void removeLanguageAssets();
    bool removeVideoAssets();
    void removeOldAssets();
    void removeZip();
    // Removes what an earlier run left behind when it ended mid-way (staging folders, the download
    // target, temporary and set-aside files); only at start, before anything is downloaded.
    void removeLeftoversOfEarlierRuns();
    // The assets on the device are of another version than the server's: they stay in use until a
    // download has put new ones in place, and then everything of the old version goes. Streaming
    // takes over the videos when they are enabled.
    void replaceAllAssetsOnNextDownload();
    bool assetsOutdated() const { return assetsOutdated_; }

    // Archive download and unpacking.
    void loadAndExtractAssets(const std::string& url);
    void cancelAssetLoading();
    void handleAppDeactivation();
    void handleAppActivation();

    // The background-transfer service; FallbackTransfer unless another was given.
    BackgroundTransferService& transferService();
    void setTransferService(std::unique_ptr<BackgroundTransferService> service);

    bool transferRunning() const { return transferRunning_; }
    bool keepsRunningInBackground() const { return keepRunningInBackground_; }
    bool holdsTask() const { return task_ != nullptr; }
    bool holdsStream() const { return stream_ != nullptr; }
    bool unpacking() const { return extractJob_ != 0; }

private:
    struct Stream {
        rt::HttpRequestId request = 0;
        std::string waiting;         // received, not yet written
        std::FILE* file = nullptr;   // the target file, open for appending
    };

    // DownloadTaskListener
    void onTaskProgress(std::uint64_t bytesWritten, std::optional<std::uint64_t> totalBytes) override;
    void onTaskComplete() override;
    void onTaskError(const std::string& text) override;
    // TransferSessionListener
    void onSessionInitialized(const std::string& sessionId,
                              const std::vector<std::shared_ptr<DownloadTask>>& runningTasks) override;
    void onTransferInfo(const std::string& tag, const std::string& message) override;

    void onDownloadInfoLoaded(rt::HttpResult& result);
    bool readDownloadInfo(const std::string& text, std::string& why);

    void startStream();
    bool writeWaiting();
    void closeStreamFile();
    void createTask();
    void resumeTask();

    void transferProgress(std::uint64_t loaded, std::optional<std::uint64_t> total);
    void transferComplete();
    void transferFailed(const std::string& tag, const std::string& text);
    void startUnpacking();
    void unpackingFailed(const std::string& message);
    void unpackingDone();
    // Which archive of the current language the download URL names.
    ArchiveKind downloadKind() const;
    // After a successful unpacking: what the new assets stand in for goes.
    void removeReplacedAssets(const std::vector<std::string>& placed);
    void finishAssetDownload();

    void armTimer(double delayMs, std::function<void()> fn);
    void disarmTimers();

    ConfigurationProxy& config() const;
    rt::Runtime& runtime() const;
    std::filesystem::path resolved(const std::string& relative) const;
    std::filesystem::path deviceRoot() const;
    std::filesystem::path languageFolder() const;
    void removeInside(const std::string& relative);
    void debug(const std::string& text) const;

    double serverAssetsVersion_ = std::numeric_limits<double>::quiet_NaN();
    rt::HttpRequestId infoRequest_ = 0;

    std::string downloadUrl_;
    std::unique_ptr<BackgroundTransferService> service_;
    bool awaitingSession_ = false;
    std::shared_ptr<DownloadTask> task_;
    std::unique_ptr<Stream> stream_;
    bool transferRunning_ = false;
    bool keepRunningInBackground_ = false;
    // A speech download for a language without speech leaves only that language once it succeeds.
    bool removeOtherLanguagesOnSuccess_ = false;
    bool removeOldLayoutOnSuccess_ = false;
    bool assetsOutdated_ = false;
    rt::ExtractJobId extractJob_ = 0;
    std::filesystem::path stagingFolder_;
    // Timers of the current download attempt; a new attempt or the common end disarms them.
    std::vector<rt::Timers::Id> attemptTimers_;
};

}  // namespace zz
