#pragma once

#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/TobbleModule/Helium/TobblePartInflate.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBinding.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::DamageReceiver {
class IDamageSource;
}

namespace Game::TobbleModule::Helium {

// Helium in the character: while a source acts it inflates at 1 / inflateUpDuration per second;
// after blowDownDelay without one it deflates at 1 / inflateDownDuration. The inflation swells the
// inflatable part, lowers the character's gravity scale by the curve and raises the pitch of the
// face's voice group; a compressed part holds it. Sources register themselves (any scene object).
class TobbleHeliumController : public engine::ComponentT<TobbleHeliumController> {
public:
    using WeaponConfigPtr = std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>;

    engine::Ref<TobblePartInflate> partInflate;
    TobbleBodyPartsEnum skeletonPartType = TobbleBodyPartsEnum::Head;
    float blowUpOnDamageCutoff = 1.0f;
    std::vector<::DamageTypes> weaponTypesForBlowUp;
    engine::BoundEvent<> OnBlowUpActivate;
    float inflateUpDuration = 1.0f;
    float inflateDownDuration = 1.0f;
    engine::AnimationCurve inflateGravityCurve;
    float blowDownDelay = 0.0f;
    float maxTobblePitchValue = 1.0f;

    float Inflate() const { return inflate; }
    std::size_t SourcesCount() const { return processingControllers.size(); }
    TobbleEffect::TobbleBinding& Character() { return tobble; }
    // The exposed pitch parameter of the character's voice group ("<group>Pitch"); empty without one.
    std::string PitchParameter() const;

    void AddControllerToProcess(engine::Object* source);
    void RemoveProcessingController(engine::Object* source);
    bool CanBeBlownUp(DamageReceiver::IDamageSource* damageSource, const WeaponConfigPtr& weaponConfig) const;
    bool TryToBlowUp(DamageReceiver::IDamageSource* damageSource, const WeaponConfigPtr& weaponConfig);

    void Awake() override;
    void Update() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(partInflate);
        refs(OnBlowUpActivate);
    }

private:
    void Apply();
    std::shared_ptr<engine::AudioMixerGroup> VoiceGroup() const;

    TobbleEffect::TobbleBinding tobble;
    std::vector<engine::Object*> processingControllers;
    float blowDownTimer = 0.0f;
    float inflate = 0.0f;
    // Deflation writes gravity and pitch until it reaches 0 once; then it leaves them to others.
    bool settled = true;
};

// Plays a fixed inflation curve on a part before an explosion visual.
class TobblePartExplosionInflate : public engine::ComponentT<TobblePartExplosionInflate> {
public:
    float ExplosionDelay = 0.0f;
    engine::Ref<engine::Transform> FxTransform;
    engine::Ref<TobblePartInflate> PartInflate;
    engine::AnimationCurve InflateCurve;

    void Explode(const engine::GameObject* explosionTemplate);

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(FxTransform);
        refs(PartInflate);
    }

private:
    engine::Routine Run(const engine::GameObject* explosionTemplate);
};

}  // namespace Game::TobbleModule::Helium
