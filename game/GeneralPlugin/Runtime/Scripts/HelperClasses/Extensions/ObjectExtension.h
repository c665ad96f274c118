#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

// The destroyed-aware null test (character reset, sprite painter, respawn settings).
class ObjectExtension {
public:
    template <class T>
    static bool IsNull(const engine::Ref<T>& object) {
        return !object;
    }
    static bool IsNull(const engine::Object* object) { return object == nullptr; }
};
