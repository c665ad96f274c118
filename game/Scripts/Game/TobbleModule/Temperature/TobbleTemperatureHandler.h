#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureFSM.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/ITobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBinding.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleEffect.h"

namespace Game::TobbleModule::Temperature {

// The character's body temperature (0 neutral, above 0 hot, below 0 cold): it relaxes towards 0,
// tints the parts towards a hot or a cold colour and drives the fire, fume and freeze effects and
// the cold shivers through its five states. Weapons reach it through ITobbleTemperatureHandler.
class TobbleTemperatureHandler : public engine::ComponentT<TobbleTemperatureHandler>,
                                 public ::Common::UpdaterSystem::IUpdatable,
                                 public ITobbleTemperatureHandler {
public:
    float TemperatureNormalizeCoefficient = 0.1f;
    engine::Color HotColor{1.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    engine::Color ColdColor{128.0f / 255.0f, 191.0f / 255.0f, 1.0f, 1.0f};
    float FireTemperature = 1.0f;
    float FumeTemperature = 0.5f;
    float ColdTemperature = -0.3f;
    float FreezeTemperature = -0.5f;
    engine::Ref<TobbleEffect::TobbleEffect> FireEffect;
    engine::Ref<TobbleEffect::TobbleEffect> FumeEffect;
    engine::Ref<TobbleEffect::TobbleEffect> FreezeEffect;
    std::vector<engine::Ref<TobbleEffect::TobbleEffect>> LockersEffect;
    bool IsToxicytyWorking = false;
    float ShakeRandomizeInterval = 2.0f;
    float ShakeInterval = 0.04f;
    float ShakeImpulse = 0.0f;
    engine::Ref<engine::AudioSource> ShakeAudio;

    // The live handler that woke last; none once it is destroyed.
    static TobbleTemperatureHandler* Instance() { return instance; }

    float CurrentTemperature() const { return temperature; }
    bool CanUpdateColor() const { return canUpdateColor; }
    void SetCanUpdateColor(bool value) { canUpdateColor = value; }
    TobbleTemperatureStates State() const {
        return temperatureFSM ? temperatureFSM->SelectedNode() : TobbleTemperatureStates::Neutral;
    }
    TobbleEffect::TobbleBinding& Character() { return tobble; }
    // The state the temperature calls for.
    TobbleTemperatureStates StateFor(float t) const;
    // 0 white .. 1 the full hot or cold tint, for the temperature.
    float TintFactor(float t) const;
    void Relax(float dt);
    void Paint();
    bool FreezeActive() const;

    // ITobbleTemperatureHandler
    float currentTemperature() const override { return temperature; }
    float targetHotTemperature() const override { return targetHot; }
    void SetTargetHotTemperature(float value) override { targetHot = value; }
    float targetColdTemperature() const override { return targetCold; }
    void SetTargetColdTemperature(float value) override { targetCold = value; }
    void AddTeperature(float deltaTemp, Parts::TobbleSkeletonPart* part) override;
    void OnTobbleReset();

    void CustomUpdate(float deltaTime) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(FireEffect);
        refs(FumeEffect);
        refs(FreezeEffect);
        refs(LockersEffect);
        refs(ShakeAudio);
    }

private:
    void OnReset(bool isRespawn);
    bool KnockedOut() const;

    static inline TobbleTemperatureHandler* instance = nullptr;

    float temperature = 0.0f;
    bool canUpdateColor = true;
    std::shared_ptr<TobbleTemperatureFSM> temperatureFSM;
    float targetHot = 1.0f;
    float targetCold = -1.0f;
    TobbleEffect::TobbleBinding tobble;
};

}  // namespace Game::TobbleModule::Temperature
