#pragma once

#include <functional>
#include <stack>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Modules::General::Obsolete {

// The older pooling scheme: a component holding idle instances of one template in a stack, far
// out of view and inactive. Placed in a scene under the older PoolManager, or made by it on demand.
class ObjectPool : public engine::ComponentT<ObjectPool> {
public:
    static constexpr engine::Vector3 POOL_POSITION{0.0f, 0.0f, -1000.0f};

    engine::Ref<engine::GameObject> template_;
    engine::Ref<engine::Transform> Parent;
    int preInstantiateCount = 0;
    bool autoExtend = false;
    int currentCount = 0;

    // Returns an instance (carrying PoolableObjectInfo) to the pool; an instance already idle is
    // ignored, so it can never be handed to two holders.
    virtual void Push(engine::GameObject* instance);
    // An idle instance (or a new one when the pool may grow), active; nullptr when empty.
    virtual engine::GameObject* Pop(const std::function<void(engine::GameObject*)>& action = nullptr);
    void Start() override;
    virtual int GetObjectsCount() const;
    int GetStackLength() const { return static_cast<int>(stack.size()); }
    engine::GameObject* PopObjectForUnload() { return PopObject(); }

    ObjectPool() = default;
    ObjectPool(const ObjectPool& other) = default;

protected:
    virtual void PushObject(engine::GameObject* instance);
    virtual engine::GameObject* PopObject();
    virtual engine::GameObject* CreateNewObject();

    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::stack<engine::Ref<engine::GameObject>> stack;
};

}  // namespace Modules::General::Obsolete
