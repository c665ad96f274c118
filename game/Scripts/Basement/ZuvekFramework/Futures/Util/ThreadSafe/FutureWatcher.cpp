#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/ThreadSafe/FutureWatcher.h"

namespace Basement::ZuvekFramework::Futures::Util::ThreadSafe {

FutureWatcher::~FutureWatcher() {
    for (auto& member : futures()) {
        member->RemoveListener(RemovalListener());
    }
}

void FutureWatcher::AddFuture(IFuturePtr future) {
    if (!future) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        if (!_futures.emplace(future.get(), future).second) {
            return;
        }
    }
    future->AddListener(FutureCompletionState::Both, RemovalListener());
}

std::vector<IFuturePtr> FutureWatcher::futures() const {
    std::lock_guard lock(_mutex);
    std::vector<IFuturePtr> members;
    members.reserve(_futures.size());
    for (const auto& [key, member] : _futures) {
        members.push_back(member);
    }
    return members;
}

int FutureWatcher::futuresCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_futures.size());
}

// Members stay registered with the removal listener, so each one leaves the set as it finishes: a
// long-lived watcher does not collect finished futures (a promise, which ignores Cancel, stays until it
// finishes on its own).
void FutureWatcher::CancelFutures() {
    for (auto& member : futures()) {
        member->Cancel();
    }
}

void FutureWatcher::ForceCompleteFutures() {
    for (auto& member : futures()) {
        member->Complete(true);
    }
}

void FutureWatcher::InnerRemoveFuture(IFuture* future) {
    future->RemoveListener(RemovalListener());
    IFuturePtr removed;  // released outside the lock
    std::lock_guard lock(_mutex);
    auto found = _futures.find(future);
    if (found != _futures.end()) {
        removed = std::move(found->second);
        _futures.erase(found);
    }
}

}  // namespace Basement::ZuvekFramework::Futures::Util::ThreadSafe
