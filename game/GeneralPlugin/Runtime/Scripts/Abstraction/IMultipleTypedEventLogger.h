/*
 * Declares a logger that takes one event with its parameters and a list of service types, so a
 * single call can address several back-ends. The arguments are const references, so an
 * implementation that sends later has to copy them first.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Abstraction {

// Sends an analytics event to the back-ends of the given types.
class IMultipleTypedEventLogger {
public:
    virtual ~IMultipleTypedEventLogger() = default;

    virtual void SendEvent(const std::vector<Ioc::Type>& serviceTypes, const std::string& eventName,
                           const EventParameters& parameters) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IMultipleTypedEventLogger, "Modules.General.Abstraction",
                     "IMultipleTypedEventLogger");
