#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageData.h"

namespace Game::TobbleModule {

namespace Parts {
class TobbleSkeletonPart;
}

// The independent health of one skeleton part.
class TobblePartDamageController : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    TobblePartDamageController(Parts::TobbleSkeletonPart* part,
                               const Components::TobbleDamageData& damageData);

    float CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(float value) { currentHealth = value; }
    bool IsAlive() const { return currentHealth > 0.0f; }
    bool IsDetached() const;
    // Writes the value into the record too.
    void SetHealth(float value);
    void ResetHealth() { currentHealth = damageData.health; }
    void Kill() { currentHealth = 0.0f; }
    // Lowers the health; at 0 every part of the subtree dies with it.
    void Damage(float value);
    // A cut part whose health is gone announces that it was torn off.
    void DetachDamage();

private:
    Parts::TobbleSkeletonPart* part;
    Components::TobbleDamageData damageData;
    float currentHealth;
};

}  // namespace Game::TobbleModule
