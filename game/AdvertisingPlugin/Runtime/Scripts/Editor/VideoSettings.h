#pragma once

#include "engine/storage/ContentReader.h"

namespace Modules::Advertising {

// How a simulated full-screen ad runs: its countdown, when the interstitial's close button comes,
// and whether both follow unscaled time.
class VideoSettings {
public:
    float FullScreenAdDuration() const noexcept { return fullScreenAdDuration; }
    float InterstitialCloseButtonDelay() const noexcept { return interstitialCloseButtonDelay; }
    bool ShouldUseUnscaledDeltaTime() const noexcept { return shouldUseUnscaledDeltaTime; }

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("fullScreenAdDuration", fullScreenAdDuration);
        reader.Field("interstitialCloseButtonDelay", interstitialCloseButtonDelay);
        reader.Field("shouldUseUnscaledDeltaTime", shouldUseUnscaledDeltaTime);
    }

    float fullScreenAdDuration = 15.0F;
    float interstitialCloseButtonDelay = 5.0F;
    bool shouldUseUnscaledDeltaTime = false;
};

}  // namespace Modules::Advertising
