#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace engine {
class Camera;
}

namespace Game::Arenas {

// The arena template's root: scales the arena to the camera and stands it on the bottom edge.
class Arena : public engine::ComponentT<Arena> {
public:
    static constexpr float ReferenceAspect = 1.3333f;
    static constexpr float ScreenFill = 0.85f;

    engine::Ref<engine::SpriteRenderer> fadeSpriteRenderer;

    // With the game's main camera (nothing without one).
    void Initialize();
    void Initialize(const engine::Camera& camera);
    static float ScaleFor(float aspect) { return aspect / ReferenceAspect * ScreenFill; }
    // Fades the alpha of the fade sprite from start (-1: its current alpha) to end over the seconds;
    // a new fade replaces a running one, and destroying the arena cancels it.
    void FadeDarkBackgroundArena(float start, float end, float seconds);

    void OnDestroy() override;

    void ListRefs(engine::RefVisitor& refs) override;

private:
    Basement::ZuvekFramework::Futures::IFuturePtr future;
};

}  // namespace Game::Arenas
