#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/BackgroundTransfer.h"
#include "runtime/net/HttpClient.h"

namespace zz {

// Free bytes on the volume of a folder; 0 when unknown.
using FreeSpaceProbe = std::function<std::uint64_t(const std::filesystem::path&)>;

// A download task of FallbackTransfer: one GET of the whole file with every cache bypassed. The
// body goes to a temporary file beside the local file as it arrives (an archive never sits in
// memory, whatever size the server names) and takes the local file's place once it is complete.
// A body larger than the free space fails the task.
class FallbackDownloadTask : public DownloadTask {
public:
    FallbackDownloadTask(rt::HttpClient& http, std::string sessionID, std::string remoteURL, std::string localPath,
                         FreeSpaceProbe freeSpace = {});
    ~FallbackDownloadTask() override;

    const std::string& sessionID() const override { return sessionID_; }
    const std::string& remoteURL() const override { return remoteURL_; }
    const std::string& localPath() const override { return localPath_; }
    // Starts the load; a load that has ended (completed, failed or cancelled) starts again from the
    // beginning, and a running one goes on.
    void resume() override;
    // Stops the load; no report follows.
    void cancel() override;
    bool loading() const { return load_ != 0; }

private:
    void onLoaded(rt::HttpResult& result);
    void removePartial();

    rt::HttpClient& http_;
    std::string sessionID_;
    std::string remoteURL_;
    std::string localPath_;
    FreeSpaceProbe freeSpace_;
    std::filesystem::path partial_;  // the body so far, while the load runs
    rt::HttpRequestId load_ = 0;
};

// Stands in for the background-transfer service on systems without one: transfers run only while
// the app runs, inside it, and no task survives the run.
class FallbackTransfer : public BackgroundTransferService {
public:
    explicit FallbackTransfer(rt::HttpClient& http, FreeSpaceProbe freeSpace = {})
        : http_(http), freeSpace_(std::move(freeSpace)) {}

    // Reports the session as initialized with no running tasks, then that native transfer is missing.
    void initializeSession(const std::string& sessionId) override;
    bool isSessionInitialized(const std::string& sessionId) const override;
    // A new task every time; its load is not started.
    std::shared_ptr<DownloadTask> createDownloadTask(const std::string& sessionId, const std::string& remoteURL,
                                                     const std::string& localPath) override;

    const std::vector<std::string>& initializedSessions() const { return sessions_; }

private:
    rt::HttpClient& http_;
    FreeSpaceProbe freeSpace_;
    std::vector<std::string> sessions_;
};

}  // namespace zz
