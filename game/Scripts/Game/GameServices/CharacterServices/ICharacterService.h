#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace engine {
class Transform;
}
namespace Game::TobbleModule {
class Tobble;
}
namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}
namespace Game::DamageReceiver {
class IDamageSource;
}
namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {
class CharacterConfig;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::GameServices::CharacterServices {

// The one character of the arena and the bout around it: spawn, show, relay of its damage and kill
// events, the knock-out sequence, reset, and the questions weapons and effects ask about it.
//
// The operations beyond the two original events have bodies that answer as if no character existed,
// so that small stand-ins need only what they use.
class ICharacterService {
public:
    using SpawnedEvent = engine::Event<
        TobbleModule::Tobble*,
        const std::shared_ptr<BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfig>&>;
    using KilledEvent =
        engine::Event<const std::string&,
                      const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&>;
    using DamagedEvent = engine::Event<const std::string&, DamageReceiver::IDamageSource*>;

    virtual ~ICharacterService() = default;

    // --- events ----------------------------------------------------------------------------------
    // After every spawn.
    virtual SpawnedEvent& OnCharacterSpawned() = 0;
    // Before a destroyed character is dropped.
    virtual engine::Event<TobbleModule::Tobble*>& OnCharacterDestroyed() { return onCharacterDestroyed; }
    // Every hit the character takes while not immortal (weapon id, damage source).
    virtual DamagedEvent& OnTobbleDamaged() { return onTobbleDamaged; }
    // A kill that counts as a knock-out (weapon id, weapon config).
    virtual KilledEvent& OnTobbleKilled() = 0;
    // The count of grabbed parts changed.
    virtual engine::Event<int>& OnCharacterPartsGrabChanged() { return onCharacterPartsGrabChanged; }

    // --- operations ------------------------------------------------------------------------------
    virtual void ImpulseAllAndSpawnCharacter() {}
    // Creates, places and shows a new character; a respawn keeps the full health of the level, a
    // reset (isRespawn false) starts with cachedHealth.
    virtual void SpawnCharacter(bool /*isRespawn*/, float /*cachedHealth*/) {}
    // Replaces the character after resetDelay seconds by one with the same health.
    virtual void ResetTobble(float /*resetDelay*/) {}
    virtual void TemporaryDestroyCharacter() {}
    virtual void DestroyCharacter() {}
    virtual void MuteSounds() {}
    virtual void UnMuteSounds() {}
    virtual void RegisterSpawnBlocker(engine::Transform* /*blocker*/) {}
    virtual void UnregisterSpawnBlocker(engine::Transform* /*blocker*/) {}
    // The nearest part that is not cut off; nullptr without a character or once it is knocked down.
    virtual TobbleModule::Parts::TobbleSkeletonPart* GetNearestAliveTobblePart(
        const engine::Vector3& /*point*/) {
        return nullptr;
    }
    // nullptr without a character or once it is knocked down.
    virtual TobbleModule::Parts::TobbleSkeletonPart* GetPart(TobbleModule::TobbleBodyPartsEnum /*type*/) {
        return nullptr;
    }
    virtual void PauseCharacter(bool /*pause*/) {}
    // The current character; nullptr before the first spawn.
    virtual TobbleModule::Tobble* Tobble() const { return nullptr; }
    virtual bool ArePartsIntact() const { return false; }
    virtual bool IsKilled() const { return false; }
    virtual bool IsFatalityPlaying() const { return false; }
    virtual void IsFatalityPlaying(bool /*value*/) {}
    virtual bool IsInteractionAvailable() const { return false; }
    // The awake effect and the delayed show of the current character.
    virtual void Visualize(bool /*isRespawn*/) {}

protected:
    engine::Event<TobbleModule::Tobble*> onCharacterDestroyed;
    DamagedEvent onTobbleDamaged;
    engine::Event<int> onCharacterPartsGrabChanged;
};

}  // namespace Game::GameServices::CharacterServices

ENGINE_REGISTER_TYPE(Game::GameServices::CharacterServices::ICharacterService,
                     "Game.GameServices.CharacterServices", "ICharacterService");
