#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/ThreadSafe/FutureWatcher.h"

namespace Basement::ZuvekFramework::Futures::Util {

// Runs a fixed list of futures with at most `simultaneously` of them running at once, starting the next
// queued one whenever a started one finishes; done when none is queued or running. Cancelling it cancels
// the started ones (queued ones are never started). A semaphore without futures is done at once, like an
// empty group. Main thread only.
class SemaphoreFuture final : public Future {
public:
    SemaphoreFuture(int simultaneously, const std::vector<IFuturePtr>& futures);
    SemaphoreFuture(int simultaneously, std::initializer_list<IFuturePtr> futures)
        : SemaphoreFuture(simultaneously, std::vector<IFuturePtr>(futures)) {}
    ~SemaphoreFuture() override;

    int queuedCount() const { return static_cast<int>(_futures.size()); }
    int runningCount() const { return _futureWatcher ? _futureWatcher->futuresCount() : 0; }

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void StartOne();
    void OnStartedFinished(IFuture* future);
    FutureListener Listener() { return FutureListener(this, &SemaphoreFuture::OnStartedFinished); }

    int _simultaneously;
    std::deque<IFuturePtr> _futures;
    std::unique_ptr<ThreadSafe::FutureWatcher> _futureWatcher;
};

}  // namespace Basement::ZuvekFramework::Futures::Util
