#pragma once

#include "engine/physics2d/ContactPoint2D.h"
#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Misc {

// Sets the character's temperature targets when made (MaxTemperature and MinTemperature, 1 and -1
// for an unused limit; they stay after the weapon) and heats parts by TemperaturePerObject while the
// result stays within the used limits.
class WeaponTobbleAddTemperature final : public engine::ComponentT<WeaponTobbleAddTemperature> {
public:
    void Awake() override;

    // Every part of the character in turn, each checked against the temperature of that moment.
    void TryToApplySettingToAllParts();
    // The part among the children of the contact's collider.
    void TryToApplySetting(const engine::ContactPoint2D& contact);

    float TemperaturePerObject = 0.0f;
    bool UseMaxTemperature = true;
    bool UseMinTemperature = true;
    float MaxTemperature = 2.0f;
    float MinTemperature = -2.0f;

private:
    // Whether a part may be heated now.
    bool CanHeat(float currentTemperature) const;
};

}  // namespace Game::Weapons::Misc
