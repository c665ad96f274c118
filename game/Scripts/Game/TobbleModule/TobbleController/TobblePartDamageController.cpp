/*
 * Keeps one part's health and reports hits, deaths and tearing off through global events. Damage
 * may bring down a whole branch of the skeleton, while DetachDamage only announces a part whose
 * health has already run out, so the killing hit has to come first. The current health is separate
 * from the record's health, which ResetHealth goes back to.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"

#include <any>

#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobblePartNode.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::TobbleModule {

using Common::Events::CommonEvents;

TobblePartDamageController::TobblePartDamageController(Parts::TobbleSkeletonPart* owner,
                                                       const Components::TobbleDamageData& data)
    : part(owner), damageData(data), currentHealth(data.health) {}

bool TobblePartDamageController::IsDetached() const {
    return part->Cuted;
}

// Changing both values makes a later ResetHealth return to the new amount rather than the original
// one.
void TobblePartDamageController::SetHealth(float value) {
    damageData.health = value;
    currentHealth = value;
}

void TobblePartDamageController::Damage(float value) {
    currentHealth -= value;
    // Sent before the death check, so listeners also hear of the killing hit and may see a health
    // below 0 at this point.
    Basement::GEvent::Call(CommonEvents::partDamaged, std::any(part->PartType()));
    if (currentHealth > 0.0f) {
        return;
    }
    // The part's own skeleton, so a late hit on a replaced character leaves the new one alone.
    if (TobbleSkeleton* skeleton = part->Skeleton()) {
        if (Parts::TobblePartNode* node = skeleton->GetPartTreeByFlag(part->PartFlag())) {
            for (Parts::TobblePartNode* below : node->Enumerate()) {
                // Parts below are set to 0 without events of their own; partKilled names only the
                // part that was hit.
                below->Part()->DamageController().SetCurrentHealth(0.0f);
            }
        }
    }
    currentHealth = 0.0f;
    Basement::GEvent::Call(CommonEvents::partKilled, std::any(part->PartType()));
}

void TobblePartDamageController::DetachDamage() {
    if (currentHealth <= 0.0f) {
        // The payload is the part pointer, not its type as in the other two events, because the
        // muscle controller casts to it.
        Basement::GEvent::Call(CommonEvents::partKilledWithDetaching, std::any(part));
    }
}

}  // namespace Game::TobbleModule
