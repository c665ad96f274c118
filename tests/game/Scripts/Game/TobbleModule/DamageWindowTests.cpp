#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/DamageReceiver/IWeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"
#include "game/Scripts/Game/TobbleModule/TobbleFingerWeapon.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageCounts.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace TobbleTests {
namespace {

// Distances of the scene are design units times the world's scale.
constexpr float L = Common::Physics2D::WorldScale::Length;

using Game::TobbleModule::MarkGroupType;
using Game::TobbleModule::TobbleFingerWeapon;

constexpr auto Head = Game::TobbleModule::TobbleBodyPartsEnum::Head;

// The weapon side of the finger's blood: each hit bleeds the part with the finger's blood type.
class FingerBlood final : public Game::DamageReceiver::IWeaponBloodSettingsHandler {
public:
    explicit FingerBlood(Game::TobbleModule::Tobble& character) : tobble(character) {}
    void EmitBlood(Game::TobbleModule::Parts::TobbleSkeletonPart& part) override {
        tobble.BloodParticles()->EmitBlood(Game::TobbleModule::TobbleBloodType::Small, &part);
    }
    Game::TobbleModule::Tobble& tobble;
};

// The character standing in the fixture arena, then slapped eight times on the head by the shipped
// finger (damage, a bruise countdown and, through the head's receiver, blood spots and particles).
// The camera follows the head.
template <class TBase>
class FingerHitsScene : public TBase {
protected:
    void SetUp() override {
        TBase::SetUp();
        if (this->IsSkipped()) {
            return;
        }
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        camera = TobbleTestSupport::AddMainCamera(0.8f * L);
        camera->GetTransform().SetPosition(engine::Vector3(0.0f, 1.0f * L, -10.0f));
        character = &this->SpawnCurrent();
        this->RunFrames(150);  // standing
        Follow();
    }

    void HitEightTimes() {
        // Which mark of a set a hit reveals is drawn at random, and some sit where the camera shows
        // little of them: one fixed draw keeps the picture the same on every run.
        engine::Random::InitState(20261227);
        auto config =
            engine::Resources::Load<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>(
                "Configs/Weapons/Finger");
        ASSERT_NE(config, nullptr);
        TobbleFingerWeapon finger(config);
        FingerBlood bleeding(*character);
        auto& head = this->P(Head);
        auto* receiver =
            this->Data(Head)
                .GetGameObject()
                .template GetComponent<Game::DamageReceiver::TobbleDamageReceivers::TobbleDamageReceiver>();
        ASSERT_NE(receiver, nullptr);
        for (int hit = 0; hit < 8; ++hit) {
            const engine::Vector2 touch = head.Position() + engine::Vector2(0.0f, 0.3f) * L;
            finger.TryHit(*character, &head, touch, 0.05f);
            receiver->ApplyBlood(finger, config, &bleeding);
            this->RunFrames(5);
        }
        Follow();
    }
    void Follow() {
        const engine::Vector2 at = this->P(Head).Position();
        camera->GetTransform().SetPosition(engine::Vector3(at.x, at.y, -10.0f));
    }
    int VisibleMarks(MarkGroupType group) const { return VisibleMarksOf(this->P(Head), group); }

    engine::Camera* camera = nullptr;
    Game::TobbleModule::Tobble* character = nullptr;
};

class DamageHeadlessTest : public FingerHitsScene<DamageFixture> {};

TEST_F(DamageHeadlessTest, EightFingerHitsOnTheHeadLeaveBruisesBloodSpotsAndBlood) {
    EXPECT_EQ(VisibleMarks(MarkGroupType::SimpleDamageMarks), 0);
    HitEightTimes();
    EXPECT_FLOAT_EQ(Damage().Health(), Damage().MaxHealth() - 80.0f);
    EXPECT_GE(VisibleMarks(MarkGroupType::SimpleDamageMarks), 1) << "revealed on the 4th and 8th hits";
    EXPECT_GE(VisibleMarks(MarkGroupType::BloodSpotMarks), 1);
    EXPECT_GT(LiveParticles(), 0);  // the fixture has no effects but the blood
}

class DamageWindowTest : public FingerHitsScene<TobbleTestSupport::WindowFixture<DamageFixture, 540, 960>> {
protected:
    DamagePixels Shoot(const std::string& name) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_damage_" + name, image));
        EXPECT_EQ(image.width, 540);
        EXPECT_EQ(image.height, 960);
        return CountDamagePixels(image);
    }
};

TEST_F(DamageWindowTest, EightFingerHitsOnTheHeadShowABruiseAndBlood) {
    RunFrame();  // drawn with the camera on the head
    const DamagePixels before = Shoot("before");
    EXPECT_EQ(before.bruise, 0);
    EXPECT_EQ(before.blood, 0);
    HitEightTimes();
    RunFrame();
    const DamagePixels after = Shoot("after");
    EXPECT_GT(after.bruise, 50) << "no bruise (" << after.bruise << " pixels)";
    EXPECT_GT(after.blood, 50) << "no blood (" << after.blood << " pixels)";
}

}  // namespace
}  // namespace TobbleTests
