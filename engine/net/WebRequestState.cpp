/*
 * Settles which side finishes a request and delivers the completion callback: _finishMutex lets
 * one Finish publish the response, and _callbackMonitor orders the callback against Dispose.
 */
#include "engine/net/WebRequestState.h"

namespace engine {

bool WebRequestState::Finish(const std::function<WebResponseData()>& produce, bool notify) {
    {
        std::lock_guard lock(_finishMutex);
        if (_finished.load(std::memory_order_relaxed)) {
            return false;
        }
        _response = produce();
        // The release store pairs with the acquire load in IsFinished, so a reader that sees true
        // also sees the whole response.
        _finished.store(true, std::memory_order_release);
    }
    if (notify) {
        Notify();
    }
    return true;
}

void WebRequestState::ReleaseBody() {
    if (IsFinished()) {
        std::string().swap(_response.body);
    }
}

void WebRequestState::Dispose() {
    std::lock_guard lock(_callbackMonitor);
    _disposed.store(true, std::memory_order_release);
    completionCallback = nullptr;
}

WebResponseData WebRequestState::Aborted() {
    WebResponseData response;
    response.networkError = true;
    response.error = "Request aborted";
    return response;
}

void WebRequestState::Notify() {
    std::function<void()> callback;
    {
        std::lock_guard lock(_callbackMonitor);
        if (_disposed.load(std::memory_order_relaxed) || !completionCallback) {
            return;
        }
        // Copied, because a callback that disposes its own request clears completionCallback while
        // it is still running.
        callback = completionCallback;
    }
    if (poster) {
        // The disposed check runs where the callback runs, on the main thread, where Dispose is called.
        poster([self = shared_from_this(), callback = std::move(callback)] {
            if (!self->IsDisposed()) {
                callback();
            }
        });
        return;
    }
    std::lock_guard lock(_callbackMonitor);
    // Dispose may have run since the first lock was released, so the flag is tested again.
    if (!_disposed.load(std::memory_order_relaxed)) {
        callback();
    }
}

}  // namespace engine
