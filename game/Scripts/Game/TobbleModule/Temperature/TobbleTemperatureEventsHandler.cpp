/*
 * Turns temperature readings into threshold events. CustomUpdate reads the handler's temperature
 * once and passes it to each entry's Check, which sends the event while the condition holds and
 * the reset event when it stops holding. The wasSent flag carries that history from one check to
 * the next. OnEnable and OnDisable register with and leave the Updater that drives the checks.
 */
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureEventsHandler.h"

#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureHandler.h"

namespace Game::TobbleModule::Temperature {

bool TobbleTemperatureEvent::IsConditionTrue(float t) const {
    switch (Condition) {
        case ConditionType::Bigger:
            return t > TemperatureForEvent;
        case ConditionType::Lower:
            return t < TemperatureForEvent;
        case ConditionType::BiggerOrEqual:
            return t >= TemperatureForEvent;
        case ConditionType::LowerOrEqual:
            return t <= TemperatureForEvent;
    }
    return false;
}

void TobbleTemperatureEvent::SendEvent(float t) {
    ConditionIsTrueEvent.Invoke(t);
    wasSent = true;
}

void TobbleTemperatureEvent::Reset(float t) {
    wasSent = false;
    ResetEvent.Invoke(t);
}

// With SingleEvent set, Bigger and a threshold of 0.5, the readings 0.6, 0.7, 0.4 send at 0.6,
// stay quiet at 0.7 and reset at 0.4. With SingleEvent cleared, 0.7 sends again.
void TobbleTemperatureEvent::Check(float t) {
    if (IsConditionTrue(t)) {
        if (!(SingleEvent && wasSent)) {
            SendEvent(t);
        }
    } else if (wasSent) {
        Reset(t);
    }
}

void TobbleTemperatureEventsHandler::CustomUpdate(float) {
    // The events follow their own character's handler; without one there is nothing to follow.
    const TobbleTemperatureHandler* handler = temperatureHandler.Get();
    if (handler == nullptr) {
        return;
    }
    const float t = handler->CurrentTemperature();
    for (TobbleTemperatureEvent& event : Events) {
        event.Check(t);
    }
}

void TobbleTemperatureEventsHandler::OnEnable() {
    ::Common::UpdaterSystem::Updater::Instance().Register(this);
}

void TobbleTemperatureEventsHandler::OnDisable() {
    ::Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

}  // namespace Game::TobbleModule::Temperature
