#pragma once

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::TobbleModule::Components {

// The small clone the cloning effect spawns; its template calls Kill.
class TobbleClone : public engine::ComponentT<TobbleClone> {
public:
    engine::Event<> OnKill;
    float originTobbleDamage = 0.0f;
    DamageTypes damageType = DamageTypes::Default;

    void Initialize(Tobble* owner) { tobble = owner; }
    Tobble* GetTobble() const { return tobble; }
    // Raises OnKill, then destroys the clone's own object (with or without listeners).
    void Kill() {
        OnKill.Invoke();
        engine::Object::Destroy(&GetGameObject());
    }

private:
    Tobble* tobble = nullptr;
};

}  // namespace Game::TobbleModule::Components
