/*
 * Carries the options that the firearm touch controllers consult while they handle a finger. The
 * flags are private and read through accessors, while the three durations are public. ReadFields
 * passes each of them to a reader under a string key.
 */
#pragma once

#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponControllerSettings.h"

namespace Game::Weapons::WeaponControllers {

// Selects a firearm controller (the multi-touch one when isMulti is set) and sets how the gun turns
// under the finger and the firing cadence of its item (seconds).
class FirearmWeaponControllerSettings : public WeaponControllerSettings {
public:
    bool IsMulti() const { return isMulti; }
    bool AimToTobbleAtStart() const { return aimToTobbleAtStart; }
    // FirearmWeaponTouchController mirrors the gun's own transform for this, the physics
    // controller the gun's RevertRoot.
    bool IsFlipTransformByDirectionX() const { return isFlipTransformByDirectionX; }
    bool RotateTransformByAim() const { return rotateTransformByAim; }
    // In the physics controller this snaps the aim to the nearer axis: right, left, up or down.
    bool RotateTransformByAimClamp() const { return rotateTransformByAimClamp; }
    // FirearmWeaponTouchController then lines up the gun's up axis with the aim instead of its
    // right axis.
    bool RotateTransformByAimUseUp() const { return rotateTransformByAimUseUp; }
    bool RotateTransformOnStart() const { return rotateTransformOnStart; }
    bool TrajectoryUnderFinger() const { return trajectoryUnderFinger; }
    // Makes the physics controller zero its aim vector and turn the gun once more when the touch
    // ends.
    bool ResetTrajectoryOntouchEnd() const { return resetTrajectoryOntouchEnd; }
    float ActiveDuration = 0.0f;
    float InactiveDuration = 0.0f;
    float FirstShotDelay = 0.0f;

    // Works with whatever type offers Field(name, member) for bool and float. The keys are
    // separate from the member names, so renaming a member must not change its string.
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("isMulti", isMulti);
        reader.Field("aimToTobbleAtStart", aimToTobbleAtStart);
        reader.Field("isFlipTransformByDirectionX", isFlipTransformByDirectionX);
        reader.Field("rotateTransformByAim", rotateTransformByAim);
        reader.Field("rotateTransformByAimClamp", rotateTransformByAimClamp);
        reader.Field("rotateTransformByAimUseUp", rotateTransformByAimUseUp);
        reader.Field("rotateTransformOnStart", rotateTransformOnStart);
        reader.Field("trajectoryUnderFinger", trajectoryUnderFinger);
        reader.Field("resetTrajectoryOntouchEnd", resetTrajectoryOntouchEnd);
        reader.Field("ActiveDuration", ActiveDuration);
        reader.Field("InactiveDuration", InactiveDuration);
        reader.Field("FirstShotDelay", FirstShotDelay);
    }

private:
    bool isMulti = false;
    bool aimToTobbleAtStart = false;
    bool isFlipTransformByDirectionX = false;
    bool rotateTransformByAim = false;
    bool rotateTransformByAimClamp = false;
    bool rotateTransformByAimUseUp = false;
    // On by default, unlike the other flags, but FirearmWeaponTouchController turns the gun at the
    // start only if rotateTransformByAim is set too.
    bool rotateTransformOnStart = true;
    bool trajectoryUnderFinger = false;
    bool resetTrajectoryOntouchEnd = false;
};

}  // namespace Game::Weapons::WeaponControllers
