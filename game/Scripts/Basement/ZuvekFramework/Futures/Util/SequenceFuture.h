#pragma once

#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/FutureGroupBase.h"

namespace Basement::ZuvekFramework::Futures::Util {

// The sequential group: runs its children one after another, each when the previous one has finished
// (done or cancelled), and is done after the last. Children that finish inside their own Run are run
// through in a loop rather than by nesting, so a long chain of instant steps does not deepen the stack.
class SequenceFuture final : public FutureGroupBase {
public:
    SequenceFuture() = default;
    explicit SequenceFuture(const std::vector<IFuturePtr>& futures) { AddAll(futures); }
    SequenceFuture(std::initializer_list<IFuturePtr> futures) { AddAll(futures); }

    IFuturePtr Run() override;
    std::vector<IFuturePtr> GetFuturesCopy() const { return {_futures.begin(), _futures.end()}; }

protected:
    void OnChildLeft() override { RunFirst(); }

private:
    void RunFirst();

    bool _advancing = false;
    bool _advancePending = false;
};

}  // namespace Basement::ZuvekFramework::Futures::Util
