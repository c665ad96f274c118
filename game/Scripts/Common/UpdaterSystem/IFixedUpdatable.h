#pragma once

#include "engine/base/Type.h"

namespace Common::UpdaterSystem {

// A participant of the Updater's per-physics-step callback, with the step time in seconds.
class IFixedUpdatable {
public:
    virtual ~IFixedUpdatable() = default;

    virtual void CustomFixedUpdate(float fixedDeltaTime) = 0;
};

}  // namespace Common::UpdaterSystem

ENGINE_REGISTER_TYPE(Common::UpdaterSystem::IFixedUpdatable, "Common.UpdaterSystem", "IFixedUpdatable");
