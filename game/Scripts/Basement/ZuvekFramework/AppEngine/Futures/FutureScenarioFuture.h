#pragma once

#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/FutureScenario.h"

namespace Basement::ZuvekFramework::AppEngine {

// A future over a scenario: running it runs the scenario, and it ends the way the scenario ends (an
// empty scenario is done at once). Cancelling it cancels the scenario.
class FutureScenarioFuture final : public Futures::Future {
public:
    explicit FutureScenarioFuture(std::shared_ptr<Futures::Util::FutureScenario> futureScenario)
        : _futureScenario(std::move(futureScenario)) {}
    ~FutureScenarioFuture() override;

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    void OnScenarioComplete(bool cancelled);
    void Unsubscribe();

    std::shared_ptr<Futures::Util::FutureScenario> _futureScenario;
    bool _subscribed = false;
};

}  // namespace Basement::ZuvekFramework::AppEngine
