#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponTurretLauncher.h"

namespace Game::Weapons::Typical {
class ThrowingWeaponItem;
}

namespace Game::Weapons::Controls::Spawn {

// The spawner of a throwing weapon: makes one of its templates with the given pose (a weighted draw
// when `itemWeights` covers every template, else a uniform one), binds the object's weapon parts to
// the throwing item and its record, tags it for the weapon with this spawner's transform as origin
// and raises `spawnObject`. Only the pose form is supported.
class WeaponThrowItemLauncher final
    : public engine::ComponentT<WeaponThrowItemLauncher, WeaponTurretLauncher> {
public:
    std::vector<engine::AssetRef<engine::GameObject>> itemTemplateVariants;
    std::vector<float> itemWeights;
    engine::Ref<engine::Transform> launchTransform;
    engine::Event<engine::GameObject*> spawnObject;

    WeaponThrowItemLauncher() = default;
    WeaponThrowItemLauncher(const WeaponThrowItemLauncher& other);

    // InvalidCastException for an item that is not a throwing weapon.
    void Initialize(WeaponItem* weaponItem, const std::shared_ptr<WeaponConfig>& weaponConfig) override;
    using WeaponTurretLauncher::Spawn;
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) override;

    // The launch transform, or the own one when none is set.
    engine::Transform& LaunchTransform();
    int PickIndex() const;

    void ListRefs(engine::RefVisitor& refs) override;

private:
    Typical::ThrowingWeaponItem* weaponItem = nullptr;
    std::shared_ptr<WeaponConfig> weaponConfig;
};

}  // namespace Game::Weapons::Controls::Spawn
