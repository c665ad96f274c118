#pragma once

#include <deque>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpClient.h"
#include "game/HttpPlugin/Runtime/DownloadingQueue/DownloadFileRequest.h"

namespace Http {

// Performs file downloads one at a time, first in first out, on the main thread. The first Enqueue
// of an idle queue starts a run (InProgress is set before its first wait, so requests enqueued
// meanwhile join it); each download is the client's DownloadFile with IfNonMatch and a default
// uniform repeater, sent with the queue's token. When a run ends (empty queue, or the execution
// token cancelled), what is still queued completes cancelled. Shared object (std::make_shared):
// a run keeps its queue alive.
class DownloadingQueue : public std::enable_shared_from_this<DownloadingQueue> {
public:
    explicit DownloadingQueue(std::shared_ptr<IHttpClient> httpClient);

    void Enqueue(std::shared_ptr<DownloadFileRequest> request);
    // Affects only runs started after it.
    void SetExecutionCancellationToken(engine::CancellationToken token) {
        executionCancellationToken = std::move(token);
    }
    bool InProgress() const { return inProgress; }

private:
    static engine::Task<> ExecuteAsync(std::shared_ptr<DownloadingQueue> self,
                                       engine::CancellationToken token);

    std::shared_ptr<IHttpClient> httpClient;
    std::deque<std::shared_ptr<DownloadFileRequest>> queue;
    engine::CancellationToken executionCancellationToken;
    bool inProgress = false;
};

}  // namespace Http
