#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace Game::TobbleModule {

// How many water areas carry the character: each registers when the character enters it and
// releases when it leaves or the water goes.
class TobbleWeaponSwimmingController : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    void RegisterBuoyancy() { ++buoyancyCount; }
    // An unbalanced release is logged and the count stays at 0.
    void Release();
    bool IsSwimming() const { return buoyancyCount > 0; }
    int Count() const { return buoyancyCount; }

private:
    int buoyancyCount = 0;
};

}  // namespace Game::TobbleModule
