#pragma once

#include "engine/base/Type.h"

namespace Common::UpdaterSystem {

// A participant of the Updater's late per-frame callback (after the frame's updates), with the frame time in
// seconds.
class ILateUpdatable {
public:
    virtual ~ILateUpdatable() = default;

    virtual void CustomLateUpdate(float deltaTime) = 0;
};

}  // namespace Common::UpdaterSystem

ENGINE_REGISTER_TYPE(Common::UpdaterSystem::ILateUpdatable, "Common.UpdaterSystem", "ILateUpdatable");
