/*
 * Fits the arena root to an orthographic camera and runs one alpha fade at a time on its
 * background sprite. The shared state is the fade handle: a new fade and OnDestroy both cancel
 * what it holds.
 */
#include "game/Scripts/Game/Arenas/Arena.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Futures/SpriteRendererColorFuture.h"
#include "game/Scripts/Game/Environment/EnvironmentBoundsBase.h"

namespace Game::Arenas {

void Arena::Initialize() {
    if (engine::Camera* camera = Environment::EnvironmentBoundsBase::GameCamera()) {
        Initialize(*camera);
    }
}

void Arena::Initialize(const engine::Camera& camera) {
    // An aspect of 1.3333 gives 0.85, and 1.7778 gives about 1.133.
    const float scale = ScaleFor(camera.Aspect());
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vector3(scale, scale, 1.0f));
    const engine::Vector3 at = transform.Position();
    // The orthographic size is half the view height, so its negative is the bottom edge for a
    // camera centred on y 0.
    transform.SetPosition(engine::Vector3(at.x, -camera.OrthographicSize(), at.z));
}

void Arena::FadeDarkBackgroundArena(float start, float end, float seconds) {
    if (!fadeSpriteRenderer) {
        return;
    }
    if (future) {
        future->Cancel();
    }
    // Read after the cancel, so the fade starts from whatever alpha the old one left.
    const float from = start == -1.0f ? fadeSpriteRenderer->GetColor().a : start;
    future =
        std::make_shared<::Futures::SpriteRendererColorFuture>(fadeSpriteRenderer.Get(), from, end, seconds)
            ->Run();
}

void Arena::OnDestroy() {
    if (future) {
        future->Cancel();
        future = nullptr;
    }
}

void Arena::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(fadeSpriteRenderer);
}

}  // namespace Game::Arenas
