#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zz {

// Reports of one download task.
class DownloadTaskListener {
public:
    virtual ~DownloadTaskListener() = default;
    // Bytes written so far and the total; the total is absent when the server gives no size.
    virtual void onTaskProgress(std::uint64_t bytesWritten, std::optional<std::uint64_t> totalBytes) = 0;
    virtual void onTaskComplete() = 0;
    virtual void onTaskError(const std::string& text) = 0;
};

// A transfer of one remote file into one local file, made by the background-transfer service.
class DownloadTask {
public:
    virtual ~DownloadTask() = default;
    virtual const std::string& sessionID() const = 0;
    virtual const std::string& remoteURL() const = 0;
    virtual const std::string& localPath() const = 0;
    virtual void resume() = 0;
    virtual void cancel() = 0;
    // One listener at a time; nullptr detaches it.
    void setListener(DownloadTaskListener* listener) { listener_ = listener; }
    DownloadTaskListener* listener() const { return listener_; }

protected:
    DownloadTaskListener* listener_ = nullptr;
};

// Reports of the service about its sessions.
class TransferSessionListener {
public:
    virtual ~TransferSessionListener() = default;
    virtual void onSessionInitialized(const std::string& sessionId,
                                      const std::vector<std::shared_ptr<DownloadTask>>& runningTasks) = 0;
    virtual void onTransferInfo(const std::string& tag, const std::string& message) = 0;
};

// The operating system's background-transfer service: transfers that go on while the app is
// suspended and are handed back after a restart. A session is initialized before tasks are made.
class BackgroundTransferService {
public:
    virtual ~BackgroundTransferService() = default;
    virtual void initializeSession(const std::string& sessionId) = 0;
    virtual bool isSessionInitialized(const std::string& sessionId) const = 0;
    virtual std::shared_ptr<DownloadTask> createDownloadTask(const std::string& sessionId,
                                                             const std::string& remoteURL,
                                                             const std::string& localPath) = 0;

    void addSessionListener(TransferSessionListener* listener);
    void removeSessionListener(TransferSessionListener* listener);

protected:
    void reportSessionInitialized(const std::string& sessionId,
                                  const std::vector<std::shared_ptr<DownloadTask>>& runningTasks);
    void reportInfo(const std::string& tag, const std::string& message);

private:
    std::vector<TransferSessionListener*> listeners_;
};

}  // namespace zz
