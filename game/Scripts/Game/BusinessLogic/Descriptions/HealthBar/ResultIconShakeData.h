/*
 * Plain tuning values for the icon's shake, with built-in defaults that ReadFields can replace
 * from stored data; HealthBarConfig holds one as a member.
 */
#pragma once

namespace Game::BusinessLogic::Descriptions::HealthBar {

// How the KO result icon beside the health bar shakes, and how often at which progress.
struct ResultIconShakeData {
    float RotationDuration = 0.05f;
    float RotationAngle = 10.0f;
    float ScaleDuration = 0.1f;
    float ScaleValue = 1.2f;
    int ShakeTimes = 2;
    // The two threshold and delay pairs belong together: by default the fast pair starts at a
    // higher progress (0.8 against 0.5) and has the shorter delay (0.3 against 1.0).
    float SlowPogressThreshold = 0.5f;
    float SlowDelay = 1.0f;
    float FastPogressThreshold = 0.8f;
    float FastDelay = 0.3f;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("RotationDuration", RotationDuration);
        reader.Field("RotationAngle", RotationAngle);
        reader.Field("ScaleDuration", ScaleDuration);
        reader.Field("ScaleValue", ScaleValue);
        reader.Field("ShakeTimes", ShakeTimes);
        // The stored name is spelled exactly like the member, "Pogress" included; data and string
        // have to agree letter for letter.
        reader.Field("SlowPogressThreshold", SlowPogressThreshold);
        reader.Field("SlowDelay", SlowDelay);
        reader.Field("FastPogressThreshold", FastPogressThreshold);
        reader.Field("FastDelay", FastDelay);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::HealthBar
