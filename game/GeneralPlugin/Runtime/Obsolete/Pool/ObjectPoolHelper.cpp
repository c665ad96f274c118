/*
 * Picks between pooled and plain objects for the caller, judging by whether the object carries
 * PoolableObjectInfo.
 */
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/ObjectPoolHelper.h"

#include "game/GeneralPlugin/Runtime/Obsolete/Pool/ObjectPool.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolManager.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolableObjectInfo.h"

namespace Modules::General::Obsolete {

engine::GameObject* ObjectPoolHelper::Clone(engine::GameObject* templateObject, bool autocreatepool,
                                            const std::function<void(engine::GameObject*)>& action) {
    ObjectPool* pool = nullptr;
    // GetPool makes a pool if the template has none yet, so autocreatepool matters only for
    // templates without the component.
    if (auto* info = templateObject->GetComponent<PoolableObjectInfo>()) {
        pool = info->GetPool();
    } else if (autocreatepool) {
        pool = PoolManager::Instance()->PoolForObject(templateObject);
    }
    if (pool != nullptr) {
        // Pop gives nullptr when the pool is empty and may not grow; the caller then still gets a
        // plain copy, without the action being run.
        if (engine::GameObject* instance = pool->Pop(action)) {
            return instance;
        }
    }
    engine::GameObject* copy = engine::Object::Instantiate(templateObject);
    copy->SetName(templateObject->Name());
    return copy;
}

// For an object already idle in its pool this does nothing.
void ObjectPoolHelper::ReturnToPool(engine::GameObject* instance) {
    if (auto* info = instance->GetComponent<PoolableObjectInfo>()) {
        info->ReturnToPool();
    } else {
        engine::Object::Destroy(instance);
    }
}

}  // namespace Modules::General::Obsolete
