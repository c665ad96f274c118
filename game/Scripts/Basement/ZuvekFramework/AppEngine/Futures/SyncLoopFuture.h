#pragma once

#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"

namespace Basement::ZuvekFramework::AppEngine {

// Finishes at the start of the next pass of a loop, on the main thread. It may be run from any thread
// (Sync carries the completion over); one made for TIMER or LEGACY_GUI never finishes.
class SyncLoopFuture final : public Futures::Future {
public:
    explicit SyncLoopFuture(int loopType) : _loopType(loopType) {}

protected:
    void OnRun() override;
    void OnComplete() override {}

private:
    int _loopType;
};

}  // namespace Basement::ZuvekFramework::AppEngine
