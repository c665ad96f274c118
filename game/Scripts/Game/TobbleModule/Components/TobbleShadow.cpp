/*
 * Keeps a ground shadow under a moving body. On each updater tick it casts a ray straight down
 * from the body, puts the shadow at the height of the hit and turns the remaining gap into sprite
 * opacity. Ticks come only between enable and disable, while the component is registered with the
 * updater.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleShadow.h"

#include <algorithm>

#include "engine/physics2d/ContactFilter2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::TobbleModule::Components {

float TobbleShadow::Alpha(float distance, engine::Vector2 nearFar) {
    const float span = nearFar.y - nearFar.x;
    // Equal near and far distances would divide by zero, so the fade becomes a hard step at that
    // distance.
    if (span == 0.0f) {
        return distance <= nearFar.x ? 1.0f : 0.0f;
    }
    // With near 5 and far 10, a distance of 7 gives (10 - 7) / 5 = 0.6; 12 gives -0.4, clamped to
    // 0.
    return std::clamp((nearFar.y - distance) / span, 0.0f, 1.0f);
}

void TobbleShadow::Awake() {
    spriteRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
}

void TobbleShadow::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void TobbleShadow::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void TobbleShadow::CustomUpdate(float /*deltaTime*/) {
    engine::Transform* body = bodyTransform.Get();
    if (body == nullptr) {
        return;
    }
    const engine::Vector3 bodyPosition = body->Position();
    engine::ContactFilter2D filter = engine::ContactFilter2D::NoFilter();
    filter.SetLayerMask(traceLayer);
    const std::size_t count =
        engine::Physics2D::Raycast(engine::Vector2(bodyPosition.x, bodyPosition.y),
                                   engine::Vector2(0.0f, -1.0f), filter, hits, RayLength);
    engine::Transform& shadow = GetTransform();
    // Without a hit the shadow stays where it was, and the fade below still uses its distance from
    // the body.
    if (count > 0) {
        shadow.SetPosition(engine::Vector3(bodyPosition.x, hits[0].point.y, bodyPosition.z));
    }
    const engine::Vector3 position = shadow.Position();
    const float distance =
        engine::Vector2(position.x - bodyPosition.x, position.y - bodyPosition.y).Magnitude();
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, Alpha(distance, transparencyDistance)));
    }
}

}  // namespace Game::TobbleModule::Components
