#pragma once

#include <memory>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/async/RoutineHandle.h"
#include "engine/math/Color.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBinding.h"

namespace engine {
class Routine;
}

namespace Game::TobbleModule::Temperature {

// The character's toxicity, 0 to 1: it decays, tints the parts green, makes the character cry at
// cryLevel and vomit at vomitLevel, then 1 + vomitCycles times in a row, after which it drops to
// toxicityAfterVomit.
class TobbleToxicityHandler : public engine::ComponentT<TobbleToxicityHandler>,
                              public ::Common::UpdaterSystem::IUpdatable {
public:
    float toxicityNormalization = 0.1f;
    engine::Color color{0.0f, 100.0f / 255.0f, 0.0f, 1.0f};
    float cryLevel = 0.7f;
    float vomitLevel = 0.85f;
    float minimalUntoxicLevel = 0.1f;
    float maxToxicityLevel = 1.0f;
    int vomitCycles = 8;
    float toxicityAfterVomit = 0.5f;
    engine::BoundEvent<> cryEvent;
    engine::BoundEvent<> vomitEvent;
    engine::BoundEvent<> stopTimelines;
    // Played on the character with each vomit; each cycle ends after its duration, played or not.
    engine::AssetRef<engine::TimelineAsset> vomitTimeline;
    // The temperature handler of the same character (its tint gives way to this one's).
    engine::Ref<TobbleTemperatureHandler> temperatureHandler;
    bool IsTouchActivated = false;

    float CurrentToxicity() const { return currentToxicity; }
    bool IsBlockedByVomit() const { return blockedByVomit; }
    bool IsWorking() const { return updateColor; }
    int CurrentVomitCycles() const { return currentVomitCycles; }
    TobbleEffect::TobbleBinding& Character() { return tobble; }

    void AddToxicity(float delta);
    void OnVomitEnd();
    void OnTobbleReset();

    void CustomUpdate(float deltaTime) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(cryEvent);
        refs(vomitEvent);
        refs(stopTimelines);
        refs(temperatureHandler);
    }

private:
    void Paint();
    void SwitchToxicity(bool on);
    void SwitchOffTest();
    void Vomit();
    engine::Routine VomitCycle(float duration);
    bool KnockedOut() const;
    void OnReset(bool isRespawn);

    float currentToxicity = 0.0f;
    bool updateColor = false;
    bool blockedByVomit = false;
    int currentVomitCycles = 0;
    TobbleEffect::TobbleBinding tobble;
};

}  // namespace Game::TobbleModule::Temperature
