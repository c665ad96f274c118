#pragma once

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Modules::General::Obsolete {

class ObjectPool;

// The marker on every instance of the older pool: its pool and whether it rests there. The
// distance and lifetime settings are kept for content that sets them; nothing here reads them.
class PoolableObjectInfo : public engine::ComponentT<PoolableObjectInfo> {
public:
    engine::Ref<ObjectPool> poolReference;
    bool inPool = false;
    float distanceToPutToPoolX = 0.0f;
    float distanceToPutToPoolRightX = 0.0f;
    float distanceToPutToPoolY = 0.0f;
    float distanceToPutToPoolZ = -30.0f;
    bool checkX = false;
    bool checkRightX = false;
    bool checkY = false;
    bool checkZ = true;
    bool isDisappearDistanceZFixed = false;
    bool checkLifeTime = false;
    float lifeTime = 0.0f;
    float lifeTimeCounter = 0.0f;

    void ReturnToPool();
    ObjectPool* GetPool();
    void CheckPool();
    engine::Transform* CachedTransform();

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Ref<engine::Transform> cachedTransform;
};

}  // namespace Modules::General::Obsolete
