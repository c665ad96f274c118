#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/SyncLoopFuture.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"

namespace Basement::ZuvekFramework::AppEngine {

void SyncLoopFuture::OnRun() {
    // The queued action keeps the future alive until the loop runs it.
    auto self = Self();
    Sync::Add([self] { self->Complete(false); }, _loopType);
}

}  // namespace Basement::ZuvekFramework::AppEngine
