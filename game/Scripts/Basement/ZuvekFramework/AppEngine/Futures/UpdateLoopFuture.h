#pragma once

#include "engine/base/Delegate.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureBehaviour.h"

namespace Basement::ZuvekFramework::AppEngine {

// Calls its callback with itself on every UPDATE pass until the callback completes it.
class UpdateLoopFuture final : public FutureBehaviour {
public:
    using UpdateAction = engine::Delegate<void(UpdateLoopFuture*)>;

    explicit UpdateLoopFuture(UpdateAction updateAction) : _updateAction(std::move(updateAction)) {}

    void Drop() override;

protected:
    void OnRun() override;
    void OnComplete() override { Drop(); }

private:
    void UpdateStep();

    UpdateAction _updateAction;
};

}  // namespace Basement::ZuvekFramework::AppEngine
