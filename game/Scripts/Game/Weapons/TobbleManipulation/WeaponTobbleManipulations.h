#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleMood.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponTobblePartDamage.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStates.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/Weapons/TobbleManipulation/ITobbleManipulation.h"

namespace engine {
class Collision2D;
class FixedJoint2D;
}  // namespace engine
namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {
class WeaponDamageConfig;
}

namespace Game::Weapons::TobbleManipulation {

using TobbleSkeletonPart = TobbleModule::Parts::TobbleSkeletonPart;

enum class TobbleKillTypeEnum { JustKill = 0, Explode = 1, BonesExplode = 2, TearAppart = 3 };

// Start sets the character's face mood, end puts it back to neutral.
class WeaponTobbleFaceSettings : public engine::ComponentT<WeaponTobbleFaceSettings>,
                                 public ITobbleManipulation {
public:
    using TobbleMood = BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood;

    TobbleMood globalMood = TobbleMood::TobbleMoodNeutral;

    void StartManipulation() override { SetFaceMood(globalMood); }
    void EndManipulation() override { ResetFaceMood(); }
    void SetSpeechEnabled(bool enabled);
    void SetFaceMood(TobbleMood mood);
    void SetFaceMood() { SetFaceMood(globalMood); }
    void ResetFaceMood() { SetFaceMood(TobbleMood::TobbleMoodNeutral); }
};

// Start moves the character to `newTobbleState` unless it is there already; end does nothing.
class WeaponTobbleStateActivator : public engine::ComponentT<WeaponTobbleStateActivator>,
                                   public ITobbleManipulation {
public:
    TobbleModule::FSM::TobbleStates newTobbleState = TobbleModule::FSM::TobbleStates::Idle;

    void StartManipulation() override;
    void EndManipulation() override {}
};

// Start kills the character the way `killType` says, for the weapon whose id its object carries.
class WeaponTobbleKiller : public engine::ComponentT<WeaponTobbleKiller>, public ITobbleManipulation {
public:
    TobbleKillTypeEnum killType = TobbleKillTypeEnum::JustKill;
    float impulse = 0.0f;
    float moneyAmount = 0.0f;
    bool isKillCountsAsKO = true;
    bool isBrutalKill = false;
    bool isAnimatedRespawn = false;

    void StartManipulation() override { Activate(); }
    void EndManipulation() override {}
    void Activate();
};

// Start takes the part (and all below it) off the character: disabled and unparented, the part
// itself cut, the rest without stabilising torque; end puts them back. Only parts the record lists
// as detachable come off; a fast enough collision takes off the part it hits.
class WeaponTobblePartDetach : public engine::ComponentT<WeaponTobblePartDetach>,
                               public ITobblePartManipulation,
                               public Common::Physics2D::ICollision2DEnter {
public:
    float detachSpeed = 0.0f;
    std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs::WeaponDamageConfig>
        damageConfig;

    void StartManipulation(TobbleSkeletonPart* part) override;
    void EndManipulation(TobbleSkeletonPart* part) override;
    void StartManipulation(const engine::Collision2D& collision);
    void CollisionEnter2D(const engine::Collision2D& collision) override;

private:
    bool IsDetachable(const TobbleSkeletonPart& part) const;
};

// Lowers the part's own health by `damageValue` (or a random 0..`damageValue`) and starts
// `partKillManipulation` on the hit that leaves it dead.
class WeaponTobblePartDamage : public engine::ComponentT<WeaponTobblePartDamage>,
                               public ITobblePartManipulation,
                               public DamageReceiver::IWeaponTobblePartDamage {
public:
    float damageValue = 0.0f;
    bool randomizeDamage = false;
    engine::Ref<ITobblePartManipulation> partKillManipulation;

    void StartManipulation(TobbleSkeletonPart* part) override;
    void StartManipulation(TobbleSkeletonPart& part) override { StartManipulation(&part); }
    void EndManipulation(TobbleSkeletonPart*) override {}
    void ListRefs(engine::RefVisitor& refs) override;

private:
    TobbleSkeletonPart* tobblePart = nullptr;
};

// Start hides the part and deactivates its object; end shows it again.
class WeaponTobblePartHide : public engine::ComponentT<WeaponTobblePartHide>, public ITobblePartManipulation {
public:
    void StartManipulation(TobbleSkeletonPart* part) override { SetVisible(part, false); }
    void EndManipulation(TobbleSkeletonPart* part) override { SetVisible(part, true); }
    static void SetVisible(TobbleSkeletonPart* part, bool visible);
};

// Start moves this object to the part and connects its fixed joint to the part's body; end
// disconnects it.
class WeaponTobblePartHold : public engine::ComponentT<WeaponTobblePartHold>, public ITobblePartManipulation {
public:
    void Awake() override;
    void StartManipulation(TobbleSkeletonPart* part) override;
    void EndManipulation(TobbleSkeletonPart* part) override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<engine::FixedJoint2D> fixedJoint;
};

// The effect templates by part.
class WeaponTobblePartParticleSystemEffectCollection
    : public engine::ComponentT<WeaponTobblePartParticleSystemEffectCollection> {
public:
    struct TobbleBodyPartParticleSystemEffect {
        TobbleModule::TobbleBodyPartsFlags PartType = TobbleModule::TobbleBodyPartsFlags::None;
        engine::Ref<engine::ParticleSystem> Effect;
    };
    std::vector<TobbleBodyPartParticleSystemEffect> effects;

    // A new copy of the first effect whose part type shares a flag with the part's; nullptr when no
    // record matches.
    engine::ParticleSystem* GetEffectForPart(TobbleModule::TobbleBodyPartsFlags partFlags) const;
    void ListRefs(engine::RefVisitor& refs) override;
};

// Start plays a copy of the part's effect at the part; end stops it and destroys it after
// `delayBeforeDestroy` seconds. A part without a matching effect is skipped with one log line.
class WeaponTobblePartParticleSystemEffect : public engine::ComponentT<WeaponTobblePartParticleSystemEffect>,
                                             public ITobblePartManipulation {
public:
    bool isNeedDestroy = false;
    float delayBeforeDestroy = 0.0f;
    bool isNeedToSetAsPartChild = false;

    engine::ParticleSystem* Effect() const { return effect.Get(); }
    void StartManipulation(TobbleSkeletonPart* part) override;
    void EndManipulation(TobbleSkeletonPart* part) override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<engine::ParticleSystem> effect;
    bool loggedMissing = false;
};

// Start puts a drag of its own on the part's body (saving the old one); end gives the old back.
class WeaponTobblePartRigidbodyParametersModifier
    : public engine::ComponentT<WeaponTobblePartRigidbodyParametersModifier>,
      public ITobblePartManipulation {
public:
    struct TobblePartRigidbodyParameters {
        TobbleModule::TobbleBodyPartsFlags partType = TobbleModule::TobbleBodyPartsFlags::None;
        bool isNeedModifyDrag = false;
        float drag = 0.0f;
    };
    std::vector<TobblePartRigidbodyParameters> partRigidbodyParametersCollection;

    const TobblePartRigidbodyParameters* GetParameters(TobbleModule::TobbleBodyPartsFlags partFlags) const;
    void StartManipulation(TobbleSkeletonPart* part) override;
    void EndManipulation(TobbleSkeletonPart* part) override;

private:
    std::optional<TobblePartRigidbodyParameters> previousParameters;
};

// Spiral eyes are not drawn: the operation exists for the templates that call it.
class WeaponTobbleActivationSpiralsEyes : public engine::ComponentT<WeaponTobbleActivationSpiralsEyes> {
public:
    float appearDuration = 1.5f;

    void ActivateSpiralsEyes(bool) {}
};

}  // namespace Game::Weapons::TobbleManipulation
