#pragma once

namespace Game::DamageReceiver {

// Marks an edible weapon object: a physical hit it deals to a part that eats is a meal, not damage.
class IWeaponFoodObject {
public:
    virtual ~IWeaponFoodObject() = default;
};

}  // namespace Game::DamageReceiver
