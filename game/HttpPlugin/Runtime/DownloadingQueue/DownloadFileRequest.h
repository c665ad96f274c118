#pragma once

#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenRegistration.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "game/HttpPlugin/Runtime/DownloadingQueue/DownloadFileResponse.h"

namespace Http {

// One download for the queue: the URL, the target path, the entity tag of the copy already held
// (or none) and the caller's token. Cancelling that token completes the task as cancelled at once;
// the queue still performs the download in its turn and its late result has no effect. Only the
// first completion counts.
class DownloadFileRequest {
public:
    DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                        engine::CancellationToken cancellationToken = {});
    DownloadFileRequest(const DownloadFileRequest&) = delete;
    DownloadFileRequest& operator=(const DownloadFileRequest&) = delete;

    const std::string& Url() const { return url; }
    const std::string& Path() const { return path; }
    const std::optional<std::string>& ETag() const { return eTag; }
    const engine::CancellationToken& CancellationToken() const { return cancellationToken; }
    engine::Task<DownloadFileResponse> Task() const { return completion.GetTask(); }

    bool TrySetResult(DownloadFileResponse response) const {
        return completion.TrySetResult(std::move(response));
    }
    bool TrySetCanceled() const { return completion.TrySetCanceled(); }
    bool TrySetException(std::exception_ptr error) const {
        return completion.TrySetException(std::move(error));
    }

private:
    std::string url;
    std::string path;
    std::optional<std::string> eTag;
    engine::CancellationToken cancellationToken;
    engine::TaskCompletionSource<DownloadFileResponse> completion;
    engine::CancellationTokenRegistration registration;
};

}  // namespace Http
