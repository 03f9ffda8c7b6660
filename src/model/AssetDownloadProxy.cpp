/*
 * Fetches a description of the archives on the server, downloads one archive, unpacks it into a
 * staging folder and puts its contents into the current language's folder. On Android the bytes
 * are streamed to a file here, elsewhere a task of the transfer service does it; both paths meet
 * in transferProgress, transferComplete and transferFailed. From there timers lead on to unpacking
 * or to the error report. Success, failure and cancelling share finishAssetDownload, which
 * releases whatever the attempt still holds. Progress and outcome leave as notifications.
 */
#include "model/AssetDownloadProxy.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ArchiveContents.h"
#include "model/AssetsVersionFile.h"
#include "model/ConfigurationProxy.h"
#include "model/DownloadInfo.h"
#include "model/FallbackTransfer.h"
#include "model/SpeechProxy.h"
#include "runtime/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/io/Files.h"
#include "runtime/io/Xml.h"

namespace zz {

namespace fs = std::filesystem;

const std::string AssetDownloadProxy::IOS_DOWNLOAD_SESSION_ID = ConfigurationProxy::APPLICATION_ID;

namespace {

// Tags of the three kinds of transfer failure and the suffix of an unpacking failure; the parents
// see them inside the error alert.
const std::string kIoErrorTag = "IO error";
const std::string kSecurityErrorTag = "Security error";
const std::string kTaskErrorTag = "Download task error";
const std::string kExtractionErrorSuffix = " (unpacking: extractor error)";
// Folders an archive is unpacked into before it takes the assets' place.
const std::string kStagingPrefix = ".unpacking-";

}  // namespace

AssetDownloadProxy::AssetDownloadProxy(rt::Facade& facade) : rt::Proxy(facade, NAME) {}

// Callbacks of the requests, timers and unpacking capture this, so all that is pending is
// cancelled here. A task only loses its listener and is not cancelled. Files on disk stay;
// removeLeftoversOfEarlierRuns is what clears them.
AssetDownloadProxy::~AssetDownloadProxy() {
    disarmTimers();
    if (infoRequest_ && runtime().http) runtime().http->cancel(infoRequest_);
    if (stream_) {
        if (stream_->request && runtime().http) runtime().http->cancel(stream_->request);
        if (stream_->file) std::fclose(stream_->file);
    }
    if (task_) task_->setListener(nullptr);
    if (extractJob_ && runtime().extractor) runtime().extractor->cancel(extractJob_);
    if (service_) service_->removeSessionListener(this);
}

rt::Runtime& AssetDownloadProxy::runtime() const {
    // The cast is unchecked: this proxy must be registered with an ApplicationFacade.
    return static_cast<ApplicationFacade&>(facade()).runtime();
}

ConfigurationProxy& AssetDownloadProxy::config() const {
    return *facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
}

void AssetDownloadProxy::debug(const std::string& text) const {
    sendNotification(ApplicationFacade::DEBUG_MESSAGE_CMD, NAME + " " + text);
}

// ---------------------------------------------------------------- download description

void AssetDownloadProxy::loadDownloadInfos() {
    auto* http = runtime().http;
    // A repeated call drops the request before it, so only the newest one is left to answer.
    if (infoRequest_) http->cancel(infoRequest_);
    std::string url = config().ASSETS_BASE_URL + "/" + DOWNLOAD_INFO_FILENAME;
    rt::HttpHandlers handlers;
    handlers.progress = [this](const rt::HttpProgress& p) {
        debug("download info progress " + std::to_string(p.loaded) +
              (p.total ? " of " + std::to_string(*p.total) : std::string()));
    };
    handlers.done = [this](rt::HttpResult& r) { onDownloadInfoLoaded(r); };
    // A small file: a longer answer is a failed fetch, and so is a server that stops sending.
    infoRequest_ = http->get(url, rt::HttpMode::Bytes, std::move(handlers),
                             {.maxBodyBytes = DOWNLOAD_INFO_MAX_BYTES, .stallSeconds = DOWNLOAD_INFO_STALL_SECONDS});
}

void AssetDownloadProxy::onDownloadInfoLoaded(rt::HttpResult& result) {
    infoRequest_ = 0;
    if (config().isAirEnvironment() && result.status != 0) debug("download info status " + std::to_string(result.status));
    std::string why;
    if (!result.ok) {
        why = result.error;
    } else if (readDownloadInfo(result.body, why)) {
        sendNotification(ApplicationFacade::INFO_DOWNLOAD_COMPLETE_INF);
        return;
    }
    debug("download info failed: " + why);
    sendNotification(ApplicationFacade::INFO_DOWNLOAD_ERROR_INF);
}

bool AssetDownloadProxy::readDownloadInfo(const std::string& text, std::string& why) {
    downloadinfo::Description description;
    // A description that does not parse leaves the version and archive names of an earlier one
    // untouched.
    if (!downloadinfo::parse(text, description, why)) return false;
    serverAssetsVersion_ = description.version;
    auto take = [this](const std::vector<downloadinfo::Archive>& archives, bool videos) {
        for (const auto& archive : archives) {
            LanguageSettings* language = config().getLanguageSettingsById(archive.language);
            // Languages the configuration does not know are skipped, so the server may list more
            // than the app offers.
            if (!language) continue;
            if (!archive.refusedName.empty()) debug("archive name refused: " + archive.refusedName);
            (videos ? language->videosArchiveFilename : language->speechArchiveFilename) = archive.fileName;
            (videos ? language->videosArchiveFilesize : language->speechArchiveFilesize) = archive.megabytes;
        }
    };
    take(description.videos, true);
    take(description.speech, false);

    if (config().isAirEnvironment() && checkVideoAssetsAvailableForCurrentLanguage())
        config().videoStreamingActive = false;
    return true;
}

// ---------------------------------------------------------------- asset folders

fs::path AssetDownloadProxy::resolved(const std::string& relative) const {
    return config().getResolvedFilePath(relative);
}

// An empty path means there is no device folder. removeInside, the sweep of leftovers and
// startUnpacking all stop on it.
fs::path AssetDownloadProxy::deviceRoot() const {
    if (config().deviceFolder().empty()) return {};
    return config().getResolvedFilePath("");
}

std::string AssetDownloadProxy::getAssetsFolderPathForCurrentLanguage() const {
    const auto& id = config().currentLanguage().id;
    if (id.empty()) return {};
    // If the folder were named "assets", language "de" would give "assets/assets_de". Without a
    // language the result is empty, and the availability checks then answer no.
    return ASSETS_FOLDER + "/" + ASSETS_FOLDER + "_" + id;
}

fs::path AssetDownloadProxy::languageFolder() const {
    auto rel = getAssetsFolderPathForCurrentLanguage();
    return rel.empty() ? fs::path() : resolved(rel);
}

bool AssetDownloadProxy::checkSpeechAssetsAvailableForCurrentLanguage() const {
    auto folder = languageFolder();
    // Only the folder's presence is tested, not its recordings. That is enough for unpacked
    // archives because unpackingDone checks their contents before it places them.
    return !folder.empty() && rt::io::isFolder(folder / ASSETS_SPEECH_FOLDER);
}

bool AssetDownloadProxy::checkVideoAssetsAvailableForCurrentLanguage() const {
    auto folder = languageFolder();
    return !folder.empty() && rt::io::isFolder(folder / ASSETS_INTROS_FOLDER) &&
           rt::io::isFolder(folder / ASSETS_HELP_FOLDER);
}

// In the old structure the folders lie directly in the device folder, with no language level above
// them.
bool AssetDownloadProxy::checkAssetsInOldFolderStructureAvailable() const {
    return rt::io::isFolder(resolved(ASSETS_INTROS_FOLDER)) && rt::io::isFolder(resolved(ASSETS_SPEECH_FOLDER));
}

void AssetDownloadProxy::removeInside(const std::string& relative) {
    // Deletions never leave the device folder, and none happen without one.
    fs::path root = deviceRoot();
    if (root.empty()) return;
    // A failed removal is only logged; callers carry on and are not told.
    std::string err = rt::io::removeTreeInside(resolved(relative), root);
    if (!err.empty()) debug(err);
}

void AssetDownloadProxy::removeLanguageAssets() {
    // This takes the whole assets folder, so every language goes, not just the current one.
    removeInside(ASSETS_FOLDER);
    removeZip();
}

bool AssetDownloadProxy::removeVideoAssets() {
    auto rel = getAssetsFolderPathForCurrentLanguage();
    if (!rel.empty()) {
        removeInside(rel + "/" + ASSETS_INTROS_FOLDER);
        removeInside(rel + "/" + ASSETS_HELP_FOLDER);
    }
    // Answers whether the full set is gone. Because the check needs both folders, losing one of
    // them is enough for true.
    return !checkVideoAssetsAvailableForCurrentLanguage();
}

void AssetDownloadProxy::removeOldAssets() {
    removeInside(ASSETS_INTROS_FOLDER);
    removeInside(ASSETS_SPEECH_FOLDER);
    removeInside(ASSETS_HELP_FOLDER);
    removeZip();
}

void AssetDownloadProxy::removeZip() { removeInside(ASSETS_FILENAME); }

void AssetDownloadProxy::removeLeftoversOfEarlierRuns() {
    // A run that ended in the middle of a download, an unpacking or a save leaves its own files
    // behind: staging folders, partial files and folders set aside. No download runs at start, so
    // none of them is anyone's any more.
    fs::path root = deviceRoot();
    if (root.empty()) return;
    auto sweep = [this, &root](const fs::path& folder, bool top) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            std::string name = entry.path().filename().string();
            // Staging folders and the archive are created directly in the device folder, so those
            // names count as leftovers only at the top; temporary and set-aside names count at
            // each level swept.
            bool leftover = rt::io::isTemporaryName(name) || rt::io::isSetAsideName(name) ||
                            (top && (name.rfind(kStagingPrefix, 0) == 0 || name == ASSETS_FILENAME));
            if (!leftover) continue;
            debug("removing the leftover " + entry.path().string());
            std::string err = rt::io::removeTreeInside(entry.path(), root);
            if (!err.empty()) debug(err);
        }
    };
    sweep(root, true);
    sweep(resolved(ASSETS_FOLDER), false);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(resolved(ASSETS_FOLDER), ec))
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) sweep(entry.path(), false);
}

// ---------------------------------------------------------------- archive download

BackgroundTransferService& AssetDownloadProxy::transferService() {
    // Made on first use, so a service given through setTransferService beforehand is used instead.
    // Without a device the free space probe stays empty.
    if (!service_) {
        const rt::Device* device = runtime().device;
        FreeSpaceProbe freeSpace;
        if (device) freeSpace = [device](const fs::path& folder) { return device->freeSpaceBytes(folder); };
        service_ = std::make_unique<FallbackTransfer>(*runtime().http, std::move(freeSpace));
    }
    return *service_;
}

void AssetDownloadProxy::setTransferService(std::unique_ptr<BackgroundTransferService> service) {
    // The old service must forget this listener before it is replaced. Passing null makes the next
    // transferService call build the fallback again.
    if (service_) service_->removeSessionListener(this);
    service_ = std::move(service);
}

void AssetDownloadProxy::armTimer(double delayMs, std::function<void()> fn) {
    // Each id is kept so that disarmTimers can stop whatever an ended attempt still has waiting.
    attemptTimers_.push_back(runtime().timers->once(delayMs, std::move(fn)));
}

void AssetDownloadProxy::disarmTimers() {
    if (runtime().timers)
        for (auto id : attemptTimers_) runtime().timers->cancel(id);
    attemptTimers_.clear();
}

void AssetDownloadProxy::loadAndExtractAssets(const std::string& url) {
    // A new attempt: whatever the last one left pending must not act on this one.
    disarmTimers();
    downloadUrl_ = url;
    // What this download replaces stays until the new assets are in place, so a failed or
    // cancelled download never costs the speech the child has.
    removeOldLayoutOnSuccess_ = checkAssetsInOldFolderStructureAvailable();
    // Only a new language's speech replaces the other languages: a videos download after a language
    // change must not take the speech still in use.
    const std::string& speech = config().currentLanguage().speechArchiveFilename;
    // Tests whether the address ends in the speech archive's name: "x/speech_de.zip" matches
    // "speech_de.zip". The empty name is ruled out first, since every address ends in an empty
    // string.
    const bool speechArchive = !speech.empty() && url.size() >= speech.size() &&
                               url.compare(url.size() - speech.size(), speech.size(), speech) == 0;
    // Speech already present for this language means a repeated download, and that leaves the
    // other languages alone. The test has to be made now, because by the time of removal the new
    // speech is in place.
    removeOtherLanguagesOnSuccess_ =
        !config().IS_TRADE_FAIR_VERSION && speechArchive && !checkSpeechAssetsAvailableForCurrentLanguage();

    if (config().isAndroidEnvironment()) {
        startStream();
        return;
    }
    // A task still held belongs to an attempt that has not ended, as finishAssetDownload drops it;
    // it is resumed rather than made anew.
    if (task_) {
        resumeTask();
    } else if (transferService().isSessionInitialized(IOS_DOWNLOAD_SESSION_ID)) {
        createTask();
    } else {
        // Set before the call, so an answer that comes while initializeSession is still running is
        // accepted as well.
        awaitingSession_ = true;
        transferService().addSessionListener(this);
        transferService().initializeSession(IOS_DOWNLOAD_SESSION_ID);
    }
}

void AssetDownloadProxy::onSessionInitialized(const std::string& sessionId,
                                              const std::vector<std::shared_ptr<DownloadTask>>& runningTasks) {
    // finishAssetDownload clears the flag, so an answer that arrives after a cancel starts
    // nothing.
    if (!awaitingSession_ || sessionId != IOS_DOWNLOAD_SESSION_ID) return;
    awaitingSession_ = false;
    // Downloads the session is already running are taken over; a new task is created only if there
    // are none.
    for (const auto& running : runningTasks) {
        task_ = running;
        resumeTask();
    }
    if (!task_) createTask();
}

void AssetDownloadProxy::onTransferInfo(const std::string& tag, const std::string& message) {
    debug("transfer info " + tag + ": " + message);
}

void AssetDownloadProxy::createTask() {
    // The task writes to the same path as the stream does, which lets transferComplete and
    // startUnpacking serve both.
    task_ = transferService().createDownloadTask(IOS_DOWNLOAD_SESSION_ID, downloadUrl_,
                                                 resolved(ASSETS_FILENAME).string());
    resumeTask();
}

void AssetDownloadProxy::resumeTask() {
    if (!task_) return;
    task_->setListener(nullptr);
    // The listener is in place before the task resumes, so events sent during resume are not
    // missed.
    task_->setListener(this);
    task_->resume();
}

void AssetDownloadProxy::startStream() {
    auto* http = runtime().http;
    if (stream_) {
        // The old request has to be cancelled before its Stream is replaced below, because its
        // handlers hold a raw pointer to it.
        if (stream_->request) http->cancel(stream_->request);
        closeStreamFile();
    }
    stream_ = std::make_unique<Stream>();
    fs::path target = resolved(ASSETS_FILENAME);
    rt::io::makeFolders(target.parent_path());
    // Opening with "wb" empties an existing file: a streamed download begins at the first byte and
    // never continues an earlier one.
    stream_->file = std::fopen(target.c_str(), "wb");
    if (!stream_->file) {
        transferFailed(kIoErrorTag, "cannot open " + target.string() + ": " + std::strerror(errno));
        return;
    }
    Stream* s = stream_.get();
    rt::HttpHandlers handlers;
    // Chunks are only gathered in memory. They reach the file in transferProgress once more than
    // WRITE_THRESHOLD_BYTES are waiting, and the rest in transferComplete.
    handlers.chunk = [s](std::string_view bytes) { s->waiting.append(bytes); };
    handlers.progress = [this](const rt::HttpProgress& p) { transferProgress(p.loaded, p.total); };
    handlers.done = [this, s](rt::HttpResult& r) {
        // The request has ended, so its id is cleared before anything that might try to cancel it.
        s->request = 0;
        if (r.ok) transferComplete();
        else transferFailed(r.securityRefusal ? kSecurityErrorTag : kIoErrorTag, r.error);
    };
    // An archive larger than the free space cannot be kept; it fails as soon as that is clear.
    rt::HttpOptions options;
    if (runtime().device) options.maxBodyBytes = runtime().device->freeSpaceBytes(target.parent_path());
    s->request = http->get(downloadUrl_, rt::HttpMode::Stream, std::move(handlers), std::move(options));
}

// With no open file there is nothing to write and the answer is true. The buffer is emptied even
// when the write fails, so after a false the file has a gap and the attempt must end, as both
// callers see to.
bool AssetDownloadProxy::writeWaiting() {
    if (!stream_ || !stream_->file) return true;
    auto& w = stream_->waiting;
    bool ok = std::fwrite(w.data(), 1, w.size(), stream_->file) == w.size();
    w.clear();
    return ok;
}

void AssetDownloadProxy::closeStreamFile() {
    if (stream_ && stream_->file) {
        std::fclose(stream_->file);
        stream_->file = nullptr;
    }
}

void AssetDownloadProxy::onTaskProgress(std::uint64_t bytesWritten, std::optional<std::uint64_t> totalBytes) {
    transferProgress(bytesWritten, totalBytes);
}

void AssetDownloadProxy::onTaskComplete() { transferComplete(); }

void AssetDownloadProxy::onTaskError(const std::string& text) { transferFailed(kTaskErrorTag, text); }

void AssetDownloadProxy::transferProgress(std::uint64_t loaded, std::optional<std::uint64_t> total) {
    // Any progress marks the transfer as alive, which is how a failure waiting out its grace
    // period in transferFailed gets withdrawn.
    transferRunning_ = true;
    // A full disk or other write error shows up here. The request is stopped at once, since more
    // bytes could not repair the file. Further down, 500 of 1500 bytes is 33.3 percent and is sent
    // as 33; a total of 0 counts as unknown, which also avoids dividing by it.
    if (stream_ && stream_->waiting.size() > WRITE_THRESHOLD_BYTES && !writeWaiting()) {
        if (stream_->request) runtime().http->cancel(stream_->request);
        stream_->request = 0;
        transferFailed(kIoErrorTag, "cannot write " + resolved(ASSETS_FILENAME).string());
        return;
    }
    // Without a size there is no percent; the body stays empty rather than carrying no number.
    if (total && *total > 0)
        sendNotification(ApplicationFacade::ASSET_DOWNLOAD_PROGRESS_INF,
                         roundHalfUp(static_cast<double>(loaded) / static_cast<double>(*total) * 100.0));
    else
        sendNotification(ApplicationFacade::ASSET_DOWNLOAD_PROGRESS_INF);
}

void AssetDownloadProxy::transferComplete() {
    transferRunning_ = false;
    if (stream_) {
        // The last bytes seldom reach the threshold, so they are written here, and the file is
        // closed before the extractor reads it by its path.
        bool written = writeWaiting();
        closeStreamFile();
        if (!written) {
            transferFailed(kIoErrorTag, "cannot write " + resolved(ASSETS_FILENAME).string());
            return;
        }
    }
    if (!rt::io::exists(resolved(ASSETS_FILENAME))) {
        sendNotification(ApplicationFacade::ASSET_DOWNLOAD_ERROR_INF, std::string("file is not available"));
        return;
    }
    // Linux keeps no device backups to exclude the archive from.
    armTimer(UNPACK_DELAY_MS, [this] { startUnpacking(); });
}

void AssetDownloadProxy::transferFailed(const std::string& tag, const std::string& text) {
    transferRunning_ = false;
    std::string message = tag + ": " + text;
    // The failure is not reported at once. If progress arrives within FAILURE_GRACE_MS the
    // transfer has recovered and the message is only logged; a new attempt or a cancel disarms the
    // timer, and then nothing is reported.
    armTimer(FAILURE_GRACE_MS, [this, message] {
        if (transferRunning_) {
            debug("transfer recovered after: " + message);
            return;
        }
        // Cleaning up comes before the notification, so a listener that starts a new attempt in
        // answer does not have it torn down here.
        finishAssetDownload();
        sendNotification(ApplicationFacade::ASSET_DOWNLOAD_ERROR_INF, message);
    });
}

// ---------------------------------------------------------------- unpacking

void AssetDownloadProxy::startUnpacking() {
    // Unpacked into a folder of its own first, so that a failed or cancelled unpacking never
    // leaves a partial folder that looks complete.
    fs::path root = deviceRoot();
    // The staging folder lies directly in the device folder, where removeTreeInside may delete it
    // and the sweep for leftovers looks for it. Without a device folder the unpacking fails here.
    auto staging = root.empty() ? std::nullopt : rt::io::makeTemporaryFolder(root, kStagingPrefix);
    if (!staging) {
        unpackingFailed("cannot create a folder to unpack into");
        return;
    }
    // Remembered as a member so that finishAssetDownload can delete it however the attempt ends.
    stagingFolder_ = *staging;
    rt::ExtractHandlers handlers;
    handlers.started = [this] { debug("unpacking started"); };
    handlers.progress = [this](double percent) {
        sendNotification(ApplicationFacade::ASSET_EXTRACTION_PROGRESS_INF, static_cast<int>(roundHalfUp(percent)));
    };
    handlers.failed = [this](const std::string& message) {
        // Cleared first, because finishAssetDownload cancels any job whose id is not 0 and this
        // one is already over.
        extractJob_ = 0;
        unpackingFailed(message);
    };
    handlers.completed = [this] {
        extractJob_ = 0;
        unpackingDone();
    };
    rt::ExtractLimits limits;
    // Measured now, with the archive already on the disk, so the space it takes up is not counted
    // as free.
    if (runtime().device) limits.freeBytes = runtime().device->freeSpaceBytes(stagingFolder_);
    extractJob_ =
        runtime().extractor->unpack(resolved(ASSETS_FILENAME), stagingFolder_, std::move(handlers), limits);
}

void AssetDownloadProxy::unpackingFailed(const std::string& message) {
    // The suffix is added to every failure of this stage, including those found by the checks in
    // unpackingDone and not by the extractor.
    sendNotification(ApplicationFacade::ASSET_DOWNLOAD_ERROR_INF, message + kExtractionErrorSuffix);
    finishAssetDownload();
}

ArchiveKind AssetDownloadProxy::downloadKind() const {
    const auto& language = config().currentLanguage();
    auto slash = downloadUrl_.rfind('/');
    // The text after the last slash is compared: "a/b/videos_de.zip" gives "videos_de.zip". An
    // address with anything after the name matches neither archive and yields Unknown, which is
    // then judged by what it holds. Empty names are excluded because a language without an archive
    // has an empty file name.
    std::string name = slash == std::string::npos ? downloadUrl_ : downloadUrl_.substr(slash + 1);
    if (!name.empty() && name == language.speechArchiveFilename) return ArchiveKind::Speech;
    if (!name.empty() && name == language.videosArchiveFilename) return ArchiveKind::Videos;
    return ArchiveKind::Unknown;
}

void AssetDownloadProxy::unpackingDone() {
    // An archive with nothing usable in it must not replace what the child has.
    std::vector<std::string> recordings;
    // The speech catalogue of the current language is the list a speech archive is measured
    // against. The language must therefore still be the one the download was started for.
    for (const auto& row : SpeechProxy::rowsForLanguage(config().currentLanguage().id))
        recordings.push_back(row.fileName);
    if (auto why = unusableArchiveReason(stagingFolder_, downloadKind(), recordings); !why.empty()) {
        unpackingFailed(why);
        return;
    }
    fs::path target = languageFolder();
    std::string err;
    if (!rt::io::makeFolders(target)) err = "cannot create " + target.string();
    std::error_code ec;
    std::vector<std::string> placed;
    if (err.empty()) {
        for (const auto& entry : fs::directory_iterator(stagingFolder_, ec)) {
            // Each top-level entry, such as "speech", goes to the language folder under its own
            // name. The first error ends the loop, and removeReplacedAssets is then never reached.
            err = rt::io::replaceWith(entry.path(), target / entry.path().filename());
            if (!err.empty()) break;
            // The names are collected so that removeReplacedAssets can tell new entries from old
            // ones.
            placed.push_back(entry.path().filename().string());
        }
    }
    if (!err.empty()) {
        unpackingFailed(err);
        return;
    }
    // Old assets are deleted only at this point, with every new entry in its place.
    removeReplacedAssets(placed);
    fs::path root = deviceRoot();
    // A version that is not a finite number cannot be recorded. The version file is removed in
    // that case, so that an older number does not describe the new assets.
    if (std::isfinite(serverAssetsVersion_)) err = assetsversion::write(root, serverAssetsVersion_);
    else assetsversion::remove(root);  // the version of what came is not known
    // Failing to store the version does not undo the download; it is logged and completion is
    // still reported.
    if (!err.empty()) debug("cannot keep the assets version: " + err);
    // Listeners run before finishAssetDownload has updated and saved the settings, so
    // assetsLanguage and localAssetsVersion are not yet brought up to date for them.
    sendNotification(ApplicationFacade::ASSET_DOWNLOAD_COMPLETED_INF);
    finishAssetDownload();
}

void AssetDownloadProxy::removeReplacedAssets(const std::vector<std::string>& placed) {
    if (removeOldLayoutOnSuccess_) removeOldAssets();
    // Cleared once used; loadAndExtractAssets works out both removal flags afresh for each
    // attempt.
    removeOldLayoutOnSuccess_ = false;
    std::error_code ec;
    std::string mine = languageFolder().filename().string();
    if (removeOtherLanguagesOnSuccess_ || assetsOutdated_) {
        for (const auto& entry : fs::directory_iterator(resolved(ASSETS_FOLDER), ec)) {
            std::string name = entry.path().filename().string();
            // With "de" as the current language its own folder and the version file stay, while
            // the folders of all other languages go.
            if (name != mine && ASSETS_FOLDER + "/" + name != assetsversion::FILE_PATH)
                removeInside(ASSETS_FOLDER + "/" + name);
        }
    }
    if (assetsOutdated_) {
        // Of the current language only what this archive brought is of the new version.
        std::string folder = getAssetsFolderPathForCurrentLanguage();
        for (const auto& entry : fs::directory_iterator(languageFolder(), ec)) {
            std::string name = entry.path().filename().string();
            // If an outdated set is renewed by a speech archive, "speech" stays, and "intro" and
            // "help" are deleted, as they belong to the old version and need a download of their
            // own.
            if (std::find(placed.begin(), placed.end(), name) == placed.end()) removeInside(folder + "/" + name);
        }
        assetsOutdated_ = false;
    }
}

void AssetDownloadProxy::replaceAllAssetsOnNextDownload() {
    // Nothing is deleted yet. The mark outlasts failed and cancelled attempts, and
    // removeReplacedAssets clears it once an archive has been placed; until then the old files
    // remain in use.
    assetsOutdated_ = true;
    // Videos are streamed in the meantime, until readDownloadInfo finds them on the device or the
    // setting is changed elsewhere.
    if (config().videoContentEnabled) config().videoStreamingActive = true;
}

// ---------------------------------------------------------------- the common end

void AssetDownloadProxy::cancelAssetLoading() { finishAssetDownload(); }

// May be called at any stage, and also twice, because each resource is tested before it is
// released. It sends no notification of the outcome; that is left to the callers.
void AssetDownloadProxy::finishAssetDownload() {
    disarmTimers();
    awaitingSession_ = false;
    transferRunning_ = false;
    if (stream_) {
        // The request goes before the Stream it points into, and the file is closed before
        // removeZip deletes it.
        if (stream_->request) runtime().http->cancel(stream_->request);
        closeStreamFile();
        stream_.reset();
    } else if (task_) {
        // The listener is detached first, so that cancelling cannot come back as a task error and
        // arm a new failure timer.
        task_->setListener(nullptr);
        task_->cancel();
        task_.reset();
    }
    if (extractJob_) {
        // The extractor is stopped before its folder is deleted; otherwise it could still be
        // writing there.
        runtime().extractor->cancel(extractJob_);
        extractJob_ = 0;
    }
    if (!stagingFolder_.empty()) {
        rt::io::removeTreeInside(stagingFolder_, deviceRoot());
        stagingFolder_.clear();
    }
    removeZip();
    keepRunningInBackground_ = false;
    auto& c = config();
    c.assetsLanguage = c.currentLanguage().id;
    // Without a description read in this run there is no server version to record; recording
    // "no number" would make the next start delete every asset folder.
    if (!std::isnan(serverAssetsVersion_)) c.localAssetsVersion = serverAssetsVersion_;
    c.saveSettingsFile();
}

void AssetDownloadProxy::handleAppDeactivation() {
    // The stream object lives until finishAssetDownload, so this holds during unpacking as well. A
    // download run by a task does not set the flag.
    if (stream_) {
        keepRunningInBackground_ = true;
        debug("keeps running in the background while the archive streams");
    }
}

void AssetDownloadProxy::handleAppActivation() { debug("app activated"); }

}  // namespace zz
