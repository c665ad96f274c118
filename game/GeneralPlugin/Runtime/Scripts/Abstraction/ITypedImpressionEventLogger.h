/*
 * Declares a logger that sends one ad impression, with its revenue, to the service named by its
 * type.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Abstraction {

// Sends an ad impression to the back-end of one type only.
class ITypedImpressionEventLogger {
public:
    virtual ~ITypedImpressionEventLogger() = default;

    // Four of the arguments are strings, so the compiler cannot notice a swapped pair; the
    // impression data is passed as JSON text, not as a parsed object.
    virtual void SendImpressionEvent(Ioc::Type serviceType, const std::string& eventName,
                                     const std::string& impressionJsonData, const std::string& adIdentifier,
                                     float revenue, const std::string& sessionId) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ITypedImpressionEventLogger,
                     "Modules.General.Abstraction", "ITypedImpressionEventLogger");
