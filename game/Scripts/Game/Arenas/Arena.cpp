#include "game/Scripts/Game/Arenas/Arena.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Environment/EnvironmentBoundsBase.h"

namespace Game::Arenas {

void Arena::Initialize() {
    if (engine::Camera* camera = Environment::EnvironmentBoundsBase::GameCamera()) {
        Initialize(*camera);
    }
}

void Arena::Initialize(const engine::Camera& camera) {
    const float scale = ScaleFor(camera.Aspect());
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vector3(scale, scale, 1.0f));
    const engine::Vector3 at = transform.Position();
    transform.SetPosition(engine::Vector3(at.x, -camera.OrthographicSize(), at.z));
}

void Arena::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(fadeSpriteRenderer);
}

}  // namespace Game::Arenas
