/*
 * Turns frame time into a stored play-time total in 30-second steps and raises the event from that
 * total.
 */
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/PlaytimeTimer.h"

#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"

namespace Modules::Analytics {

void PlaytimeTimer::Update() {
    Step(engine::Time::UnscaledDeltaTime());
}

void PlaytimeTimer::Step(float unscaledDeltaTime) {
    timer += unscaledDeltaTime;
    if (timer < static_cast<float>(PlaytimeToSaveSeconds)) {
        return;
    }
    timer = 0;
    const int total = General::CustomPreferences::GetInt(PlaytimeSecondsKey, 0) + PlaytimeToSaveSeconds;
    General::CustomPreferences::SetInt(PlaytimeSecondsKey, total);
    // Works on the stored total, so progress carries over to the next run: 270 + 30 = 300 raises
    // 5, while 330 raises nothing.
    if (total % EventSendIntervalSeconds == 0) {
        onPlaytimeShouldBeSent.Invoke(total / 60);
    }
}

}  // namespace Modules::Analytics
