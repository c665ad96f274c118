/*
 * Switches the objects of one part's shock on and off, with the blinking run by a routine and the
 * smoke controlled separately through SetSmokeActive.
 */
#pragma once

#include <vector>

#include "engine/async/RoutineHandle.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffectMark.h"

namespace engine {
class Routine;
}

namespace Game::TobbleModule::TobbleEffect {

// The shock of one part: its bones lit through the skin, blinking, an electric visual and smoke.
class TobbleBodyElectroshockEffectMark
    : public engine::ComponentT<TobbleBodyElectroshockEffectMark, TobbleBodyEffectMark> {
public:
    // Seconds between toggles: 0.1 s lit and 0.1 s dark make a cycle of 0.2 s.
    static constexpr float boneFlashInterval = 0.1f;

    // Empty entries are skipped, and each bone is toggled from its own current state.
    std::vector<engine::Ref<engine::GameObject>> boneSpriteObjects;
    engine::Ref<engine::GameObject> electroshockVFXObject;
    // May be empty; SetSmokeActive then does nothing.
    engine::Ref<engine::GameObject> smokeEffectObject;

    void PlayEffect() override;
    void DeInit() override;
    void Hide() override;
    void Show() override;
    void SetSmokeActive(bool active);

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(boneSpriteObjects);
        refs(electroshockVFXObject);
        refs(smokeEffectObject);
    }

private:
    engine::Routine Blink();
};

}  // namespace Game::TobbleModule::TobbleEffect
