#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/base/Delegate.h"
#include "engine/base/Type.h"

namespace Modules::General::Utilities {

// The device's advertising identifier, looked up once and kept for the run.
class IAdvertisingIdentifier {
public:
    virtual ~IAdvertisingIdentifier() = default;

    virtual void GetAdvertisingIdentifier(engine::Delegate<void(const std::string&)> callback,
                                          bool shouldResetCachedId) = 0;
    // Completes with the cached identifier once the lookup has delivered it, looking every `delay`
    // milliseconds of real time.
    virtual engine::Task<std::string> GetAdvertisingIdentifierAsync(int delay, bool shouldResetCachedId) = 0;
};

}  // namespace Modules::General::Utilities

ENGINE_REGISTER_TYPE(Modules::General::Utilities::IAdvertisingIdentifier, "Modules.General.Utilities",
                     "IAdvertisingIdentifier");
