/*
 * Turns an event into one line of text and passes it to the log. SendEvent takes its wording from
 * the static Describe and keeps nothing between events.
 */
#include "game/AbTestPlugin/Demo/AnalyticsService.h"

#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace AbTest::Demo {

std::string AnalyticsService::Describe(const std::string& eventName,
                                       const Modules::General::Abstraction::EventParameters& parameters) {
    std::string text = "log event '" + eventName;
    if (parameters.Count() > 0) {
        text += "' (";
        for (const auto& [key, value] : parameters) {
            text += key + " = '" + value + "', ";
        }
        // Cuts the ", " left after the last pair; the count check above means at least one pair
        // was added.
        text.resize(text.size() - 2);
        text += ")";
    }
    return text;
}

void AnalyticsService::SendEvent(const std::string& eventName,
                                 const Modules::General::Abstraction::EventParameters& parameters) {
    Modules::General::CustomDebug::Log(Describe(eventName, parameters));
}

}  // namespace AbTest::Demo
