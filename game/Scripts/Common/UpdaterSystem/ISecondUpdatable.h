#pragma once

#include "engine/base/Type.h"

namespace Common::UpdaterSystem {

// A participant of the Updater's callback about once a second of game time.
class ISecondUpdatable {
public:
    virtual ~ISecondUpdatable() = default;

    virtual void CustomSecondUpdate() = 0;
};

}  // namespace Common::UpdaterSystem

ENGINE_REGISTER_TYPE(Common::UpdaterSystem::ISecondUpdatable, "Common.UpdaterSystem", "ISecondUpdatable");
