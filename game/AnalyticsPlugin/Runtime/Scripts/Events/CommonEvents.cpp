#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonEvents.h"

#include "engine/base/Guid.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"

namespace Modules::Analytics::Events {

namespace {

const char* NameOf(LevelResult result) {
    switch (result) {
        case LevelResult::Complete:
            return "Complete";
        case LevelResult::Fail:
            return "Fail";
        case LevelResult::Quit:
            return "Quit";
    }
    return "";
}

void Send(const std::string& name, General::Abstraction::EventParameters parameters) {
    if (auto manager = General::Services::AnalyticsManager()) {
        manager->SendEvent(name, parameters);
    }
}

}  // namespace

const std::string& CommonEvents::SessionId() {
    static const std::string id = engine::Guid::NewGuid().ToString();
    return id;
}

void CommonEvents::SendLevelStart(int levelNumber, const std::string& levelId,
                                  const General::Abstraction::EventParameters& parameters) {
    General::Abstraction::EventParameters all = parameters;
    all.Set("level_number", std::to_string(levelNumber));
    all.Set("session_id", SessionId());
    if (!levelId.empty()) {
        all.Set("level_id", levelId);
    }
    Send("level_start", std::move(all));
}

void CommonEvents::SendLevelFinish(int levelNumber, int time, LevelResult result, const std::string& levelId,
                                   const General::Abstraction::EventParameters& parameters) {
    General::Abstraction::EventParameters all = parameters;
    all.Set("level_number", std::to_string(levelNumber));
    all.Set("time", std::to_string(time));
    all.Set("status", NameOf(result));
    all.Set("session_id", SessionId());
    all.Set("level_id", levelId);
    Send("level_finish", std::move(all));
}

}  // namespace Modules::Analytics::Events
