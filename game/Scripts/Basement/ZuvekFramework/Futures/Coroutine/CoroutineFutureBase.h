#pragma once

#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/Generator.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"

namespace Basement::ZuvekFramework::Futures::Coroutine {

// The script a generator future runs: a coroutine that co_yields the futures it waits on (started by
// itself, usually with Run()). Yielding nullptr waits for nothing and stops the script for good.
using FutureEnumerator = Generator<IFuturePtr>;

// A future driven by a generator: running it starts the script, each yielded future is waited on until
// it finishes (done or cancelled), and the future is done when the script returns. Cancelling it
// cancels the step it waits on. A run of steps that are already finished is taken in a loop rather
// than by nesting. Runs once: Reuse raises NotSupportedException. Main thread, like Future.
class CoroutineFutureBase : public Future {
public:
    ~CoroutineFutureBase() override;

    bool Reuse() override;
    const IFuturePtr& currentFuture() const { return _currentFuture; }

protected:
    CoroutineFutureBase() = default;

    // Called by the concrete forms' OnRun with the script they made.
    void Start(FutureEnumerator enumerator);
    // One resume; the argument (the future that has just finished) is not used.
    void Next(IFuture* finished);
    void OnComplete() override;
    // Lets the script go before the concrete form's captured function and arguments are destroyed.
    void ReleaseEnumerator();

private:
    FutureListener NextListener() { return FutureListener(this, &CoroutineFutureBase::Next); }

    FutureEnumerator _enumerator;
    IFuturePtr _currentFuture;
    bool _stepping = false;
    bool _stepPending = false;
};

}  // namespace Basement::ZuvekFramework::Futures::Coroutine
