/*
 * Provides the two ends of a weapon hit for the receiver tests: a source that is known by its Id
 * and an explosive item that records being set off.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/IWeaponExplosiveItem.h"

namespace WeaponReceiverTests {

// An explosive weapon item that counts the explosions asked of it.
class ExplosiveStandIn final : public engine::ComponentT<ExplosiveStandIn>,
                               public Game::DamageReceiver::WeaponDamageReceivers::IWeaponExplosiveItem {
public:
    const std::string& Id() const override { return id; }
    void Explode() override { ++explodeCalls; }

    // The land mine test relies on this default: its source named "Mine" matches and "Grenade"
    // does not.
    std::string id = "Mine";
    int explodeCalls = 0;
};

class Source final : public Game::DamageReceiver::IDamageSource {
public:
    explicit Source(std::string weaponId) : id(std::move(weaponId)) {}
    const std::string& Id() const override { return id; }
    engine::Vector2 GetDamagePos() const override { return {}; }
    std::string id;
};

}  // namespace WeaponReceiverTests
