#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/UserAuthorizationStatus.h"

namespace Modules::General::Abstraction {

// The tracking permission request.
class IAtTrackingManager {
public:
    virtual ~IAtTrackingManager() = default;

    virtual UserAuthorizationStatus AuthorizationStatus() const = 0;
    // The callback runs when the request is done.
    virtual void Initialize(engine::Delegate<void()> callback) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAtTrackingManager, "Modules.General.Abstraction",
                     "IAtTrackingManager");
