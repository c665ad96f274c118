/*
 * Takes requests from a queue and downloads them one after another in a single coroutine run.
 * Enqueue starts a run only when none is active; otherwise the active run picks the request up.
 * Each request taken is completed with a result, a cancellation or an exception, and a failed one
 * does not stop those behind it.
 */
#include "game/HttpPlugin/Runtime/DownloadingQueue/DownloadingQueue.h"

#include "engine/base/Exceptions.h"
#include "game/HttpPlugin/Runtime/HttpDownloadFileRequestExtensions.h"
#include "game/HttpPlugin/Runtime/HttpResponseCode.h"
#include "game/HttpPlugin/Runtime/Policies/RepeaterExtensions.h"

namespace Http {

DownloadingQueue::DownloadingQueue(std::shared_ptr<IHttpClient> client) : httpClient(std::move(client)) {}

void DownloadingQueue::Enqueue(std::shared_ptr<DownloadFileRequest> request) {
    queue.push_back(std::move(request));
    if (!inProgress) {
        inProgress = true;
        ExecuteAsync(shared_from_this(), executionCancellationToken).Forget("DownloadingQueue");
    }
}

engine::Task<> DownloadingQueue::ExecuteAsync(std::shared_ptr<DownloadingQueue> self,
                                              engine::CancellationToken token) {
    self->inProgress = true;
    while (!self->queue.empty() && !token.IsCancellationRequested()) {
        std::shared_ptr<DownloadFileRequest> request = self->queue.front();
        self->queue.pop_front();
        std::exception_ptr failure;
        bool canceled = false;
        try {
            // Building the request is inside the try too, so an exception from it fails this
            // request alone and the loop goes on.
            auto download = HttpDownloadFileRequestExtensions::IfNonMatch(
                self->httpClient->DownloadFile(request->Url(), request->Path()), request->ETag());
            auto response =
                co_await UniformRepeaterExtensions::AddUniformRepeater(download)->SendAsync(token);
            const std::int32_t code = response->ResponseCode();
            if (code == HttpResponseCode::Ok) {
                request->TrySetResult({code, response->OutputPath(), response->ETag()});
            } else if (code == HttpResponseCode::NotModified) {
                request->TrySetResult({code, std::nullopt, response->ETag()});
            } else {
                // Other codes are results, not exceptions: a 404 left after the repeater gives up
                // completes the task with 404, no path and no tag.
                request->TrySetResult({code, std::nullopt, std::nullopt});
            }
        } catch (const engine::OperationCanceledException&) {
            canceled = true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (canceled) {
            request->TrySetCanceled();
        } else if (failure) {
            request->TrySetException(failure);
        }
    }
    // Has work only when the token stopped the loop: with three requests queued and the token
    // cancelled during the first, the other two are completed here. inProgress is still true, so a
    // request added meanwhile is cancelled too instead of starting a second run.
    while (!self->queue.empty()) {
        self->queue.front()->TrySetCanceled();
        self->queue.pop_front();
    }
    self->inProgress = false;
}

}  // namespace Http
