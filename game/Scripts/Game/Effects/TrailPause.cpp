/*
 * Gathers the trail renderers once in Awake and switches emission and drawing together on the
 * gathered list.
 */
#include "game/Scripts/Game/Effects/TrailPause.h"

#include "engine/scene/GameObject.h"

namespace Game::Effects {

void TrailPause::Awake() {
    if (gathered) {
        return;
    }
    gathered = true;
    trailRenderers.clear();
    for (engine::TrailRenderer* trail :
         GetGameObject().GetComponentsInChildren<engine::TrailRenderer>(true)) {
        trailRenderers.emplace_back(trail);
    }
}

void TrailPause::Pause() {
    for (const auto& trail : trailRenderers) {
        if (trail != nullptr) {
            trail->SetEmitting(false);
            // Ending emission leaves the existing trail on screen, so drawing is switched off too.
            trail->SetForceRenderingOff(true);
        }
    }
}

void TrailPause::Resume() {
    for (const auto& trail : trailRenderers) {
        if (trail != nullptr) {
            // Old points go before emission restarts; otherwise a streak would join them to the
            // object's new position.
            trail->Clear();
            trail->SetEmitting(true);
            trail->SetForceRenderingOff(false);
        }
    }
}

void TrailPause::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(trailRenderers);
}

}  // namespace Game::Effects
