#pragma once

#include <string>

#include "game/AnalyticsPlugin/Runtime/Scripts/Events/LevelResult.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"

namespace Modules::Analytics::Events {

// The analytics pipeline's common events, sent through the registered analytics manager (skipped
// without one). "session_id" is one id made for the process.
class CommonEvents {
public:
    static void SendLevelStart(int levelNumber, const std::string& levelId,
                               const General::Abstraction::EventParameters& parameters = {});
    static void SendLevelFinish(int levelNumber, int time, LevelResult result, const std::string& levelId,
                                const General::Abstraction::EventParameters& parameters = {});
    static const std::string& SessionId();
};

}  // namespace Modules::Analytics::Events
