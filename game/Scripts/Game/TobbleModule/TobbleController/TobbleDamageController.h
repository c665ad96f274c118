/*
 * Declares the health and damage side of one character, with the state split in two. Health, the
 * flags, the timer and the current fatality belong to each instance, while the five events and the
 * fatality factory are static and shared by the whole program. Damage enters with an IDamageSource
 * reference, but KillTobble, ExplodeKill and BonesKill take the source as a string, so a kill
 * needs no live source object. TobbleDamageReaction reads LastDamageType back from here to choose
 * its body animation, so that field has to be current before a reaction is played.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/FatalityType.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"

namespace Basement::ZuvekFramework::AppEngine {
class Timer;
}
namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {
class CharacterHealthConfig;
}
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::TobbleModule {

class IFatalityAnimation;
// Only held through a unique_ptr below, so this declaration is enough here, but the full type must
// be visible wherever the controller is destroyed.
class TobbleDamageReaction;
class TobbleFace;
class TobbleMuscleController;
class TobbleSkeleton;
namespace Components {
class TobbleSkeletonPartDataComponent;
}
namespace Parts {
class TobbleSkeletonPart;
}

// The single place where the character loses health: hits, the reaction, hit and kill coins, the
// knock-out decision (optionally through a fatality) and the kill variants. Its five events are
// class-wide: a subscriber hears whichever character is current.
class TobbleDamageController : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    using WeaponConfigPtr = std::shared_ptr<WeaponConfig>;
    using FatalityType = BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::FatalityType;
    using IDamageSource = DamageReceiver::IDamageSource;
    using HealthConfig = BusinessLogic::Descriptions::CharacterDescriptions::CharacterHealthConfig;
    // Makes the animation of a fatality type, or nothing when the type has no animation class.
    using FatalityFactory = std::function<std::shared_ptr<IFatalityAnimation>(FatalityType)>;

    static constexpr float JustDamagedResetTime = 0.2f;

    // Health arrives as a whole number but is kept as a float, so later values may be fractional.
    TobbleDamageController(TobbleSkeleton* skeleton, Components::TobbleDataComponent* dataComponent,
                           TobbleMuscleController* tobbleMuscleController,
                           std::shared_ptr<HealthConfig> healthConfig, TobbleFace* face, int health);
    // Has to be defined in the source file: destroying the unique_ptr to TobbleDamageReaction
    // needs the complete type, which this header does not include.
    ~TobbleDamageController() override;

    // --- class-wide events ------------------------------------------------------------------------
    static engine::Event<>& HealthChanged() { return healthChanged; }
    // Handlers get the damage source by reference, without any ownership, so one that needs it
    // later should copy out what it wants during the call.
    static engine::Event<const std::string&, IDamageSource&>& WasDamaged() { return wasDamaged; }
    // The weapon configuration comes as a shared_ptr, so a handler can keep it alive by copying
    // the pointer, not the reference.
    static engine::Event<const std::string&, const WeaponConfigPtr&>& WasKilled() { return wasKilled; }
    // Has the same signature as WasKilled, so the compiler will not notice a handler attached to
    // the wrong one of the two.
    static engine::Event<const std::string&, const WeaponConfigPtr&>& WasKnockedDown() {
        return wasKnockedDown;
    }
    static engine::Event<>& OnFatalityStarting() { return onFatalityStarting; }
    // Forgets every handler of the five events (tests).
    static void ResetEventsForTests();

    // --- state ------------------------------------------------------------------------------------
    float Health() const { return health; }
    void SetHealth(float value);
    float MaxHealth() const;
    bool IsKnockedDown() const { return isKnockedDown; }
    bool Damaged() const { return damaged; }
    bool JustDamaged() const { return justDamaged; }
    bool IsImmortal = false;
    ::DamageTypes LastDamageType = ::DamageTypes::Default;
    // There is no separate flag: the pointer itself is the state, so it must be reset for the
    // fatality to count as finished.
    bool IsFatalityInProgress() const { return currentFatalityAnimation != nullptr; }
    // The controller keeps ownership, so the returned pointer must not be deleted or used after
    // the controller is gone.
    TobbleDamageReaction* DamageReaction() const { return damageReaction.get(); }

    // --- damage and knock-out ---------------------------------------------------------------------
    void ApplyDamage(IDamageSource& damageSource, const WeaponConfigPtr& weaponConfig,
                     Components::TobbleSkeletonPartDataComponent* damagedTobblePart,
                     float damagePhysicsCoeff);
    // The health from before the hit has to be passed in, because the controller stores only the
    // current value.
    void KillIfPossible(IDamageSource& damageSource, const WeaponConfigPtr& weaponConfig,
                        float previousHealth, FatalityType fatalityType);
    // Being const, it cannot store its result in currentFatalityAnimation. IsFatalityInProgress
    // therefore stays false until a non-const method assigns the pointer.
    std::shared_ptr<IFatalityAnimation> GetFatalityAnimation(FatalityType fatalityType) const;
    // The two adjacent bools can be swapped at a call without a compile error, so check their
    // order.
    void KillTobble(const std::string& damageSource, const WeaponConfigPtr& weaponConfig, bool isBrutalMurder,
                    bool isKillCountsAsKO);

    // --- kill variants ----------------------------------------------------------------------------
    void ExplodeKill(float explosionImpulse, const std::string& damageSource,
                     const WeaponConfigPtr& weaponConfig, bool hideBody, bool isKillCountsAsKO);
    // Unlike ExplodeKill it has no hideBody, so the fourth argument here is the knock-out flag.
    void BonesKill(float explosionImpulse, const std::string& damageSource,
                   const WeaponConfigPtr& weaponConfig, bool isKillCountsAsKO);
    void ExplodeParts(const std::vector<Parts::TobbleSkeletonPart*>& parts, float explosionImpulse,
                      float moneyForExplosion, IDamageSource& damageSource,
                      const WeaponConfigPtr& weaponConfig, bool isKillTobbleAfterExplosion,
                      const engine::GameObject* explosionEffect);

    void Drop() override;

    // The fatality animations come with their weapons; until then every type knocks out at once.
    static void SetFatalityFactory(FatalityFactory factory) { fatalityFactory = std::move(factory); }

private:
    void CutAndHideEveryPart();

    // Inline statics are defined once for the whole program. Subscriptions outlive any single
    // character, so a handler that captures an object must be removed before that object dies.
    static inline engine::Event<> healthChanged;
    static inline engine::Event<const std::string&, IDamageSource&> wasDamaged;
    static inline engine::Event<const std::string&, const WeaponConfigPtr&> wasKilled;
    static inline engine::Event<const std::string&, const WeaponConfigPtr&> wasKnockedDown;
    static inline engine::Event<> onFatalityStarting;
    // Starts empty, and calling an empty std::function throws, so it has to be tested before use.
    static inline FatalityFactory fatalityFactory;

    // The raw pointers among these fields do not own their objects, which must stay alive for as
    // long as the controller uses them.
    TobbleSkeleton* skeleton;
    engine::Ref<Components::TobbleDataComponent> dataComponent;
    TobbleMuscleController* tobbleMuscleController;
    std::shared_ptr<HealthConfig> healthConfig;
    TobbleFace* face;
    float health;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer> timer;
    std::shared_ptr<IFatalityAnimation> currentFatalityAnimation;
    std::unique_ptr<TobbleDamageReaction> damageReaction;
    bool isKnockedDown = false;
    bool damaged = false;
    bool justDamaged = false;
};

}  // namespace Game::TobbleModule
