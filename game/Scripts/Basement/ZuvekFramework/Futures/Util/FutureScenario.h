#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/IFutureContainer.h"

namespace Basement::ZuvekFramework::Futures::Util {

// A scenario of stages: futures added go into the current stage, Next opens a new one, and Run plays
// the stages in order, the futures of each stage together. onComplete reports the end (true when it
// ended by cancellation); the scenario is then empty again and ready for new stages. Main thread only.
class FutureScenario final : public IFutureContainer {
public:
    FutureScenario();
    FutureScenario(const FutureScenario&) = delete;
    FutureScenario& operator=(const FutureScenario&) = delete;
    ~FutureScenario() override;

    // A future that is running or finished raises engine::Exception("future already run or completed").
    void AddFuture(IFuturePtr future) override;
    // Adds a task that runs the action when its stage runs.
    void ExecuteTask(std::function<void()> action);
    void Next();
    void Run();
    void Cancel();

    bool isRun() const { return _isRun; }
    bool isCancelled() const { return _isCancelled; }
    bool isEmpty() const;
    int stagesCount() const { return static_cast<int>(_compositeFutures.size()); }

    engine::Event<bool> onComplete;

private:
    void Init();
    void Finish();
    void OnStageFinished(IFuture* stage);
    FutureListener StageListener() { return FutureListener(this, &FutureScenario::OnStageFinished); }

    std::vector<std::shared_ptr<CompositeFuture>> _compositeFutures;
    std::shared_ptr<CompositeFuture> _current;
    bool _isRun = false;
    bool _isCancelled = false;
};

}  // namespace Basement::ZuvekFramework::Futures::Util
