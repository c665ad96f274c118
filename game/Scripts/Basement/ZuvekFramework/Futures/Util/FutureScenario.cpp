/*
 * Plays stages one after another, each a parallel group whose finish starts the next. The front of
 * _compositeFutures is the stage that runs, while _current is the last one and receives additions.
 * Finish puts a fresh empty stage in place before it reports the end.
 */
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/FutureScenario.h"

#include <utility>

#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureTask.h"

namespace Basement::ZuvekFramework::Futures::Util {

FutureScenario::FutureScenario() {
    Init();
}

FutureScenario::~FutureScenario() {
    for (auto& stage : _compositeFutures) {
        stage->RemoveListener(StageListener());
    }
}

void FutureScenario::Init() {
    _compositeFutures.push_back(std::make_shared<CompositeFuture>());
    _current = _compositeFutures.front();
    _compositeFutures.front()->AddListener(FutureCompletionState::Both, StageListener());
}

void FutureScenario::AddFuture(IFuturePtr future) {
    if (!future) {
        throw engine::ArgumentNullException("future");
    }
    if (future->isRun() || future->isDone() || future->isCancelled()) {
        throw engine::Exception("future already run or completed");
    }
    // A stage that is already running ignores additions, so Next has to open another one first.
    _current->AddFuture(std::move(future));
}

void FutureScenario::ExecuteTask(std::function<void()> action) {
    AddFuture(std::make_shared<FutureTask<>>(std::move(action)));
}

void FutureScenario::Next() {
    // Keeps empty stages from piling up; an empty last stage is done as soon as it runs.
    if (_current->futuresCount() == 0) {
        return;
    }
    auto stage = std::make_shared<CompositeFuture>();
    stage->AddListener(FutureCompletionState::Both, StageListener());
    _compositeFutures.push_back(stage);
    _current = std::move(stage);
}

void FutureScenario::Run() {
    if (_isRun || _compositeFutures.front()->futuresCount() == 0) {
        return;
    }
    _isRun = true;
    // The flag of an earlier cancel lasts until here, and while it is set Cancel returns at once.
    _isCancelled = false;
    // The copy keeps the stage alive, as OnStageFinished may erase it before Run returns.
    auto first = _compositeFutures.front();
    first->Run();
}

bool FutureScenario::isEmpty() const {
    return _compositeFutures.size() == 1 && _compositeFutures.front()->futuresCount() == 0;
}

// Relies on the front being the only stage running. With two stages whose tasks finish inside Run,
// the second runs nested in the first one's finish, and onComplete(false) is raised before the
// scenario's Run returns.
void FutureScenario::OnStageFinished(IFuture*) {
    auto finished = _compositeFutures.front();
    _compositeFutures.erase(_compositeFutures.begin());
    if (!_compositeFutures.empty()) {
        auto next = _compositeFutures.front();
        next->Run();
    } else {
        Finish();
    }
}

void FutureScenario::Finish() {
    _current = nullptr;
    _isRun = false;
    // Done before the event, so a handler can add futures and call Run again.
    Init();
    onComplete(_isCancelled);
}

void FutureScenario::Cancel() {
    if (_isCancelled) {
        return;
    }
    _isCancelled = true;
    auto stages = std::exchange(_compositeFutures, {});
    for (auto& stage : stages) {
        // Without this, a cancelled stage would call OnStageFinished, which reads the front of a
        // list that is now empty.
        stage->RemoveListener(StageListener());
        stage->Cancel();
    }
    Finish();
}

}  // namespace Basement::ZuvekFramework::Futures::Util
