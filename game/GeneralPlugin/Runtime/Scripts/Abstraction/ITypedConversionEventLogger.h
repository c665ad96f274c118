/*
 * Declares a logger that sends one conversion event to the service named by its type. It takes
 * ConversionParameters where ITypedEventLogger takes EventParameters, and its method has a name of
 * its own, so a class can implement both without overloads hiding each other.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Abstraction {

// Sends a conversion event to the back-end of one type only.
class ITypedConversionEventLogger {
public:
    virtual ~ITypedConversionEventLogger() = default;

    virtual void SendConversionEvent(Ioc::Type serviceType, const std::string& eventName,
                                     const ConversionParameters& parameters) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ITypedConversionEventLogger,
                     "Modules.General.Abstraction", "ITypedConversionEventLogger");
