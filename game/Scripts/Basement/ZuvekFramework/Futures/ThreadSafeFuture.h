#pragma once

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Basement::ZuvekFramework::Futures {

// The future contract for work that is run on one thread, finished on another and listened to from a
// third. Every state change is decided under one private lock, and hooks and listeners are called after
// it is released, on the thread whose operation won. Unlike Future, Run calls OnRun before the run
// listeners, so a task that finishes inside OnRun has called its completion listeners first.
class ThreadSafeFuture : public virtual IFuture {
public:
    bool isCancelled() const override { return _isCancelled.load(); }
    bool isDone() const override { return _isDone.load(); }
    bool isRun() const override { return _isRun.load(); }
    bool isExternal() const override { return _isExternal.load(); }
    bool isPromise() const override { return _isPromise.load(); }

    IFuturePtr AddListenerOnRun(FutureListener listener) override;
    IFuturePtr AddListener(FutureCompletionState state, FutureListener listener) override;
    IFuturePtr AddListenerOnFinalize(FutureListener listener) override;
    void RemoveListenerOnRun(const FutureListener& listener) override;
    void RemoveListener(const FutureListener& listener) override;
    void RemoveListenerOnFinalize(const FutureListener& listener) override;

    void Complete(bool external = false) override;
    void Cancel() override;
    IFuturePtr Run() override;
    bool Reuse() override;

protected:
    ThreadSafeFuture() { _onComplete.reserve(2); }

    virtual void OnRun() = 0;
    virtual void OnComplete() = 0;
    void SetAsPromise();

private:
    bool Matches(FutureCompletionState state) const;
    void CallRunHandlers();
    void CallHandlers();
    void CallFinalizeHandlers();

    mutable std::mutex _syncRoot;
    std::atomic<bool> _isCancelled{false};
    std::atomic<bool> _isDone{false};
    std::atomic<bool> _isRun{false};
    std::atomic<bool> _isExternal{false};
    std::atomic<bool> _isPromise{false};
    std::vector<FutureListener> _onFinalize;
    std::vector<FutureListener> _onRun;
    std::vector<std::pair<FutureCompletionState, FutureListener>> _onComplete;
};

}  // namespace Basement::ZuvekFramework::Futures
