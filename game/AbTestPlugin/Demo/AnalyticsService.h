#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventLogger.h"

namespace AbTest::Demo {

// The example's event logger: writes each event and its parameters to the log.
class AnalyticsService final : public Modules::General::Abstraction::IEventLogger {
public:
    void SendEvent(const std::string& eventName,
                   const Modules::General::Abstraction::EventParameters& parameters) override;

    // "log event 'name' (key = 'value', ...)"; without parameters the line ends with the name.
    static std::string Describe(const std::string& eventName,
                                const Modules::General::Abstraction::EventParameters& parameters);
};

}  // namespace AbTest::Demo
