#pragma once

#include <deque>

#include "engine/base/Event.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/IFutureContainer.h"

namespace Basement::ZuvekFramework::Futures::Util {

// A first-in first-out line of futures run one at a time as they are added; the head is the running
// one. A waiting future that finishes early (cancelled from outside) just leaves the line. Main thread.
class FutureQueue final : public IFutureContainer {
public:
    FutureQueue() = default;
    FutureQueue(const FutureQueue&) = delete;
    FutureQueue& operator=(const FutureQueue&) = delete;
    ~FutureQueue() override;

    // A future that is running or finished raises engine::Exception("future already run or completed").
    void AddFuture(IFuturePtr future) override;
    void CancelCurrent();
    // Cancels every queued future without raising any event.
    void Cancel();

    int futuresCount() const { return static_cast<int>(_queueFutures.size()); }
    const IFuturePtr& current() const { return _current; }

    engine::Event<IFuture*> onFutureComplete;
    engine::Event<> onAllFutureComplete;

private:
    void OnFutureFinished(IFuture* future);
    FutureListener Listener() { return FutureListener(this, &FutureQueue::OnFutureFinished); }

    std::deque<IFuturePtr> _queueFutures;
    IFuturePtr _current;
};

}  // namespace Basement::ZuvekFramework::Futures::Util
