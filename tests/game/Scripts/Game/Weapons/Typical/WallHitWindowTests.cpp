#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Builders/Weapons/WallDamageContent.h"
#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/Weapons/Typical/WallPhysDamageItem.h"
#include "tests/game/Scripts/Game/TobbleModule/DamageCounts.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace HitTests {
namespace {

// Distances of the scene are design units times the world's scale.
constexpr float L = Common::Physics2D::WorldScale::Length;

using Game::Weapons::Typical::WallPhysDamageItem;
using TobbleTests::LiveParticles;
using SkeletonPart = Game::TobbleModule::Parts::TobbleSkeletonPart;

// The character standing in the fixture arena with the camera on it, then flung by script into the
// arena's left wall (its damage item bound to the "Walls" record).
template <class TBase>
class WallHitScene : public TBase {
protected:
    void SetUp() override {
        TBase::SetUp();
        if (this->IsSkipped()) {
            return;
        }
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        camera = TobbleTestSupport::AddMainCamera(1.6f * L);
        character = &this->SpawnCurrent();
        engine::GameObject& wall = TBase::Must(engine::GameObject::Find("LeftWall"));
        if (wall.GetComponent<WallPhysDamageItem>() == nullptr) {
            Content::WallDamageContent::AddWallDamage(wall);
        }
        auto& item = TBase::Must(wall.GetComponent<WallPhysDamageItem>());
        if (item.weaponConfig == nullptr) {
            item.weaponConfig =
                engine::Resources::Load<typename TBase::WeaponConfig>("Configs/Weapons/Walls");
        }
        engine::Random::InitState(29);
        this->RunFrames(150);  // standing
        Aim();
    }

    SkeletonPart& Torso() { return this->P(Game::TobbleModule::TobbleBodyPartsEnum::Body); }
    void Aim() {
        const engine::Vector2 at = Torso().Position();
        camera->GetTransform().SetPosition(engine::Vector3(at.x, at.y, -10.0f));
    }

    // Every part thrown left at 18 design units a second; runs until the first wall hit was paid (at most
    // a second), then the given number of frames. False when no hit came.
    bool Fling(int framesAfter) {
        for (SkeletonPart* part : TBase::Must(character->Skeleton()).Parts()) {
            TBase::Must(TBase::Must(part).PartDataComponent())
                .rigidbody2D->SetVelocity(engine::Vector2(-18.0f, 2.0f) * L);
        }
        for (int frame = 0; frame < 60 && WallCoins().empty(); ++frame) {
            this->RunFrame(1.0 / 60.0);
        }
        if (WallCoins().empty()) {
            return false;
        }
        for (int frame = 0; frame < framesAfter; ++frame) {
            this->RunFrame(1.0 / 60.0);
        }
        return true;
    }

    // The coins the bout paid for wall hits so far, one entry a hit.
    std::vector<float> WallCoins() const {
        std::vector<float> coins;
        const std::string prefix = "hit coins Walls ";
        for (const std::string& line : this->journal) {
            if (line.rfind(prefix, 0) == 0) {
                coins.push_back(std::stof(line.substr(prefix.size())));
            }
        }
        return coins;
    }

    engine::Camera* camera = nullptr;
    typename TBase::Tobble* character = nullptr;
};

class WallHitHeadlessTest : public WallHitScene<HitFixture> {};

// The scripted fling: the wall hit is reported, the health falls by what the bout paid for it, a part
// keeps the wall's mark and the blood flies.
TEST_F(WallHitHeadlessTest, TheScriptedFlingIsAWallHitPaidInHealthAndCoins) {
    const float health = Damage().Health();
    journal.clear();
    ASSERT_TRUE(Fling(30)) << "no wall hit";
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "HealthChanged");
    EXPECT_EQ(journal[1], "WasDamaged Walls");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "applied"), journal.end()) << "no hit reported";
    float paid = 0.0f;
    for (float coins : WallCoins()) {
        EXPECT_GT(coins, 0.0f);
        paid += coins;
    }
    EXPECT_FLOAT_EQ(health - Damage().Health(), paid);
    bool marked = false;
    for (SkeletonPart* part : Must(character->Skeleton()).Parts()) {
        marked = marked || Must(part).DamageMarks().Countdown("MarkData Walls") != nullptr;
    }
    EXPECT_TRUE(marked);
    EXPECT_GT(LiveParticles(), 0) << "no blood particles";
}

class WallHitWindowTest : public WallHitScene<TobbleTestSupport::WindowFixture<HitFixture, 540, 960>> {
protected:
    // The pixels of the frame on screen that are blood-red, and those of the wall's grey dust.
    struct Counts {
        int blood = 0;
        int dust = 0;
    };
    Counts Pixels(const std::string& name) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_wall_hit_" + name, image));
        EXPECT_EQ(image.width, 540);
        EXPECT_EQ(image.height, 960);
        Counts counts;
        for (const engine::Color32& pixel : image.pixels) {
            const float r = pixel.r / 255.0f, g = pixel.g / 255.0f, b = pixel.b / 255.0f;
            counts.blood += r > 0.62f && g < 0.12f && b < 0.12f ? 1 : 0;
            const bool grey = r > 0.3f && r < 0.75f && r >= b && r - b < 0.12f && std::abs(r - g) < 0.08f;
            counts.dust += grey ? 1 : 0;
        }
        return counts;
    }
};

// The frame just after the character hit the wall shows its blood and the wall's dust beside it.
TEST_F(WallHitWindowTest, TheFrameAfterAWallHitShowsTheBloodAndTheDust) {
    RunFrame();
    const Counts before = Pixels("before");
    EXPECT_EQ(before.blood, 0);
    journal.clear();
    ASSERT_TRUE(Fling(2)) << "no wall hit";
    ASSERT_GT(LiveParticles(), 0) << "the blood is gone before the frame";
    Aim();
    RunFrame(1.0 / 60.0);
    const Counts after = Pixels("after");
    EXPECT_GT(after.blood, 20) << "no blood (" << after.blood << " pixels)";
    EXPECT_GT(after.dust, before.dust + 5000) << "no dust (" << before.dust << " then " << after.dust << ")";
}

}  // namespace
}  // namespace HitTests
