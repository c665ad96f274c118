#pragma once

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Game::Weapons::WeaponActivators {

// Fades its object out once, from its start: after `delay` seconds of game time, in steps of 0.03 s
// over `time`, then destroys the object (or leaves it at the last step's alpha).
class FadeOutObject final : public engine::ComponentT<FadeOutObject> {
public:
    static constexpr float StepSeconds = 0.03f;

    FadeOutObject() = default;
    FadeOutObject(const FadeOutObject& other)
        : engine::ComponentT<FadeOutObject>(other),
          delay(other.delay),
          time(other.time),
          destroyAfterFade(other.destroyAfterFade) {}

    void Start() override;
    void OnDestroy() override;
    // Every renderer that still exists gets its colour with the alpha.
    void SetAlpha(float alpha);

    float delay = 0.0f;
    float time = 1.0f;
    bool destroyAfterFade = true;

private:
    Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator Fade();

    std::vector<engine::Ref<engine::SpriteRenderer>> _renderersToFade;
    Basement::ZuvekFramework::Futures::IFuturePtr fade;
};

}  // namespace Game::Weapons::WeaponActivators
