/*
 * Drives web requests on one worker thread around a curl multi handle. Start and Cancel queue a
 * state under the mutex and wake the worker; Run takes both queues, removes and begins transfers,
 * lets curl progress, reaps what ended and sleeps until there is more to do. The multi handle
 * belongs to the worker while it runs, apart from Wake. Destruction sets stopping, wakes the
 * worker and joins it, and Shutdown ends whatever is left as aborted.
 */
#include "engine/net/WebRequestTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/Thread.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/LocalFileReader.h"
#include "engine/net/WebRequestState.h"
#include "engine/net/WebUrl.h"

namespace engine {

namespace {

// How long the loop sleeps when nothing happens; curl shortens it for its own time-outs and
// curl_multi_wakeup ends it early.
constexpr int IdleWaitMilliseconds = 1000;

void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct WebRequestTransport::Worker {
    // Guarded by mutex: what the owners hand over.
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<WebRequestState>> starts;
    std::vector<std::shared_ptr<WebRequestState>> cancels;
    Poster poster;
    bool stopping = false;

    CURLM* multi = nullptr;
    // Mirrors transfers.size() for ActiveTransfers, since the map itself may not be read from
    // other threads.
    std::atomic<std::size_t> activeCount{0};
    // Worker thread only.
    std::unordered_map<const WebRequestState*, std::unique_ptr<CurlTransfer>> transfers;
    std::unique_ptr<Thread> thread;

    // curl_multi_wakeup may be called from another thread. A wake that arrives before the worker
    // polls makes the next poll return at once, so work queued just after the swap in Run is not
    // left waiting.
    void Wake() { curl_multi_wakeup(multi); }
    void Run();
    void Remove(const WebRequestState* state);
    void Begin(const std::shared_ptr<WebRequestState>& state);
    void ReapFinished();
    void Shutdown();
};

void WebRequestTransport::Worker::Run() {
    while (true) {
        std::vector<std::shared_ptr<WebRequestState>> newStarts;
        std::vector<std::shared_ptr<WebRequestState>> newCancels;
        {
            std::lock_guard lock(mutex);
            if (stopping) {
                break;
            }
            // Swapping keeps the lock short: the transfers, file reads and callbacks below run
            // unlocked, so they may call Start or Cancel without deadlock.
            newStarts.swap(starts);
            newCancels.swap(cancels);
        }
        // Cancels first: a request aborted before it was started is then simply skipped below.
        for (const auto& state : newCancels) {
            Remove(state.get());
        }
        for (const auto& state : newStarts) {
            Begin(state);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        ReapFinished();
        curl_multi_poll(multi, nullptr, 0, IdleWaitMilliseconds, nullptr);
    }
    Shutdown();
}

void WebRequestTransport::Worker::Remove(const WebRequestState* state) {
    auto found = transfers.find(state);
    // Nothing is found when the request never became a transfer or has already been reaped.
    if (found == transfers.end()) {
        return;
    }
    curl_multi_remove_handle(multi, found->second->Handle());
    transfers.erase(found);
    activeCount.store(transfers.size(), std::memory_order_relaxed);
}

void WebRequestTransport::Worker::Begin(const std::shared_ptr<WebRequestState>& state) {
    if (state->IsFinished()) {
        return;
    }
    // A file read completes before Begin returns; it never enters transfers and is not counted as
    // active.
    if (WebUrl::IsFileUrl(state->url)) {
        LocalFileReader::Run(*state);
        return;
    }
    std::unique_ptr<CurlTransfer> transfer = CurlTransfer::Create(state);
    if (!transfer) {
        return;
    }
    if (curl_multi_add_handle(multi, transfer->Handle()) != CURLM_OK) {
        state->Finish([&] { return WebRequestState::Aborted(); });
        return;
    }
    transfers.emplace(state.get(), std::move(transfer));
    activeCount.store(transfers.size(), std::memory_order_relaxed);
}

void WebRequestTransport::Worker::ReapFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* transfer = static_cast<CurlTransfer*>(owner);
        CURLcode result = message->data.result;
        // The message lives in the multi handle; read it all before removing the easy handle.
        const WebRequestState* state = &transfer->State();
        // Complete comes before Remove, which destroys the transfer. The transfer shares ownership
        // of its state, so the key stays valid until the entry is found and erased.
        transfer->Complete(result);
        Remove(state);
    }
}

void WebRequestTransport::Worker::Shutdown() {
    // Nobody may be called back while the process winds down; the owners only see the requests end.
    std::vector<std::shared_ptr<WebRequestState>> orphans;
    {
        std::lock_guard lock(mutex);
        orphans.swap(starts);
        // Abort finishes a state before it queues the cancel, so these need no result; their
        // transfers are cleared below.
        cancels.clear();
    }
    for (auto& [state, transfer] : transfers) {
        transfer->State().Finish([] { return WebRequestState::Aborted(); }, false);
        curl_multi_remove_handle(multi, transfer->Handle());
    }
    transfers.clear();
    activeCount.store(0, std::memory_order_relaxed);
    for (const auto& state : orphans) {
        state->Finish([] { return WebRequestState::Aborted(); }, false);
    }
}

WebRequestTransport::WebRequestTransport() : _worker(std::make_unique<Worker>()) {
    InitialiseCurl();
    _worker->multi = curl_multi_init();
    // The thread comes last because Run uses the multi handle from its first pass.
    _worker->thread = std::make_unique<Thread>([worker = _worker.get()] { worker->Run(); }, "HTTP transport");
    _worker->thread->Start();
}

WebRequestTransport::~WebRequestTransport() {
    {
        std::lock_guard lock(_worker->mutex);
        _worker->stopping = true;
    }
    _worker->Wake();
    // The worker detaches its easy handles in Shutdown, so the multi handle may be cleaned up only
    // after the join.
    _worker->thread->Join();
    curl_multi_cleanup(_worker->multi);
}

WebRequestTransport& WebRequestTransport::Shared() {
    static WebRequestTransport shared;
    return shared;
}

void WebRequestTransport::SetMainThreadPoster(Poster poster) {
    std::lock_guard lock(_worker->mutex);
    _worker->poster = std::move(poster);
}

// Send copies the result into the request, so a poster set later affects only requests sent after
// it.
WebRequestTransport::Poster WebRequestTransport::MainThreadPoster() const {
    std::lock_guard lock(_worker->mutex);
    return _worker->poster;
}

std::size_t WebRequestTransport::ActiveTransfers() const {
    return _worker->activeCount.load(std::memory_order_relaxed);
}

void WebRequestTransport::Start(std::shared_ptr<WebRequestState> state) {
    {
        std::lock_guard lock(_worker->mutex);
        // The flag and the queue share the mutex, so a state is either queued before stopping is
        // set, and the worker still picks it up, or refused here.
        if (_worker->stopping) {
            state->Finish([] { return WebRequestState::Aborted(); }, false);
            return;
        }
        _worker->starts.push_back(std::move(state));
    }
    _worker->Wake();
}

void WebRequestTransport::Cancel(std::shared_ptr<WebRequestState> state) {
    {
        std::lock_guard lock(_worker->mutex);
        _worker->cancels.push_back(std::move(state));
    }
    _worker->Wake();
}

}  // namespace engine
