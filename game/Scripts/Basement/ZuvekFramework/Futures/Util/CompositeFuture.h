#pragma once

#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/FutureGroupBase.h"

namespace Basement::ZuvekFramework::Futures::Util {

// The parallel group: Run starts every child and the group is done when the last one has finished.
// An empty group is done when Run returns. A second Run after a finish is ignored (Reuse first).
class CompositeFuture final : public FutureGroupBase {
public:
    CompositeFuture() = default;
    explicit CompositeFuture(const std::vector<IFuturePtr>& futures) { AddAll(futures); }
    CompositeFuture(std::initializer_list<IFuturePtr> futures) { AddAll(futures); }

    IFuturePtr Run() override;

protected:
    void OnChildLeft() override {}
};

}  // namespace Basement::ZuvekFramework::Futures::Util
