/*
 * Defines the call that sends a conversion as a name plus ConversionParameters. Its own method
 * name keeps it apart from the SendEvent overloads in classes that inherit both, such as
 * IAnalyticsManager.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"

namespace Modules::General::Abstraction {

// Sends a conversion event.
class IConversionEventLogger {
public:
    virtual ~IConversionEventLogger() = default;

    virtual void SendConversionEvent(const std::string& eventName,
                                     const ConversionParameters& parameters) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IConversionEventLogger, "Modules.General.Abstraction",
                     "IConversionEventLogger");
