/*
 * Picks a template by the spawn mode, makes it at the requested pose and ties it to the weapon.
 * SpawnObject and the pose form of Spawn only work out pose and parent; Make does the rest for
 * both. It takes the index from GetTemplateIndex, which remembers its place in spawnIndex except
 * in Random mode. Initialize belongs before the first spawn, as Make hands the stored item and
 * config to the object's parts.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemsSpawnByTouch.h"

#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Controls::Spawn {

// The copy takes over spawnIndex and so goes on in the template order where the original stood,
// but it has no weapon until Initialize runs.
WeaponItemsSpawnByTouch::WeaponItemsSpawnByTouch(const WeaponItemsSpawnByTouch& other)
    : ComponentT(other),
      spawnMode(other.spawnMode),
      spawnObjects(other.spawnObjects),
      spawnTransforms(other.spawnTransforms),
      asChild(other.asChild),
      spawnCount(other.spawnCount),
      spawnIndex(other.spawnIndex) {}

void WeaponItemsSpawnByTouch::Awake() {
    if (!spawnTransforms.empty()) {
        return;
    }
    // The walk adds a transform before its children, so the own transform ends up at the front,
    // where the pose form of Spawn looks for a parent. The lambda captures itself by reference to
    // be able to recurse.
    std::function<void(engine::Transform&)> walk = [this, &walk](engine::Transform& at) {
        spawnTransforms.emplace_back(&at);
        for (std::size_t i = 0; i < at.ChildCount(); ++i) {
            walk(*at.GetChild(i));
        }
    };
    walk(GetTransform());
}

void WeaponItemsSpawnByTouch::Initialize(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) {
    weaponItem = item;
    weaponConfig = config;
}

int WeaponItemsSpawnByTouch::GetTemplateIndex() {
    const int count = static_cast<int>(spawnObjects.size());
    if (count == 0) {
        return -1;
    }
    switch (spawnMode) {
        case SpawnModes::InOrder: {
            // With 3 templates, a spawnIndex of 2 returns 2 and stores 0. The first modulo also
            // brings an index past the end, such as 7, back into range as 1.
            const int index = spawnIndex % count;
            spawnIndex = (index + 1) % count;
            return index;
        }
        case SpawnModes::Random:
            return engine::Random::Range(0, count);
        case SpawnModes::RandomNoRepeat: {
            int index = engine::Random::Range(0, count);
            // A repeat moves on to the next template, wrapping at the end: with 3 templates, a
            // second 2 becomes 0. A single template stays at 0 and does repeat.
            if (index == spawnIndex && spawnCount > 0) {
                index = (index + 1) % count;
            }
            spawnIndex = index;
            return index;
        }
    }
    throw engine::ArgumentOutOfRangeException("spawnMode");
}

engine::GameObject* WeaponItemsSpawnByTouch::Make(const engine::Vector3& position,
                                                  const engine::Quaternion& rotation,
                                                  engine::Transform* parent, bool wholeTree) {
    // The index advances before the template is resolved, so in InOrder mode an entry without an
    // object still uses up its turn.
    const int index = GetTemplateIndex();
    const std::shared_ptr<engine::GameObject> original =
        index >= 0 ? spawnObjects[static_cast<std::size_t>(index)].Get() : nullptr;
    if (!original) {
        return nullptr;
    }
    engine::GameObject* made = engine::Object::Instantiate(original.get(), position, rotation);
    if (made == nullptr) {
        return nullptr;
    }
    if (parent != nullptr) {
        made->GetTransform().SetParent(parent, true);
    }
    Utils::WeaponInitializationUtils::AddWeaponInitializationComponents(*made, GetTransform());
    if (wholeTree) {
        for (auto* part : made->GetComponentsInChildren<IWeaponItemInitializable>(true)) {
            part->Initialize(weaponItem, weaponConfig);
        }
    } else if (auto* part = made->GetComponent<IWeaponItemInitializable>()) {
        part->Initialize(weaponItem, weaponConfig);
    } else {
        // The object is kept and returned even without a part to bind.
        engine::Log::Error(engine::Format(NoInitializableMessage, made->Name()));
    }
    return made;
}

engine::GameObject* WeaponItemsSpawnByTouch::SpawnObject(engine::Transform* spawnTransform,
                                                         const engine::Vector3& touchPos) {
    if (spawnTransform == nullptr) {
        return nullptr;
    }
    return Make(spawnTransform->Position() + touchPos, spawnTransform->Rotation(),
                asChild ? spawnTransform : nullptr, true);
}

engine::GameObject* WeaponItemsSpawnByTouch::Spawn(const engine::Vector3& position,
                                                   const engine::Quaternion& rotation) {
    engine::Transform* first = spawnTransforms.empty() ? nullptr : spawnTransforms.front().Get();
    return Make(position, rotation, asChild ? first : nullptr, false);
}

engine::GameObject* WeaponItemsSpawnByTouch::Spawn(bool) {
    throw engine::NotImplementedException();
}

engine::GameObject* WeaponItemsSpawnByTouch::Spawn(engine::Transform*) {
    throw engine::NotImplementedException();
}

void WeaponItemsSpawnByTouch::ListRefs(engine::RefVisitor& refs) {
    engine::Behaviour::ListRefs(refs);
    for (auto& at : spawnTransforms) {
        refs(at);
    }
}

}  // namespace Game::Weapons::Controls::Spawn
