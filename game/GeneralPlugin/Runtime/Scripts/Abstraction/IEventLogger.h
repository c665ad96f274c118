/*
 * Defines the plain way to send an event, a name plus EventParameters. The manager, the processor
 * and each back-end interface inherit it, so the same call works at all three levels.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"

namespace Modules::General::Abstraction {

// Sends an analytics event.
class IEventLogger {
public:
    virtual ~IEventLogger() = default;

    virtual void SendEvent(const std::string& eventName, const EventParameters& parameters) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IEventLogger, "Modules.General.Abstraction",
                     "IEventLogger");
