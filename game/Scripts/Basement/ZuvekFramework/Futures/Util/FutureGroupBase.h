#pragma once

#include <deque>
#include <initializer_list>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/IFutureContainer.h"

namespace Basement::ZuvekFramework::Futures::Util {

// What the parallel and the sequential group share: the list of unfinished children, additions before
// the run, and the finish that passes completion or cancellation on to every unfinished child. A group
// ends as done when its last child finishes, however the children ended. Main thread only.
class FutureGroupBase : public FutureBase, public IFutureCollection {
public:
    ~FutureGroupBase() override;

    // Ignored while the group is running or finished, and for a finished child.
    void AddFuture(IFuturePtr future) override;
    int futuresCount() const { return static_cast<int>(_futures.size()); }

    void Complete(bool external = false) override;
    void Cancel() override;
    bool Reuse() override;

protected:
    FutureGroupBase() = default;
    void AddAll(const std::vector<IFuturePtr>& futures);

    // The group finished at once or with its last child.
    void FinishAsDone();
    FutureListener ChildListener() { return FutureListener(this, &FutureGroupBase::OnChildFinished); }
    // A child left the list and the group still has others.
    virtual void OnChildLeft() = 0;

    // Unfinished children; a deque, as a sequence takes them off the front one by one.
    std::deque<IFuturePtr> _futures;

private:
    void OnChildFinished(IFuture* child);
    void Finish(bool cancel, bool external);
};

}  // namespace Basement::ZuvekFramework::Futures::Util
