#pragma once

#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureBase.h"

namespace Basement::ZuvekFramework::Futures {

// The single-threaded future almost every concrete future derives from. Life as listeners see it: run
// listeners, OnRun (which may finish at once), then at the finish OnComplete, the matching completion
// listeners and the finalize listeners. Operations that do not apply in the current state are ignored.
class Future : public FutureBase {
public:
    IFuturePtr Run() override;
    void Complete(bool external = false) override;
    void Cancel() override;
    bool Reuse() override;

protected:
    Future() = default;

    virtual void OnRun() = 0;
    // Called on both kinds of finish; test isCancelled() to tell them apart.
    virtual void OnComplete() = 0;
};

// A future that is done as soon as it runs.
class DummyBreakFuture final : public Future {
public:
    DummyBreakFuture() = default;

protected:
    void OnRun() override { Complete(false); }
    void OnComplete() override {}
};

}  // namespace Basement::ZuvekFramework::Futures
