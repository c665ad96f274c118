#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/ObjectPool.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/SingletonComponent.h"

namespace Modules::General::Obsolete {

// The older pools' scene singleton: finds the pool of a template, or makes one under itself.
class PoolManager : public engine::ComponentT<PoolManager, HelperClasses::SingletonComponent<PoolManager>> {
public:
    // The existing manager, else a new "PoolManager" object with one.
    static PoolManager* Instance();

    engine::Transform* PoolObjectsRoot();
    ObjectPool* FindPool(const engine::GameObject* templateObject) const;
    ObjectPool* PoolForObject(engine::GameObject* templateObject);
    void RemoveObjectPool(ObjectPool* pool);

    const std::vector<engine::Ref<ObjectPool>>& Pools() const noexcept { return pools; }

    void Awake() override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::vector<engine::Ref<ObjectPool>> pools;
    std::unordered_map<int, engine::Ref<ObjectPool>> poolMap;
    engine::Ref<engine::Transform> poolObjectsRoot;
};

}  // namespace Modules::General::Obsolete
