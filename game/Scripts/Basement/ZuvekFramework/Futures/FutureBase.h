#pragma once

#include <utility>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Basement::ZuvekFramework::Futures {

// Flags and listener bookkeeping shared by the single-threaded futures and the groups. Listeners added
// to a finished future are answered at once and not stored. No locks: main thread only.
class FutureBase : public virtual IFuture {
public:
    bool isCancelled() const override { return _isCancelled; }
    bool isDone() const override { return _isDone; }
    bool isRun() const override { return _isRun; }
    bool isExternal() const override { return _isExternal; }
    bool isPromise() const override { return _isPromise; }

    IFuturePtr AddListenerOnRun(FutureListener listener) override;
    IFuturePtr AddListener(FutureCompletionState state, FutureListener listener) override;
    IFuturePtr AddListenerOnFinalize(FutureListener listener) override;
    // The most recent equal registration.
    void RemoveListenerOnRun(const FutureListener& listener) override;
    // The first equal entry, whatever its state.
    void RemoveListener(const FutureListener& listener) override;
    // The most recent equal registration.
    void RemoveListenerOnFinalize(const FutureListener& listener) override;

protected:
    FutureBase() { _onComplete.reserve(2); }

    void CallRunHandlers();
    // The completion pass: every matching listener registered before the finish, in order.
    void CallHandlers();
    void CallFinalizeHandlers();
    void SetAsPromise() { _isPromise = true; }

    bool _isCancelled = false;
    bool _isDone = false;
    bool _isRun = false;
    bool _isExternal = false;
    bool _isPromise = false;

private:
    bool CallCheck(FutureCompletionState state) const;

    std::vector<FutureListener> _onFinalize;
    std::vector<FutureListener> _onRun;
    std::vector<std::pair<FutureCompletionState, FutureListener>> _onComplete;
};

}  // namespace Basement::ZuvekFramework::Futures
