/*
 * Builds a pool of equally sized, hidden dots and leaves placing and showing them to the derived
 * rows, which share the `dots` list.
 */
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTrajectoryBase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Touch::TouchTurret {

void WeaponTrajectoryBase::Awake() {
    // Dots already present are kept, so waking does not add a second set.
    if (!dots.empty()) {
        return;
    }
    for (int i = 0; i < dotsCount; ++i) {
        CreateDot();
    }
}

void WeaponTrajectoryBase::CreateDot() {
    engine::GameObject* dot = engine::GameObject::Create(DotName, &GetTransform());
    dot->GetTransform().SetLocalScale(engine::Vector3(spriteScale, spriteScale, spriteScale));
    auto* renderer = dot->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(dotSprite);
    renderer->SetSortingLayerName(SortingLayerName);
    renderer->SetSortingOrder(DotSortingOrder);
    // Stays hidden until a derived row activates it, since it has no path position yet.
    dot->SetActive(false);
    dots.emplace_back(renderer);
}

void WeaponTrajectoryBase::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    for (auto& dot : dots) {
        refs(dot);
    }
}

}  // namespace Game::Weapons::Touch::TouchTurret
