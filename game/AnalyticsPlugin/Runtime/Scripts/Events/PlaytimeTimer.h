#pragma once

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"

namespace Modules::Analytics {

// Counts play time in unscaled frame time: every 30 seconds it adds 30 to the stored total, and at
// every 300 seconds of the total it raises OnPlaytimeShouldBeSent with the total in minutes. Frames
// stop in the background, so that time does not count.
class PlaytimeTimer : public engine::ComponentT<PlaytimeTimer> {
public:
    static constexpr const char* PlaytimeSecondsKey = "analytics.playtime_seconds";
    static constexpr int PlaytimeToSaveSeconds = 30;
    static constexpr int EventSendIntervalSeconds = 300;

    PlaytimeTimer() = default;
    // A copy starts its own count, without listeners.
    PlaytimeTimer(const PlaytimeTimer& other) : ComponentT(other) {}

    engine::Event<int>& OnPlaytimeShouldBeSent() noexcept { return onPlaytimeShouldBeSent; }

    void Update() override;
    // One frame of the given unscaled length (the frame loop's step; tests call it directly).
    void Step(float unscaledDeltaTime);

private:
    float timer = 0;
    engine::Event<int> onPlaytimeShouldBeSent;
};

}  // namespace Modules::Analytics

ENGINE_REGISTER_TYPE(Modules::Analytics::PlaytimeTimer, "Modules.Analytics", "PlaytimeTimer");
