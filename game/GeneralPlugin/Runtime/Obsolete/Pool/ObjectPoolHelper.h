#pragma once

#include <functional>

#include "engine/scene/GameObject.h"

namespace Modules::General::Obsolete {

// Stand-ins for instantiate and destroy for code that wants pooling without knowing the pools.
class ObjectPoolHelper {
public:
    // From the template's pool when it has one (or one is made, with autocreatepool), else a plain
    // copy named like the template; the action runs only on pooled instances.
    static engine::GameObject* Clone(engine::GameObject* templateObject, bool autocreatepool,
                                     const std::function<void(engine::GameObject*)>& action = nullptr);
    // Back to its pool when it carries PoolableObjectInfo, else destroyed.
    static void ReturnToPool(engine::GameObject* instance);
};

}  // namespace Modules::General::Obsolete
