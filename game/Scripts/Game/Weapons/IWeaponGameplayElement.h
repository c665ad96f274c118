#pragma once

#include <memory>

#include "engine/base/Event.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}

namespace Game::Weapons {

class WeaponItem;

// A part of a weapon that its item binds at Initialize and that reports interactions.
class IWeaponGameplayElement {
public:
    virtual ~IWeaponGameplayElement() = default;

    virtual engine::Event<IWeaponGameplayElement*>& OnInteract() = 0;
    virtual void Initialize(
        WeaponItem* weaponItem,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& config) = 0;
};

}  // namespace Game::Weapons
