/*
 * Builds the concrete future classes and hands them back as plain IFuturePtr, so callers depend on
 * the interface alone. Each function only constructs: arguments are stored in the new object, and
 * the work they describe waits for its Run.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/DelayFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureScenarioFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/SyncLoopFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/FutureTask.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/SequenceFuture.h"

namespace Basement::ZuvekFramework::AppEngine {

FutureUtils::IFuturePtr FutureUtils::Run(std::function<void()> action) {
    // The action is moved into the task and is not called here.
    return std::make_shared<Futures::FutureTask<>>(std::move(action));
}

FutureUtils::IFuturePtr FutureUtils::Wait(float sec) {
    // The -1 selects the TIMER loop. Wait(0) gives a future that finishes inside its own Run call.
    return std::make_shared<WaitFuture>(sec, -1);
}

FutureUtils::IFuturePtr FutureUtils::Delay(float sec, IFuturePtr future) {
    return std::make_shared<DelayFuture>(sec, std::move(future));
}

FutureUtils::IFuturePtr FutureUtils::DummyBreak() {
    return std::make_shared<Futures::DummyBreakFuture>();
}

FutureUtils::IFuturePtr FutureUtils::UpdateLoop(UpdateLoopFuture::UpdateAction action) {
    // The callback has to finish the future it is handed; until then it is called again on every
    // UPDATE pass.
    return std::make_shared<UpdateLoopFuture>(std::move(action));
}

FutureUtils::IFuturePtr FutureUtils::FutureScenario(std::shared_ptr<Futures::Util::FutureScenario> scenario) {
    // The future shares ownership, so the caller may let its own pointer go. The scenario must not
    // be null, because OnRun dereferences it at once.
    return std::make_shared<FutureScenarioFuture>(std::move(scenario));
}

FutureUtils::IFuturePtr FutureUtils::SequenceFuture(const std::vector<IFuturePtr>& futures) {
    return std::make_shared<Futures::Util::SequenceFuture>(futures);
}

FutureUtils::IFuturePtr FutureUtils::SyncLoop(int loopType) {
    return std::make_shared<SyncLoopFuture>(loopType);
}

}  // namespace Basement::ZuvekFramework::AppEngine
