#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace Game::TobbleModule {

// How many weapons hold the character: each weapon that clings to, carries or rides it captures it
// when it takes it and releases it when it lets go.
class TobbleWeaponCaptureController : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    void Capture() { ++capturedCount; }
    // An unbalanced release is logged and the count stays at 0.
    void Release();
    bool IsCaptured() const { return capturedCount > 0; }
    int Count() const { return capturedCount; }

private:
    int capturedCount = 0;
};

}  // namespace Game::TobbleModule
