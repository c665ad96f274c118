#pragma once

#include <memory>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureCompletionState.h"

namespace Basement::ZuvekFramework::Futures {

class IFuture;
using IFuturePtr = std::shared_ptr<IFuture>;
// Called with the future; listeners are removed again through an equal delegate.
using FutureListener = engine::Delegate<void(IFuture*)>;

// The promise contract every asynchronous step shares: made inert, started with Run, finished once by
// Complete or Cancel, with listeners on run, on each kind of finish and on finalize. Futures are shared
// objects (std::make_shared): groups, generators and executors keep the futures they wait on alive, and
// the chaining calls hand back a shared pointer to the future itself.
class IFuture : public std::enable_shared_from_this<IFuture> {
public:
    virtual ~IFuture() = default;

    virtual bool isCancelled() const = 0;
    virtual bool isDone() const = 0;
    virtual bool isRun() const = 0;
    virtual bool isExternal() const = 0;
    virtual bool isPromise() const = 0;

    virtual IFuturePtr AddListenerOnRun(FutureListener listener) = 0;
    virtual IFuturePtr AddListener(FutureCompletionState state, FutureListener listener) = 0;
    virtual IFuturePtr AddListenerOnFinalize(FutureListener listener) = 0;
    virtual void RemoveListenerOnRun(const FutureListener& listener) = 0;
    virtual void RemoveListener(const FutureListener& listener) = 0;
    virtual void RemoveListenerOnFinalize(const FutureListener& listener) = 0;

    virtual void Complete(bool external = false) = 0;
    virtual void Cancel() = 0;
    virtual IFuturePtr Run() = 0;
    virtual bool Reuse() = 0;

    bool isFinished() const { return isDone() || isCancelled(); }

    // The future as T; InvalidCastException when it is not one.
    template <class T>
    std::shared_ptr<T> Cast() {
        auto* cast = dynamic_cast<T*>(this);
        if (cast == nullptr) {
            throw engine::InvalidCastException();
        }
        return std::shared_ptr<T>(weak_from_this().lock(), cast);
    }

protected:
    // A pointer to this future that shares its ownership (a plain, non-owning one for a future that is
    // not held by a shared pointer, such as one on a test's stack).
    IFuturePtr Self() { return IFuturePtr(weak_from_this().lock(), this); }
};

}  // namespace Basement::ZuvekFramework::Futures
