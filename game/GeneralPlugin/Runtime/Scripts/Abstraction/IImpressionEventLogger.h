/*
 * Defines the call that reports one ad impression, with the impression details as JSON text and
 * the revenue as a separate number.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Sends an ad impression with its revenue.
class IImpressionEventLogger {
public:
    virtual ~IImpressionEventLogger() = default;

    // Four of the five arguments are strings, so the compiler does not notice if two are swapped.
    virtual void SendImpressionEvent(const std::string& eventName, const std::string& impressionJsonData,
                                     const std::string& adIdentifier, float revenue,
                                     const std::string& sessionId) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IImpressionEventLogger, "Modules.General.Abstraction",
                     "IImpressionEventLogger");
