/*
 * Keeps one lazily made manager and, inside it, a map from names to pools. The first access
 * creates the manager and then its scene anchors; pools are made later by name, and each gets a
 * weak reference back to the manager. The default pool is held twice, in the map and in its own
 * field, so unregistering it does not lose it.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"

#include "engine/scene/GameObject.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General::HelperClasses {

namespace {

std::shared_ptr<PoolManager>& InstanceSlot() {
    static std::shared_ptr<PoolManager> instance;
    return instance;
}

}  // namespace

PoolManager& PoolManager::Instance() {
    auto& slot = InstanceSlot();
    if (slot == nullptr) {
        // The constructor is private, which make_shared cannot call. A local struct inside a
        // member function may reach it, and its own constructor is public.
        struct Constructible : PoolManager {};
        slot = std::make_shared<Constructible>();
        slot->BuildAnchors();
    }
    return *slot;
}

void PoolManager::ResetInstance() {
    InstanceSlot().reset();
}

void PoolManager::BuildAnchors() {
    engine::GameObject* root = engine::GameObject::Create("PoolManager");
    engine::GameObject* work = engine::GameObject::Create("Work", &root->GetTransform());
    engine::GameObject* idle = engine::GameObject::Create("Idle", &root->GetTransform());
    for (engine::GameObject* anchor : {work, idle}) {
        anchor->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        anchor->GetTransform().SetLocalScale(engine::Vector3::One());
        anchor->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
    // Only "Idle" is switched off, so objects parented below it are inactive in the scene while
    // "Work" stays active.
    idle->SetActive(false);
    _workAnchor = &work->GetTransform();
    _idleAnchor = &idle->GetTransform();
}

std::shared_ptr<Pool> PoolManager::Pool() {
    if (defaultPool == nullptr) {
        // If a pool named "Pool" was already made by name, MakePool returns that one and it
        // becomes the default.
        defaultPool = MakePool("Pool");
    }
    return defaultPool;
}

std::shared_ptr<Pool> PoolManager::MakePool(const std::string& poolName) {
    if (auto* existing = pools.Find(poolName)) {
        return *existing;
    }
    // "class" is needed because the member function Pool hides the type name here. weak_from_this
    // works because Instance creates the manager through a shared_ptr, and a weak reference avoids
    // an ownership cycle between manager and pools.
    auto pool = std::make_shared<class Pool>(weak_from_this());
    pools.Add(poolName, pool);
    return pool;
}

std::shared_ptr<Pool> PoolManager::GetPool(const std::string& poolName) const {
    const auto* found = pools.Find(poolName);
    return found != nullptr ? *found : nullptr;
}

void PoolManager::ClearPool(const std::string& poolName, bool clearWorkList) {
    auto pool = GetPool(poolName);
    if (pool == nullptr) {
        return;
    }
    // Only the registration goes: the default pool object is kept for Pool(), and holders of any
    // pool may go on using it.
    if (pool->Clear(clearWorkList)) {
        pools.Remove(poolName);
    }
}

}  // namespace Modules::General::HelperClasses

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::HelperClasses::PoolManager::ResetInstance);

}  // namespace
