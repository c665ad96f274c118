#pragma once

#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponControllerSettings.h"

namespace Game::Weapons::WeaponControllers {

// Selects the landing weapon controller; with useTouchPosition the spawn is offset by the touch's
// world point.
class LandingWeaponControllerSettings : public WeaponControllerSettings {
public:
    bool UseTouchPosition() const { return useTouchPosition; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("useTouchPosition", useTouchPosition);
    }

private:
    bool useTouchPosition = true;
};

}  // namespace Game::Weapons::WeaponControllers
