/*
 * Declares a logger that sends one event to the service named by its type.
 * IMultipleTypedEventLogger has a method of the same name that takes a list of types, so a class
 * implementing both must override two overloads.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Abstraction {

// Sends an analytics event to the back-end of one type only.
class ITypedEventLogger {
public:
    virtual ~ITypedEventLogger() = default;

    virtual void SendEvent(Ioc::Type serviceType, const std::string& eventName,
                           const EventParameters& parameters) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::ITypedEventLogger, "Modules.General.Abstraction",
                     "ITypedEventLogger");
