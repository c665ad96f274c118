/*
 * Checks that the length of a touch decides between a slap and a mere report, that the static
 * Current hook follows the newest finger, and that the capture and swimming counters tolerate
 * extra releases. Each finger is built from a JSON record, whose types the fixture registers
 * before a test runs. The hit test sends two touches through one finger to one head, the long one
 * first, so the health it compares with is still untouched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponCaptureController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponSwimmingController.h"
#include "game/Scripts/Game/TobbleModule/TobbleFingerWeapon.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleFingerWeapon;

// The finger as the catalogue stores it, without sounds or an effect.
constexpr const char* FingerRecord =
    R"({"damageConfig": {"$type": "FingerWeaponDamageConfig", "damageValue": 10,
    "hitTouchDuration": 0.15, "hitImpulse": 40,
    "markDataDict": {"list": [{"key": "MarkData", "value": {"markDamage": 3}}]}}})";

class TobbleFingerWeaponTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    }
};

TEST_F(TobbleFingerWeaponTest, AQuickReleaseSlapsThePartAndALongOneOnlyReportsTheManipulation) {
    Tobble& character = SpawnCurrent();
    RunFrames(5);
    TobbleFingerWeapon finger(Weapon(FingerRecord));
    std::vector<std::pair<bool, bool>> started;
    finger.OnManipulationStarted.Add([&](bool start, bool hold) { started.emplace_back(start, hold); });
    Part& head = P(E::Head);
    const float health = Damage().Health();
    // Half a design unit to the left of the head, so a push away from the touch gives a positive x
    // velocity.
    const engine::Vector2 touch = head.Position() - engine::Vector2(0.5f, 0.0f) * L;

    // 0.5 is over the record's hitTouchDuration of 0.15, so health stays, yet the position is
    // stored and a start is reported.
    finger.TryHit(character, &head, touch, 0.5f);  // held longer than the hit threshold
    EXPECT_FLOAT_EQ(Damage().Health(), health);
    EXPECT_EQ(finger.GetDamagePos(), touch);

    // Clears earlier motion so that the velocity read below comes from the slap.
    head.Rigidbody()->SetVelocity({0.0f, 0.0f});
    finger.TryHit(character, &head, touch, 0.1f);
    EXPECT_LT(Damage().Health(), health) << "damage";
    EXPECT_GT(head.Rigidbody()->Velocity().x, 0.0f) << "pushed away from the finger";
    EXPECT_TRUE(log->Contains("FingerHitEffect")) << "a missing effect is skipped with a warning";
    EXPECT_EQ(started, (std::vector<std::pair<bool, bool>>{{true, false}, {true, false}}));
}

TEST_F(TobbleFingerWeaponTest, TheNewestFingerAnswersTheReleaseHookUntilItGoes) {
    auto first = std::make_unique<TobbleFingerWeapon>(Weapon(FingerRecord));
    auto second = std::make_unique<TobbleFingerWeapon>(Weapon(FingerRecord));
    EXPECT_EQ(TobbleFingerWeapon::Current(), second.get());
    // The going finger may clear the hook only while the hook still points to it.
    first.reset();
    EXPECT_EQ(TobbleFingerWeapon::Current(), second.get())
        << "an older finger going does not unhook the newer";
    second.reset();
    EXPECT_EQ(TobbleFingerWeapon::Current(), nullptr);
}

TEST_F(TobbleFingerWeaponTest, CaptureAndSwimCountersStayCapturedUntilTheLastReleaseAndNeverGoBelowZero) {
    Game::TobbleModule::TobbleWeaponCaptureController capture;
    capture.Capture();
    capture.Capture();
    capture.Release();
    EXPECT_TRUE(capture.IsCaptured());
    capture.Release();
    EXPECT_FALSE(capture.IsCaptured());
    // The count stays at 0. At -1 the next Capture would only bring it back to 0 and IsCaptured
    // would answer false.
    capture.Release();  // unbalanced
    EXPECT_EQ(capture.Count(), 0);
    capture.Capture();
    EXPECT_TRUE(capture.IsCaptured()) << "one capture after an extra release still counts";

    Game::TobbleModule::TobbleWeaponSwimmingController swimming;
    swimming.Release();
    swimming.RegisterBuoyancy();
    EXPECT_TRUE(swimming.IsSwimming());
    EXPECT_TRUE(log->Contains("release without"));
}

}  // namespace
}  // namespace TobbleTests
