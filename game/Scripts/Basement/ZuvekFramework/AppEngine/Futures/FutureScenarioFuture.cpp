/*
 * Mirrors a scenario's outcome into a future, and a cancel of the future back into the scenario. A
 * single flag records whether the completion handler is attached.
 */
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureScenarioFuture.h"

namespace Basement::ZuvekFramework::AppEngine {

FutureScenarioFuture::~FutureScenarioFuture() {
    Unsubscribe();
}

void FutureScenarioFuture::OnRun() {
    if (_futureScenario->isEmpty()) {
        Complete(false);
        return;
    }
    // Attached before Run, so a scenario that ends inside Run is still noticed.
    _futureScenario->onComplete.Add(this, &FutureScenarioFuture::OnScenarioComplete);
    _subscribed = true;
    _futureScenario->Run();
}

void FutureScenarioFuture::OnScenarioComplete(bool cancelled) {
    if (cancelled) {
        Cancel();
    } else {
        Complete(false);
    }
}

void FutureScenarioFuture::OnComplete() {
    // Detaching comes first, so the Cancel below cannot call back into OnScenarioComplete.
    Unsubscribe();
    if (isCancelled()) {
        _futureScenario->Cancel();
    }
}

void FutureScenarioFuture::Unsubscribe() {
    if (_subscribed) {
        _subscribed = false;
        _futureScenario->onComplete.Remove(this, &FutureScenarioFuture::OnScenarioComplete);
    }
}

}  // namespace Basement::ZuvekFramework::AppEngine
