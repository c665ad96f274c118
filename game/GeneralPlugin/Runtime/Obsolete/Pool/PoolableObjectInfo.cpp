/*
 * Links an object to its pool: returning goes through the stored reference, and asking for the
 * pool finds or creates one when that reference is empty.
 */
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolableObjectInfo.h"

#include "game/GeneralPlugin/Runtime/Obsolete/Pool/ObjectPool.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Pool/PoolManager.h"

namespace Modules::General::Obsolete {

// Without a pool, or when already idle, the call does nothing.
void PoolableObjectInfo::ReturnToPool() {
    if (poolReference && !inPool) {
        poolReference->Push(&GetGameObject());
    }
}

ObjectPool* PoolableObjectInfo::GetPool() {
    CheckPool();
    return poolReference.Get();
}

// Uses this very object as the template, which suits a template asked for its pool; copies made by
// a pool already have their reference.
void PoolableObjectInfo::CheckPool() {
    if (!poolReference) {
        poolReference = PoolManager::Instance()->PoolForObject(&GetGameObject());
    }
}

engine::Transform* PoolableObjectInfo::CachedTransform() {
    if (!cachedTransform) {
        cachedTransform = &GetTransform();
    }
    return cachedTransform.Get();
}

void PoolableObjectInfo::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(poolReference, cachedTransform);
}

}  // namespace Modules::General::Obsolete
