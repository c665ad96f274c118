#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"

namespace Game::Weapons::Misc {

// An aim marker where the player touched, or pinned to the character's Body part when the touch was
// within MinDistanceToTobble of it (only there with OnlyTobble); one marker at a time. SetSpawnPoint
// moves spawnPoint to the marker and removes it.
class WeaponTargetDesignator final : public engine::ComponentT<WeaponTargetDesignator> {
public:
    void OnEnable() override { Target = nullptr; }

    void FindTarget(const engine::Vector2& position);
    bool CheckTobble(const engine::Vector2& position);
    void SetSpawnPoint();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(spawnPoint, Target);
        OnTargetLock.ListRefs(refs);
    }

    engine::AssetRef<engine::GameObject> AimTemplate;
    bool OnlyTobble = false;
    float MinDistanceToTobble = 1.0f;
    engine::Ref<engine::Transform> spawnPoint;
    // The current marker; a destroyed one counts as none.
    engine::Ref<engine::Transform> Target;
    engine::BoundEvent<> OnTargetLock;

private:
    void Lock(engine::GameObject* marker);
};

}  // namespace Game::Weapons::Misc
