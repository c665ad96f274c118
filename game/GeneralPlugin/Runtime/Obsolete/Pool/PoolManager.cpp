/*
 * Keeps the list of known pools and a map from a template's instance ID to its pool. Awake enters
 * the pools placed beneath it in the scene, and PoolForObject adds others on demand. Lookups go
 * through the map alone, so a pool that is only in the list is not found by template.
 */
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolManager.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolMessages.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::General::Obsolete {

PoolManager* PoolManager::Instance() {
    if (PoolManager* existing = InstanceIfExist()) {
        return existing;
    }
    return engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
}

// Collects every pool first, then maps those with a template. A pool without one is reported and
// stays in the list only.
void PoolManager::Awake() {
    SingletonComponent::Awake();
    for (ObjectPool* pool : GetComponentsInChildren<ObjectPool>()) {
        pools.emplace_back(pool);
    }
    for (const engine::Ref<ObjectPool>& pool : pools) {
        if (!pool->template_) {
            CustomDebug::LogError(MissingTemplateMessage(pool->Name()), pool->Name());
            continue;
        }
        const int id = pool->template_->GetInstanceID();
        // The first pool for a template wins: if two share ID 7, the second is logged and left
        // unmapped.
        if (poolMap.contains(id)) {
            CustomDebug::LogError("Duplicate : " + pool->template_->Name());
            continue;
        }
        poolMap.emplace(id, pool);
    }
}

// Made on first need, and made again if the earlier root no longer exists.
engine::Transform* PoolManager::PoolObjectsRoot() {
    if (!poolObjectsRoot) {
        poolObjectsRoot = &engine::GameObject::Create("PoolObjectsRoot")->GetTransform();
    }
    return poolObjectsRoot.Get();
}

ObjectPool* PoolManager::FindPool(const engine::GameObject* templateObject) const {
    if (templateObject == nullptr) {
        return nullptr;
    }
    auto it = poolMap.find(templateObject->GetInstanceID());
    return it != poolMap.end() ? it->second.Get() : nullptr;
}

// The template must not be null, since its name and ID are read when no pool is found.
ObjectPool* PoolManager::PoolForObject(engine::GameObject* templateObject) {
    if (ObjectPool* found = FindPool(templateObject)) {
        return found;
    }
    engine::GameObject* holder = engine::GameObject::Create(templateObject->Name() + "Pool");
    holder->GetTransform().SetPosition(engine::Vector3::Zero());
    holder->GetTransform().SetParent(&GetTransform(), true);
    auto* pool = holder->AddComponent<ObjectPool>();
    // Set at once, so the new pool can serve a Pop straight away: it starts empty and grows by
    // copying the template.
    pool->template_ = templateObject;
    pool->autoExtend = true;
    pools.emplace_back(pool);
    // Assignment replaces an entry whose pool is gone; emplace would keep the old one.
    poolMap[templateObject->GetInstanceID()] = pool;
    return pool;
}

// Only forgets the pool; neither its component nor its idle objects are destroyed.
void PoolManager::RemoveObjectPool(ObjectPool* pool) {
    if (pool == nullptr) {
        return;
    }
    std::erase_if(pools, [pool](const engine::Ref<ObjectPool>& held) { return held.Get() == pool; });
    if (pool->template_) {
        poolMap.erase(pool->template_->GetInstanceID());
    }
}

void PoolManager::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(pools, poolObjectsRoot);
}

}  // namespace Modules::General::Obsolete
