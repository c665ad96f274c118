#pragma once

#include "engine/base/Type.h"

namespace Common::UpdaterSystem {

// A participant of the Updater's per-frame callback, with the frame time in seconds.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;

    virtual void CustomUpdate(float deltaTime) = 0;
};

}  // namespace Common::UpdaterSystem

ENGINE_REGISTER_TYPE(Common::UpdaterSystem::IUpdatable, "Common.UpdaterSystem", "IUpdatable");
