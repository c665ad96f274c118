#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Monitor.h"
#include "engine/net/WebResponseData.h"

namespace engine {

class WebRequestTransport;

enum class WebRequestMethod { Get, Post };

// The part of a web request shared between its owner (a WebRequest on the main thread) and the
// transport's worker thread. The request fields are fixed before the worker first sees the state;
// the response is published exactly once, by whichever side finishes first (the worker with the
// real outcome, or the owner aborting), and is read only after IsFinished() reports true.
class WebRequestState : public std::enable_shared_from_this<WebRequestState> {
public:
    using Poster = std::function<void(std::function<void()>)>;

    // Request, fixed at Send.
    WebRequestMethod method = WebRequestMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string uploadBody;
    std::string uploadContentType;
    // Non-empty: the body goes to this file instead of memory.
    std::string outputPath;
    // Whole seconds for the entire request; 0 when the caller gave none (the default stall limit).
    int timeoutSeconds = 0;
    std::function<void()> completionCallback;
    Poster poster;
    WebRequestTransport* transport = nullptr;

    // Progress, written by the worker while the transfer runs.
    std::atomic<std::uint64_t> bytesReceived{0};
    std::atomic<std::uint64_t> bytesExpected{0};

    bool IsFinished() const { return _finished.load(std::memory_order_acquire); }

    // Publishes the response made by `produce` unless the request already finished; `produce` runs
    // under the finish lock, so work that must not happen for a lost race (committing a downloaded
    // file) belongs inside it. Returns whether this call finished the request. With `notify` the
    // completion callback is delivered afterwards.
    bool Finish(const std::function<WebResponseData()>& produce, bool notify = true);

    const WebResponseData& Response() const { return _response; }
    // Frees the body of a finished request.
    void ReleaseBody();

    // After this the completion callback is never invoked, even when already posted.
    void Dispose();
    bool IsDisposed() const { return _disposed.load(std::memory_order_acquire); }

    static WebResponseData Aborted();

private:
    void Notify();

    std::mutex _finishMutex;
    std::atomic<bool> _finished{false};
    std::atomic<bool> _disposed{false};
    WebResponseData _response;
    // Held while a callback runs on a non-main thread, so that Dispose waits for it; re-entrant so the
    // callback may dispose its own request.
    Monitor _callbackMonitor;
};

}  // namespace engine
