#pragma once

#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponControllerSettings.h"

namespace Game::Weapons::WeaponControllers {

// Selects the launch weapon controller: the launcher trails the finger at aimAreaRadius (jumps to
// it at 0 or less), keeps its aim while the finger is within aimIgnoreAreaRadius, and turns by the
// aim unless ignoreRotation (negated with inverseRotation). aimToTobbleAtStart is carried and read
// by no controller.
class LaunchWeaponControllerSettings : public WeaponControllerSettings {
public:
    float AimAreaRadius() const { return aimAreaRadius; }
    bool AimToTobbleAtStart() const { return aimToTobbleAtStart; }
    bool InverseRotation() const { return inverseRotation; }
    float AimIgnoreAreaRadius() const { return aimIgnoreAreaRadius; }
    bool IgnoreRotation() const { return ignoreRotation; }

    void Init(float areaRadius, bool aimToTobble, bool inverse, float ignoreAreaRadius) {
        aimAreaRadius = areaRadius;
        aimToTobbleAtStart = aimToTobble;
        inverseRotation = inverse;
        aimIgnoreAreaRadius = ignoreAreaRadius;
    }
    void IgnoreRotation(bool value) { ignoreRotation = value; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("aimAreaRadius", aimAreaRadius);
        reader.Field("aimToTobbleAtStart", aimToTobbleAtStart);
        reader.Field("inverseRotation", inverseRotation);
        reader.Field("aimIgnoreAreaRadius", aimIgnoreAreaRadius);
        reader.Field("ignoreRotation", ignoreRotation);
    }

private:
    float aimAreaRadius = 0.0f;
    bool aimToTobbleAtStart = false;
    bool inverseRotation = false;
    float aimIgnoreAreaRadius = 0.0f;
    bool ignoreRotation = false;
};

}  // namespace Game::Weapons::WeaponControllers
