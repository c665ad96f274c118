#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodParticlesSetting.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageCounts.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace HitTests {
namespace {

// Distances of the scene are design units times the world's scale.
constexpr float L = Common::Physics2D::WorldScale::Length;

using Game::TobbleModule::MarkGroupType;
using Game::Weapons::Typical::WeaponPhysDamageItem;
using TobbleTests::LiveParticles;
using BatRecord = Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
using Character = Game::TobbleModule::Tobble;
using SkeletonPart = Game::TobbleModule::Parts::TobbleSkeletonPart;

// The mark countdown of the bat on any part of the character, or nullptr.
const float* BatCountdown(Character& character) {
    Game::TobbleModule::TobbleSkeleton* skeleton = character.Skeleton();
    const float* found = nullptr;
    for (SkeletonPart* part : skeleton != nullptr ? skeleton->Parts() : std::vector<SkeletonPart*>{}) {
        found = found != nullptr ? found : part->DamageMarks().Countdown("MarkData Bat");
    }
    return found;
}

// Writes that the handler reached the blood settings (after the shipped particles setting), and
// whether the bat's mark was counted by then.
class NotedBlood final : public engine::ComponentT<NotedBlood, Game::Weapons::Blood::WeaponBloodSetting> {
public:
    using WeaponBloodSetting::EmitBlood;
    void EmitBlood(SkeletonPart& /*part*/) override {
        Write(character != nullptr && BatCountdown(*character) != nullptr ? "blood after the mark"
                                                                          : "blood before any mark");
    }
    Character* character = nullptr;
};

// The character standing in the fixture arena, the camera on the whole of it, hit by the head of the
// shipped bat swung into its body: the bat's record, its damage item behind a collision relay and a
// blood handler spraying the character's particles.
template <class TBase>
class BatHitScene : public TBase {
protected:
    void SetUp() override {
        TBase::SetUp();
        if (this->IsSkipped()) {
            return;
        }
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        camera = TobbleTestSupport::AddMainCamera(1.6f * L);
        character = &this->SpawnCurrent();
        this->RunFrames(150);  // standing
        const engine::Vector2 at = Torso().Position();
        camera->GetTransform().SetPosition(engine::Vector3(at.x, at.y, -10.0f));
        engine::Random::InitState(29);
        bat = engine::Resources::Load<BatRecord>("Configs/Weapons/Bat");
        ASSERT_NE(bat, nullptr);
        weapon = this->Create("Bat")->template AddComponent<Game::Weapons::WeaponItem>();
        weapon->Initialize("Bat", bat);
    }

    SkeletonPart& Torso() { return this->P(Game::TobbleModule::TobbleBodyPartsEnum::Body); }

    // One swing: a fresh bat head thrown at the body from the right, gone after the given time.
    void Swing(double seconds = 0.3) {
        const engine::Vector2 body = Torso().Position();
        engine::GameObject* head = this->Body("BatHead", "Default", body + engine::Vector2(0.8f, 0.0f) * L);
        auto* particles = head->AddComponent<Game::Weapons::Blood::WeaponBloodParticlesSetting>();
        particles->effectsConfig = bat->EffectsConfig();
        auto* noted = head->AddComponent<NotedBlood>();
        noted->character = character;
        auto* handler = head->AddComponent<Game::Weapons::Blood::WeaponBloodSettingsHandler>();
        handler->settings = {engine::Ref<Game::Weapons::Blood::WeaponBloodSetting>(particles),
                             engine::Ref<Game::Weapons::Blood::WeaponBloodSetting>(noted)};
        auto* item = head->AddComponent<WeaponPhysDamageItem>();
        item->bloodSettingsHandler = handler;
        head->AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions = {
            engine::Ref<Common::Physics2D::ICollision2DEnter>(item)};
        this->RunFrame();
        item->Initialize(weapon, bat);
        head->template GetComponent<engine::Rigidbody2D>()->SetVelocity(engine::Vector2(-8.0f, 0.0f) * L);
        this->Run(seconds);
        engine::Object::Destroy(head);
        this->RunFrame();
    }

    // Marks shown on any part.
    int VisibleMarks(MarkGroupType group) {
        int count = 0;
        for (SkeletonPart* part : TBase::Must(character->Skeleton()).Parts()) {
            count += TobbleTests::VisibleMarksOf(TBase::Must(part), group);
        }
        return count;
    }

    engine::Camera* camera = nullptr;
    Character* character = nullptr;
    std::shared_ptr<BatRecord> bat;
    Game::Weapons::WeaponItem* weapon = nullptr;
};

// Six swings of 15 hurt without knocking the character out (a knock-out clears the marks); the bat marks a
// random part every second hit there, so the draws are seeded.
constexpr int Swings = 6;

class WeaponHitHeadlessTest : public BatHitScene<HitFixture> {};

// Each swing: the damage (health, the damage event, the hit coins), then the mark, then the blood.
TEST_F(WeaponHitHeadlessTest, BatSwingsDamageThenMarkThenBleedAndPayCoins) {
    const float health = Damage().Health();
    journal.clear();
    Swing();
    // One damaging contact (the cooldown outlasts the bounce): the damage with its coins, the blood
    // after the mark was counted, then the item's own event.
    ASSERT_EQ(journal, (Journal{"HealthChanged", "WasDamaged Bat", "hit coins Bat 15", "blood after the mark",
                                "applied"}));
    EXPECT_FLOAT_EQ(Damage().Health(), health - 15.0f);
    EXPECT_GT(LiveParticles(), 0) << "no blood particles";
    for (int swing = 1; swing < Swings; ++swing) {
        Swing();
    }
    EXPECT_FLOAT_EQ(Damage().Health(), health - 15.0f * Swings);
    EXPECT_GE(VisibleMarks(MarkGroupType::SimpleDamageMarks), 1) << "a part hit twice shows a bruise";
    EXPECT_GE(VisibleMarks(MarkGroupType::SimpleDamageMarks), 1);
}

class WeaponHitWindowTest : public BatHitScene<TobbleTestSupport::WindowFixture<HitFixture, 540, 960>> {
protected:
    TobbleTests::DamagePixels Shoot(const std::string& name) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_weapon_hit_" + name, image));
        EXPECT_EQ(image.width, 540);
        EXPECT_EQ(image.height, 960);
        return TobbleTests::CountDamagePixels(image);
    }
};

TEST_F(WeaponHitWindowTest, BatSwingsShowABruiseAndBlood) {
    RunFrame();
    const TobbleTests::DamagePixels before = Shoot("before");
    EXPECT_EQ(before.bruise, 0);
    EXPECT_EQ(before.blood, 0);
    for (int swing = 1; swing < Swings; ++swing) {
        Swing();
    }
    Swing(0.1);  // the blood of the last hit still in the air
    ASSERT_GT(LiveParticles(), 0) << "the blood is gone before the frame";
    RunFrame();
    const TobbleTests::DamagePixels after = Shoot("after");
    EXPECT_GT(after.bruise, 20) << "no bruise (" << after.bruise << " pixels)";
    EXPECT_GT(after.blood, 20) << "no blood (" << after.blood << " pixels)";
}

}  // namespace
}  // namespace HitTests
