#pragma once

#include <memory>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::WeaponSwitch {

class WeaponSwitcher;

// Invokes its bound actions after every completed weapon switch while it is enabled. It listens from
// its first enable until it is destroyed, once, however often it is disabled and enabled again.
class WeaponSwitchEvent final : public engine::ComponentT<WeaponSwitchEvent> {
public:
    WeaponSwitchEvent() = default;
    // A copy binds the same actions and listens from its own first enable.
    WeaponSwitchEvent(const WeaponSwitchEvent& other)
        : engine::ComponentT<WeaponSwitchEvent>(other), SwitchWeaponEvents(other.SwitchWeaponEvents) {}

    void OnEnable() override;
    void OnDestroy() override;
    void SwitchWeapon();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(SwitchWeaponEvents);
    }

    engine::BoundEvent<> SwitchWeaponEvents;

private:
    std::weak_ptr<WeaponSwitcher> subscribedTo;
};

}  // namespace Game::Weapons::WeaponSwitch
