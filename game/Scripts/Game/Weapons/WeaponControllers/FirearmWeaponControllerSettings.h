#pragma once

#include "game/Scripts/Game/Weapons/WeaponControllers/WeaponControllerSettings.h"

namespace Game::Weapons::WeaponControllers {

// Selects a firearm controller: the multi-touch one when isMulti is set.
class FirearmWeaponControllerSettings : public WeaponControllerSettings {
public:
    bool IsMulti() const { return isMulti; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("isMulti", isMulti);
    }

private:
    bool isMulti = false;
};

}  // namespace Game::Weapons::WeaponControllers
