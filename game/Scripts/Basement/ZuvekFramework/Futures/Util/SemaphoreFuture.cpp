/*
 * Keeps a limited number of futures running: OnRun starts the first batch, and each finish then
 * starts one queued future or, when nothing is queued or running, completes the semaphore.
 */
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/SemaphoreFuture.h"

namespace Basement::ZuvekFramework::Futures::Util {

SemaphoreFuture::SemaphoreFuture(int simultaneously, const std::vector<IFuturePtr>& futures)
    : _simultaneously(simultaneously) {
    for (const auto& future : futures) {
        if (future) {
            _futures.push_back(future);
        }
    }
}

SemaphoreFuture::~SemaphoreFuture() {
    if (_futureWatcher) {
        for (auto& started : _futureWatcher->futures()) {
            started->RemoveListener(Listener());
        }
    }
}

void SemaphoreFuture::OnRun() {
    _futureWatcher = std::make_unique<ThreadSafe::FutureWatcher>();
    // Nothing would ever finish it otherwise.
    if (_futures.empty()) {
        Complete(false);
        return;
    }
    // The queue is tested each round because a future that finishes inside its Run has already
    // started the next: with A, B and C all doing so, the first StartOne works through all three.
    for (int started = 0; started < _simultaneously && !_futures.empty(); ++started) {
        StartOne();
    }
}

void SemaphoreFuture::StartOne() {
    auto future = _futures.front();
    _futures.pop_front();
    // The watcher has to come before the listener; otherwise the last future would still be
    // counted in OnStartedFinished and Complete would not be called.
    _futureWatcher->AddFuture(future);
    future->AddListener(FutureCompletionState::Both, Listener());
    future->Run();
}

// The watcher's own listener was registered first, so the finished future has already left it.
void SemaphoreFuture::OnStartedFinished(IFuture*) {
    // Futures cancelled by OnComplete report here too and must not start queued ones.
    if (_isCancelled) {
        return;
    }
    auto self = Self();
    if (!_futures.empty()) {
        StartOne();
    } else if (_futureWatcher->futuresCount() == 0) {
        Complete(false);
    }
}

void SemaphoreFuture::OnComplete() {
    // No watcher exists before the first run, so there is nothing to cancel then.
    if (_isCancelled && _futureWatcher) {
        _futureWatcher->CancelFutures();
    }
}

}  // namespace Basement::ZuvekFramework::Futures::Util
