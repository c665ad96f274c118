#pragma once

#include <mutex>
#include <unordered_map>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Basement::ZuvekFramework::Futures::Util::ThreadSafe {

// A thread-safe set of running futures: each member leaves when it finishes, and all of them can be
// cancelled or force-completed at once (they leave as they finish). Members may be added and finish on
// any thread; the watcher's lock is never held while a future is called.
class FutureWatcher {
public:
    FutureWatcher() = default;
    FutureWatcher(const FutureWatcher&) = delete;
    FutureWatcher& operator=(const FutureWatcher&) = delete;
    ~FutureWatcher();

    // Ignores null and members; a future that has already finished leaves again at once.
    void AddFuture(IFuturePtr future);
    // Snapshot of the members, in no defined order.
    std::vector<IFuturePtr> futures() const;
    int futuresCount() const;
    void CancelFutures();
    void ForceCompleteFutures();

private:
    void InnerRemoveFuture(IFuture* future);
    FutureListener RemovalListener() { return FutureListener(this, &FutureWatcher::InnerRemoveFuture); }

    mutable std::mutex _mutex;
    std::unordered_map<IFuture*, IFuturePtr> _futures;
};

}  // namespace Basement::ZuvekFramework::Futures::Util::ThreadSafe
