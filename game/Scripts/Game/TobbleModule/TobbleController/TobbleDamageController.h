#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace Game::TobbleModule {

class TobbleSkeleton;
class TobbleFace;
class TobbleMuscleController;
namespace Components {
class TobbleDataComponent;
}

// The character's health and knock-out. Hits, reactions and the knock-out decision come with the
// damage controller; the character builds it with its starting health.
class TobbleDamageController : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    TobbleDamageController(TobbleSkeleton* ownSkeleton, Components::TobbleDataComponent* data,
                           TobbleMuscleController* muscles, TobbleFace* ownFace, float startHealth)
        : skeleton(ownSkeleton),
          dataComponent(data),
          muscleController(muscles),
          face(ownFace),
          health(startHealth),
          maxHealth(startHealth) {}

    float Health() const { return health; }
    void SetHealth(float value) { health = value; }
    float MaxHealth() const { return maxHealth; }
    bool IsKnockedDown() const { return isKnockedDown; }

private:
    TobbleSkeleton* skeleton;
    Components::TobbleDataComponent* dataComponent;
    TobbleMuscleController* muscleController;
    TobbleFace* face;
    float health;
    float maxHealth;
    bool isKnockedDown = false;
};

}  // namespace Game::TobbleModule
