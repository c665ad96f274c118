#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace engine {
class Collider2D;
}
namespace Basement::ZuvekFramework::AppEngine {
class Timer;
}
namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {
class CharacterConfigsContainer;
}
namespace Game::TobbleModule {
class TobbleAwakeVisualizer;
}

namespace Game::GameServices::CharacterServices {

// Owns the one character of the arena and runs the bout around it: spawn from the template (placed
// between spawn blockers, 5 units below the template), the awake effect and the delayed show, the
// relay of the damage controller's class-wide damage and kill events, the knock-out sequence (KO
// popup one second after the kill, level up and respawn when it is hidden), the reset that keeps the
// health, and the questions weapons ask about the character.
//
// Every delayed step belongs to the character it concerns: a timer is tied to that character and
// ends with it. A reset is refused while the character is knocked out, and a kill cancels a pending
// reset. A start-up service without start-up work (order 101, contract ICharacterService). Main
// thread only.
class CharacterService final : public ICharacterService {
public:
    using CharacterConfigsContainer =
        BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer;

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            101, Modules::General::Ioc::TypeOf<ICharacterService>());
    }

    static constexpr float VisualizeTime = 0.5f;
    static constexpr float KillDelay = 1.0f;
    static constexpr int ImpulseBufferSize = 50;

    CharacterService();
    ~CharacterService() override;
    CharacterService(const CharacterService&) = delete;
    CharacterService& operator=(const CharacterService&) = delete;

    float impulseRadius = 8.0f;
    float impulseForce = 50.0f;
    float delayAfterImpulse = 0.0f;

    SpawnedEvent& OnCharacterSpawned() override { return onCharacterSpawned; }
    KilledEvent& OnTobbleKilled() override { return onTobbleKilled; }

    void ImpulseAllAndSpawnCharacter() override;
    void SpawnCharacter(bool isRespawn, float cachedHealth) override;
    void ResetTobble(float resetDelay) override;
    void TemporaryDestroyCharacter() override;
    void DestroyCharacter() override;
    void MuteSounds() override;
    void UnMuteSounds() override;
    void RegisterSpawnBlocker(engine::Transform* blocker) override;
    void UnregisterSpawnBlocker(engine::Transform* blocker) override;
    TobbleModule::Parts::TobbleSkeletonPart* GetNearestAliveTobblePart(const engine::Vector3& point) override;
    TobbleModule::Parts::TobbleSkeletonPart* GetPart(TobbleModule::TobbleBodyPartsEnum type) override;
    void PauseCharacter(bool pause) override;
    TobbleModule::Tobble* Tobble() const override { return character.get(); }
    bool ArePartsIntact() const override;
    bool IsKilled() const override { return isKilled; }
    bool IsFatalityPlaying() const override { return isFatalityPlaying; }
    void IsFatalityPlaying(bool value) override { isFatalityPlaying = value; }
    bool IsInteractionAvailable() const override;
    void Visualize(bool isRespawn) override;

    // The horizontal spawn position among the blockers: the midpoint of the widest gap between
    // neighbours in x order (the leftmost of equal gaps) with three or more, else templateX.
    static float SpawnX(std::vector<float> blockerXs, float templateX);
    // The number of registered blockers that still exist.
    int SpawnBlockerCount() const;

private:
    bool HasLiveCharacter() const;
    void RemoveCharacter(bool raiseEvent);
    void SetImpulseToObjects();
    void OnTobbleDamageApplied(const std::string& weaponId, DamageReceiver::IDamageSource& source);
    void OnTobbleKillApplied(
        const std::string& weaponId,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& weaponConfig);
    void OnCharacterPartGrabChanged(int count);
    void ApplyKill();
    void OnKoHidden(Ui::UiManager::EffectGUIBehaviourState state);
    void DropResetTimer();

    SpawnedEvent onCharacterSpawned;
    KilledEvent onTobbleKilled;
    std::shared_ptr<CharacterConfigsContainer> configsContainer;
    std::unique_ptr<TobbleModule::Tobble> character;
    std::array<engine::Collider2D*, ImpulseBufferSize> impulseOverlappedColliders{};
    std::unique_ptr<TobbleModule::TobbleAwakeVisualizer> visualizer;
    std::vector<engine::Ref<engine::Transform>> spawnBlockers;
    bool isKilled = false;
    bool isFatalityPlaying = false;
    bool listening = false;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> resetTimer;
    std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> koPopup;
};

}  // namespace Game::GameServices::CharacterServices

ENGINE_REGISTER_TYPE(Game::GameServices::CharacterServices::CharacterService,
                     "Game.GameServices.CharacterServices", "CharacterService",
                     Game::GameServices::CharacterServices::ICharacterService);
