/*
 * Holds the options that ThrowingWeaponTouchController consults for the first aim, the strength of
 * the throw and the rotation at launch. ReadFields hands each member to a reader by name, and the
 * getters give read access afterwards.
 */
#pragma once

#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponControllerSettings.h"

namespace Game::Weapons::WeaponControllers {

// The marker of throwing settings.
class IThrowingWeaponControllerSettings {
public:
    // Virtual, so that deleting an object through the marker type is well defined.
    virtual ~IThrowingWeaponControllerSettings() = default;
};

// Selects the throwing weapon controller: the start aim, how the thrown objects are turned, and the
// impulse per unit of mass and of drag (`throwForceCoeff`).
class ThrowingWeaponControllerSettings : public WeaponControllerSettings,
                                         public IThrowingWeaponControllerSettings {
public:
    // Wins over aimToRandomAtStart when both are set; with neither, the aim starts straight down.
    bool AimToTobbleAtStart() const { return aimToTobbleAtStart; }
    bool AimToRandomAtStart() const { return aimToRandomAtStart; }
    bool ResetTrajectoryOntouchEnd() const { return resetTrajectoryOntouchEnd; }
    bool NeedRotationByTargetWall() const { return needRotationByTargetWall; }
    // Launches with the identity rotation, which leaves needRotationByTargetWall without effect.
    bool IsIgnoreRotation() const { return isIgnoreRotation; }
    bool InverseRotation() const { return inverseRotation; }
    // Scales the aim: a drag of 2 units with a coefficient of 3 gives 6. The default of 0 makes
    // the aim zero.
    float ThrowForceCoeff() const { return throwForceCoeff; }
    // Normalises the aim before scaling, so the length of the drag no longer changes the force.
    bool UseConstThrowDistance() const { return useConstThrowDistance; }
    bool IsFlipTransformByDirectionX() const { return isFlipTransformByDirectionX; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        // The strings are the keys the reader is given, so renaming a member must leave its string
        // as it is.
        reader.Field("aimToTobbleAtStart", aimToTobbleAtStart);
        reader.Field("aimToRandomAtStart", aimToRandomAtStart);
        reader.Field("resetTrajectoryOntouchEnd", resetTrajectoryOntouchEnd);
        reader.Field("needRotationByTargetWall", needRotationByTargetWall);
        reader.Field("isIgnoreRotation", isIgnoreRotation);
        reader.Field("inverseRotation", inverseRotation);
        reader.Field("throwForceCoeff", throwForceCoeff);
        reader.Field("useConstThrowDistance", useConstThrowDistance);
        reader.Field("isFlipTransformByDirectionX", isFlipTransformByDirectionX);
    }

private:
    bool aimToTobbleAtStart = false;
    bool aimToRandomAtStart = false;
    bool resetTrajectoryOntouchEnd = false;
    bool needRotationByTargetWall = false;
    bool isIgnoreRotation = false;
    bool inverseRotation = false;
    float throwForceCoeff = 0.0f;
    bool useConstThrowDistance = false;
    bool isFlipTransformByDirectionX = false;
};

}  // namespace Game::Weapons::WeaponControllers
