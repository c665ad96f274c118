/*
 * A particle hit on one of two wall layers rescales the target object, and a timed future decides
 * how: while it is pending the object is shrunk, otherwise its x and y scale are swapped and a new
 * wait begins.
 */
#include "game/Scripts/Common/Position/BloodParticleTransformerByAreaCollision2D.h"

#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"

namespace Common::Position {

void BloodParticleTransformerByAreaCollision2D::OnParticleCollision(engine::GameObject& other) {
    const int layer = other.Layer();
    if (layer != engine::LayerMask::NameToLayer("Walls") &&
        layer != engine::LayerMask::NameToLayer("WallsFx")) {
        return;
    }
    engine::GameObject* object = transformableObject.Get();
    if (object == nullptr) {
        return;
    }
    engine::Transform& transform = object->GetTransform();
    if (future != nullptr && !future->isDone() && !future->isCancelled()) {
        // Returning here leaves the running wait as it is, so further hits do not prolong it.
        transform.SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        return;
    }
    const engine::Vector3 scale = transform.LocalScale();
    // A scale of (2, 1, 1) becomes (1, 2, 1).
    transform.SetLocalScale(engine::Vector3(scale.y, scale.x, 1.0f));
    future = Basement::ZuvekFramework::AppEngine::FutureUtils::Wait(CorrectionSeconds);
    future->Run();
}

}  // namespace Common::Position
