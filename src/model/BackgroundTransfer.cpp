/*
 * Keeps the session listeners, each at most once, and passes reports on to them. The pointers are
 * not owned, so a listener has to be removed before it is destroyed.
 */
#include "model/BackgroundTransfer.h"

#include <algorithm>

namespace zz {

void BackgroundTransferService::addSessionListener(TransferSessionListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void BackgroundTransferService::removeSessionListener(TransferSessionListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void BackgroundTransferService::reportSessionInitialized(
    const std::string& sessionId, const std::vector<std::shared_ptr<DownloadTask>>& runningTasks) {
    // A hearer may stop listening while it hears.
    auto hearers = listeners_;
    // The copy keeps the loop valid while the list changes; the look into the live list skips a
    // listener removed by an earlier one, and one added meanwhile waits for the next report.
    for (auto* l : hearers)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->onSessionInitialized(sessionId, runningTasks);
}

void BackgroundTransferService::reportInfo(const std::string& tag, const std::string& message) {
    auto hearers = listeners_;
    for (auto* l : hearers)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->onTransferInfo(tag, message);
}

}  // namespace zz
