#include "model/FallbackTransfer.h"

#include <algorithm>

#include "runtime/io/Files.h"

namespace zz {

FallbackDownloadTask::FallbackDownloadTask(rt::HttpClient& http, std::string sessionID, std::string remoteURL,
                                           std::string localPath)
    : http_(http),
      sessionID_(std::move(sessionID)),
      remoteURL_(std::move(remoteURL)),
      localPath_(std::move(localPath)) {}

FallbackDownloadTask::~FallbackDownloadTask() { cancel(); }

void FallbackDownloadTask::resume() {
    if (load_ != 0) return;
    rt::HttpHandlers handlers;
    handlers.progress = [this](const rt::HttpProgress& p) {
        if (listener_) listener_->onTaskProgress(p.loaded, p.total);
    };
    handlers.done = [this](rt::HttpResult& result) { onLoaded(result); };
    load_ = http_.get(remoteURL_, rt::HttpMode::WholeUncached, std::move(handlers));
}

void FallbackDownloadTask::cancel() {
    if (load_ == 0) return;
    http_.cancel(load_);
    load_ = 0;
}

void FallbackDownloadTask::onLoaded(rt::HttpResult& result) {
    load_ = 0;
    if (!result.ok) {
        if (listener_) listener_->onTaskError(result.error);
        return;
    }
    // The whole archive goes to disk at once, replacing what was there; a target that cannot be
    // written is an error, so the download does not wait for a completion that never comes.
    std::string failure = rt::io::writeFileReplacing(localPath_, result.body);
    std::string().swap(result.body);
    if (!failure.empty()) {
        if (listener_) listener_->onTaskError(failure);
        return;
    }
    if (listener_) listener_->onTaskComplete();
}

void FallbackTransfer::initializeSession(const std::string& sessionId) {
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
    return std::make_shared<FallbackDownloadTask>(http_, sessionId, remoteURL, localPath);
}

}  // namespace zz
