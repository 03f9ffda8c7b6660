/*
 * Fetches files over HTTP inside the running app and tells each task's listener how it went. The
 * service hands out idle tasks that share its HTTP client; resume() ties a task to one request
 * through load_ and partial_, and cancel() or onLoaded() ends that tie, so the task can be resumed
 * again.
 */
#include "model/FallbackTransfer.h"

#include <algorithm>

#include "runtime/io/Files.h"

namespace zz {

FallbackDownloadTask::FallbackDownloadTask(rt::HttpClient& http, std::string sessionID, std::string remoteURL,
                                           std::string localPath, FreeSpaceProbe freeSpace)
    : http_(http),
      sessionID_(std::move(sessionID)),
      remoteURL_(std::move(remoteURL)),
      localPath_(std::move(localPath)),
      freeSpace_(std::move(freeSpace)) {}

// The request's handlers hold a bare `this`, so a running load has to be stopped before the
// members go.
FallbackDownloadTask::~FallbackDownloadTask() { cancel(); }

void FallbackDownloadTask::resume() {
    // A second request would overwrite the id in load_, and the first could no longer be
    // cancelled.
    if (load_ != 0) return;
    rt::HttpHandlers handlers;
    handlers.progress = [this](const rt::HttpProgress& p) {
        if (listener_) listener_->onTaskProgress(p.loaded, p.total);
    };
    handlers.done = [this](rt::HttpResult& result) { onLoaded(result); };
    std::filesystem::path target(localPath_);
    if (target.has_parent_path()) rt::io::makeFolders(target.parent_path());
    // Being in the target's own folder keeps the partial file on the same volume, which the rename
    // in onLoaded() relies on.
    partial_ = rt::io::temporaryPathBeside(target);
    rt::HttpOptions options;
    options.saveTo = partial_;
    // Measured afresh at each start, once the target's folder has been made.
    if (freeSpace_) options.maxBodyBytes = freeSpace_(target.parent_path());
    load_ = http_.get(remoteURL_, rt::HttpMode::WholeUncached, std::move(handlers), std::move(options));
}

void FallbackDownloadTask::cancel() {
    if (load_ == 0) return;
    http_.cancel(load_);
    load_ = 0;
    removePartial();
}

void FallbackDownloadTask::removePartial() {
    if (!partial_.empty()) rt::io::removeFile(partial_);
    partial_.clear();
}

void FallbackDownloadTask::onLoaded(rt::HttpResult& result) {
    // Cleared before any report, so a listener may call resume() from inside onTaskError() to try
    // again; with the old id still set, that call would return at once.
    load_ = 0;
    if (!result.ok) {
        removePartial();
        if (listener_) listener_->onTaskError(result.error);
        return;
    }
    // The complete file takes the target's place; a target that cannot be replaced is an error,
    // so the download does not wait for a completion that never comes.
    std::error_code ec;
    std::filesystem::rename(partial_, localPath_, ec);
    if (ec) {
        removePartial();
        if (listener_) listener_->onTaskError("cannot write " + localPath_ + ": " + ec.message());
        return;
    }
    // The file now lives under the target's name, so the path is just forgotten, with nothing to
    // delete.
    partial_.clear();
    if (listener_) listener_->onTaskComplete();
}

void FallbackTransfer::initializeSession(const std::string& sessionId) {
    // Recorded before the report, so isSessionInitialized() already answers true to whoever
    // receives it.
    sessions_.push_back(sessionId);
    reportSessionInitialized(sessionId, {});
    reportInfo("support", "Native background transfer is not supported on this platform.");
}

bool FallbackTransfer::isSessionInitialized(const std::string& sessionId) const {
    return std::find(sessions_.begin(), sessions_.end(), sessionId) != sessions_.end();
}

std::shared_ptr<DownloadTask> FallbackTransfer::createDownloadTask(const std::string& sessionId,
                                                                   const std::string& remoteURL,
                                                                   const std::string& localPath) {
    return std::make_shared<FallbackDownloadTask>(http_, sessionId, remoteURL, localPath, freeSpace_);
}

}  // namespace zz
