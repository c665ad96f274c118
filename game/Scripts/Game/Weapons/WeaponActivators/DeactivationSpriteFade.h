#pragma once

#include <vector>

#include "engine/math/GradientAlphaKey.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/DeactivationHandler.h"

namespace Game::Weapons::WeaponActivators {

// Fades a piece's sprite when it is deactivated: after `delay` (a delay of 0 or less fades nothing)
// either sets targetAlpha at once, also on the trail's alpha keys, or animates the sprite to
// transparent over fadeTime. Disabling the component stops a fade that is still waiting.
class DeactivationSpriteFade final : public engine::ComponentT<DeactivationSpriteFade, DeactivationHandler> {
public:
    using IFuturePtr = Basement::ZuvekFramework::Futures::IFuturePtr;

    DeactivationSpriteFade() = default;
    // A copy starts without a fade of its own.
    DeactivationSpriteFade(const DeactivationSpriteFade& other);

    void Awake() override;
    void OnDisable() override;
    void OnDeactivation() override;
    // The same fade, not yet run.
    IFuturePtr GetDeactivationFuture();
    // Moves each key's alpha the factor's way towards targetAlpha, on the trail (when there is one).
    void SetTrailAlpha(const std::vector<engine::GradientAlphaKey>& keys, float factor);

    void ListRefs(engine::RefVisitor& refs) override {
        DeactivationHandler::ListRefs(refs);
        refs(spriteRenderer, trailRenderer);
    }

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    float targetAlpha = 0.0f;
    float fadeTime = 0.0f;
    bool activateSceneObjectOnStart = false;
    bool deactivateOnStart = false;
    bool deactivateSceneObjectOnFinish = false;

private:
    Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator Fade();

    bool hasTrail = false;
    std::vector<engine::GradientAlphaKey> alphaKeys;
    IFuturePtr fadeFuture;
};

}  // namespace Game::Weapons::WeaponActivators
