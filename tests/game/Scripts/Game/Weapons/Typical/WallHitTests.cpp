#include <gtest/gtest.h>

#include <string>

#include "content/Builders/Weapons/WallDamageContent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/Weapons/Typical/WallPhysDamageItem.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using Game::Weapons::Typical::WallPhysDamageItem;

// The wall with its sound written to the journal instead of played.
class QuietWall final : public engine::ComponentT<QuietWall, WallPhysDamageItem> {
protected:
    // The null case gets its own line, so a sound list that fails to resolve shows up as a
    // different journal entry instead of passing as a played sound.
    void PlayHitSound(const std::shared_ptr<engine::AudioClip>& clip) override {
        Write(clip != nullptr ? "wall sound" : "wall sound missing");
    }
};

// A blood setting that writes the part it is asked to bleed at.
class LoggingBlood final : public engine::ComponentT<LoggingBlood, Game::Weapons::Blood::WeaponBloodSetting> {
public:
    using WeaponBloodSetting::EmitBlood;
    // Overriding one overload would hide the base class's others, which is why the using
    // declaration above brings them back.
    void EmitBlood(Game::TobbleModule::Parts::TobbleSkeletonPart& /*part*/) override {
        Write("blood at part");
    }
};

class WallHitTest : public HitFixture {
protected:
    std::shared_ptr<WeaponConfig> Walls() {
        return engine::Resources::Load<WeaponConfig>("Configs/Weapons/Walls");
    }
};

// A trigger contact must produce events and a sound but no damage. The exact comparison of the
// journal proves this, since a health or coin line would make it longer than the three expected
// entries.
TEST_F(WallHitTest, WallTriggersHurtNothingButCoolDownRaiseBothEventsAndSoundOnTheCharacter) {
    engine::GameObject* wall = Body("Wall", "Walls", {0.0f, 3.0f});
    auto* item = wall->AddComponent<QuietWall>();
    item->weaponConfig = Walls();
    item->defaultContactPoint = &wall->GetTransform();
    RunFrame();
    engine::GameObject* part = Body("Part", "Tobble", {3.0f, 3.0f}, true);
    part->AddComponent<LoggingReceiver>();
    // The 6 design units a second here are enough for the sound, while the 2 used at the end of
    // the test are too slow for it.
    item->rigidbody->SetVelocity(engine::Vector2(6.0f, 0.0f) * L);
    item->TriggerEnter2D(Must(part->GetComponent<engine::BoxCollider2D>()), nullptr);
    EXPECT_EQ(journal, (Journal{"wall sound", "trigger applied", "trigger detected"}));
    EXPECT_TRUE(item->isRepeatedCooldownActive);
    journal.clear();
    // No frame runs between the two calls, so the cooldown started by the first is still active
    // and must swallow the second completely.
    item->TriggerEnter2D(Must(part->GetComponent<engine::BoxCollider2D>()), nullptr);
    EXPECT_TRUE(journal.empty());

    // Only the character's layer sounds, and only from the effect speed.
    Run(0.3);
    // The 0.3 seconds just run outlast the 0.25 second cooldown of the Walls record, so silence
    // from here on is not left over from the first trigger.
    engine::GameObject* ground = Body("Ground", "Ground", {-3.0f, 3.0f}, true);
    item->TriggerEnter2D(Must(ground->GetComponent<engine::BoxCollider2D>()), nullptr);
    item->rigidbody->SetVelocity(engine::Vector2(2.0f, 0.0f) * L);
    item->TriggerEnter2D(Must(part->GetComponent<engine::BoxCollider2D>()), nullptr);
    // One check covers both calls: the ground touched at whatever speed the wall still has, and
    // the character's layer touched at 2 design units a second.
    EXPECT_EQ(journal, (Journal{}));
}

TEST_F(WallHitTest, WallCollisionsCallTheWallFormsAndTheRecordIsSound) {
    const auto walls = Walls();
    const auto& data = Must(Must(walls.get()).DamageConfig().get()).PhysicsDamageData();
    // The record holds its speed in world units, so the 4 design units are multiplied by L before
    // comparing.
    EXPECT_FLOAT_EQ(data.damageSpeed, 4.0f * L);
    EXPECT_FLOAT_EQ(data.damageRepeatedCooldown, 0.25f);
    EXPECT_TRUE(data.damageHitSetup.mask.Contains(Layer("Tobble")));
    EXPECT_EQ(Must(walls->EffectsConfig().get()).AudioClips["TobbleWallHitSounds"].size(), 3u);
    for (const auto& clip : Must(walls->EffectsConfig().get()).AudioClips["TobbleWallHitSounds"]) {
        EXPECT_NE(clip.Get(), nullptr);
    }

    engine::GameObject* wall = Body("Wall", "Walls", {-2.0f, 1.0f}, true);
    // The wall is centred at x = -2 and is 0.5 wide, which puts its right face at -2 + 0.25 =
    // -1.75, the place where the dust is looked for below.
    Must(wall->GetComponent<engine::BoxCollider2D>()).SetSize({0.5f, 4.0f});
    Content::WallDamageContent::AddWallDamage(*wall);
    Must(wall->GetComponent<WallPhysDamageItem>()).weaponConfig = walls;
    engine::GameObject* box = Body("Box", "Tobble", {0.0f, 1.0f});
    box->AddComponent<LoggingReceiver>();
    RunFrame();
    // At 10 design units a second the box is well above the damage speed of 4 checked earlier.
    Must(box->GetComponent<engine::Rigidbody2D>()).SetVelocity(engine::Vector2(-10.0f, 0.0f) * L);
    journal.clear();
    Run(0.5);
    // Fatal, because the lines below index up to 3. The exact size also means a single hit, as
    // another one within the half second would add lines.
    ASSERT_EQ(journal.size(), 4u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that leaves the rest of the line open.
    EXPECT_EQ(journal[0].rfind("wall Walls ", 0), 0u) << journal[0];
    EXPECT_EQ(journal[1], "wall mark Walls");
    EXPECT_EQ(journal[2], "blood Walls handler");
    EXPECT_EQ(journal[3], "applied");
    // The wall's own puff of dust, where the box met it.
    const auto& item = Must(wall->GetComponent<WallPhysDamageItem>());
    const engine::ParticleSystem& dust = Must(item.hitDust.Get());
    EXPECT_GT(dust.ParticleCount(), 0);
    EXPECT_NEAR(dust.GetTransform().Position().x, -1.75f, 0.1f);
    // The box starts at height 1, and the margin is wider than for x because it may move
    // vertically before it meets the wall.
    EXPECT_NEAR(dust.GetTransform().Position().y, 1.0f, 0.3f);
}

// The game's wall on the character: health, coins, the mark and the blood, in that order.
TEST_F(WallHitTest, FlingingTheCharacterIntoAWallCostsHealthMarksAndBleeds) {
    Tobble& character = SpawnCurrent();
    engine::GameObject& wall = Must(engine::GameObject::Find("LeftWall"));
    Content::WallDamageContent::AddWallDamage(wall);
    Must(wall.GetComponent<WallPhysDamageItem>()).weaponConfig = Walls();
    // Appended to the handler's list, so the settings already there stay in place. The logging one
    // only writes to the journal, so the particles checked at the end have to come from elsewhere.
    Must(wall.GetComponent<Game::Weapons::Blood::WeaponBloodSettingsHandler>())
        .settings.push_back(wall.AddComponent<LoggingBlood>());
    Run(0.5);
    Controller& damage = Must(character.DamageController());
    const std::vector<Part*> parts = Must(character.Skeleton()).Parts();
    // Taken after the half second of settling, so that losses before the throw do not count.
    const float health = damage.Health();
    journal.clear();
    for (Part* part : parts) {
        // Giving each part the same velocity throws the body as a whole, without the joints having
        // to drag the rest along.
        Must(Must(part).PartDataComponent()).rigidbody2D->SetVelocity(engine::Vector2(-18.0f, 2.0f) * L);
    }
    Run(1.0);
    // Seven lines are the least that indexes 0 to 6 need. More are allowed, since further hits can
    // follow within the second.
    ASSERT_GE(journal.size(), 7u);
    EXPECT_EQ(journal[0], "HealthChanged");
    EXPECT_EQ(journal[1], "WasDamaged Walls");
    EXPECT_EQ(journal[2].rfind("hit coins Walls ", 0), 0u) << journal[2];
    // The mark's own plain-value hit, then the blood.
    EXPECT_EQ(journal[3], "HealthChanged");
    // Also a prefix, so a 5 followed by decimals passes.
    EXPECT_EQ(journal[5].rfind("hit coins Walls 5", 0), 0u) << journal[5];
    EXPECT_EQ(journal[6], "blood at part");
    EXPECT_LT(damage.Health(), health);
    bool marked = false;
    for (Part* part : parts) {
        // A part without this mark gives nullptr, and one marked part is enough, whichever hit the
        // wall.
        marked = marked || Must(part).DamageMarks().Countdown("MarkData Walls") != nullptr;
    }
    EXPECT_TRUE(marked);
    EXPECT_GT(Must(Must(character.BloodParticles()).Root()).ChildCount(), 0u);
}

}  // namespace
}  // namespace HitTests
