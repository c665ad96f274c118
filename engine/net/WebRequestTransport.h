#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class WebRequestState;

// Runs web requests on one worker thread that drives every transfer at once through a curl multi
// handle, so any number of requests run side by side without a thread each, and an abort tears its
// connection down at the next wake-up instead of waiting for curl's next progress tick. Local file
// reads run on the same thread. Requests reach it through WebRequest::Send; the application owns
// the shared instance's main-thread poster, set once at start-up.
class WebRequestTransport {
public:
    // Hands a call to the main thread's post queue; may be called from any thread.
    using Poster = std::function<void(std::function<void()>)>;

    WebRequestTransport();
    // Stops the worker; requests still running end as aborted without their completion callbacks.
    ~WebRequestTransport();
    WebRequestTransport(const WebRequestTransport&) = delete;
    WebRequestTransport& operator=(const WebRequestTransport&) = delete;

    // The process-wide transport WebRequest::Send uses.
    static WebRequestTransport& Shared();

    // Completion callbacks of requests sent from now on go through this poster; without one they run
    // on the thread that finished the request (the worker, or the caller of Abort).
    void SetMainThreadPoster(Poster poster);
    Poster MainThreadPoster() const;

    // Transfers the worker currently holds open (started and not yet torn down).
    std::size_t ActiveTransfers() const;

private:
    friend class WebRequest;

    void Start(std::shared_ptr<WebRequestState> state);
    void Cancel(std::shared_ptr<WebRequestState> state);

    struct Worker;
    std::unique_ptr<Worker> _worker;
};

}  // namespace engine
