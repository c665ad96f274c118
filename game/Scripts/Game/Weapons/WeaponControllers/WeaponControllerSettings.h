#pragma once

namespace Game::Weapons::WeaponControllers {

// Settings of a weapon's touch controller. The concrete type of a weapon's settings selects the
// controller that drives it; the base has no fields.
class WeaponControllerSettings {
public:
    virtual ~WeaponControllerSettings() = 0;

    template <class Reader>
    void ReadFields(Reader&) {}
};

inline WeaponControllerSettings::~WeaponControllerSettings() = default;

}  // namespace Game::Weapons::WeaponControllers
