/*
 * Checks that a land mine receiver sets off its item only for explosive damage whose source has
 * the same Id as that item. The item counts its Explode calls, and the hits vary one condition at
 * a time: first the wrong Id with the right kind of damage, then the right Id with the wrong
 * kinds, then both right.
 */
#include <gtest/gtest.h>

#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/LandMineReceiver.h"
#include "tests/game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/WeaponReceiverStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace WeaponReceiverTests {
namespace {

using Game::DamageReceiver::WeaponDamageReceivers::LandMineReceiver;

class LandMineReceiverTest : public TobbleTests::TobbleFixture {};

TEST_F(LandMineReceiverTest, OnlyAnExplosionOfTheSameWeaponSetsTheMineOff) {
    engine::GameObject* object = Create("Mine");
    auto* mine = object->AddComponent<ExplosiveStandIn>();
    auto* receiver = object->AddComponent<LandMineReceiver>();
    receiver->weaponExplosiveItem = mine;
    EXPECT_FALSE(receiver->CanTakeDamageOnce());
    Source grenade("Grenade");
    Source otherMine("Mine");
    receiver->ApplyExplosiveDamage(grenade, nullptr, 50.0f);
    EXPECT_EQ(mine->explodeCalls, 0);
    // These hits carry the matching Id, so the kind of damage is the only reason left for the mine
    // to stay quiet.
    receiver->ApplyDamage(otherMine, nullptr, -1.0f);
    receiver->ApplyFireDamage(otherMine, nullptr);
    receiver->ApplyPhysObjectDamage(otherMine, nullptr, 10.0f);
    receiver->ApplyWallDamage(otherMine, nullptr, 10.0f);
    receiver->ApplyPeriodicDamage(otherMine, nullptr);
    EXPECT_EQ(mine->explodeCalls, 0) << "only explosions count";
    receiver->ApplyExplosiveDamage(otherMine, nullptr, 50.0f);
    EXPECT_EQ(mine->explodeCalls, 1);
}

}  // namespace
}  // namespace WeaponReceiverTests
