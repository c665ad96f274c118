#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Object.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodItemSpotsSetting.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodScreenSpotsSetting.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSettingsHandler.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"
#include "tests/support/NoConfigs.h"

namespace HitTests {
namespace {

using Game::Weapons::Blood::WeaponBloodItemSpotsSetting;
using Game::Weapons::Blood::WeaponBloodScreenSpotsSetting;
using Game::Weapons::Blood::WeaponBloodSettingsHandler;

// The configuration service answering the character configs the fixture loaded.
class CharacterConfigs final : public TobbleTestSupport::NoConfigs {
public:
    std::shared_ptr<Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer>
        container;
    std::shared_ptr<Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer>
    CharacterConfigsContainer() const override {
        return container;
    }
};

class BloodSpotSettingsTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        MakeSceneBounds(10.0f);  // walls at -9 and 9, floor -9, roof 9
        SpawnCurrent();
        auto configs = std::make_shared<CharacterConfigs>();
        configs->container = container;
        Modules::General::Services::CreateServiceSingleton<
            Game::GameServices::ConfigServices::IConfigsService, CharacterConfigs>(configs);
        blood = container->BloodConfig().Get();
        ASSERT_NE(blood, nullptr);
        blood->SetRestHitsCountForScreenSpots(0);
    }

    // A weapon object with a 20 x 10 px opaque sprite and a blood handler over the setting.
    template <class Setting>
    Setting& Weapon(engine::Vector2 at = {0.0f, 0.0f}) {
        engine::GameObject* object = Create("Weapon");
        object->SetActive(false);
        object->GetTransform().SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        auto texture = engine::Texture2D::Create(20, 10);
        std::vector<engine::Color32> pixels(200, engine::Color32(255, 255, 255, 255));
        texture->SetPixels32(pixels);
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(
            engine::Sprite::Create(texture, engine::Rect(0, 0, 20, 10)));
        auto* setting = object->AddComponent<Setting>();
        handler = object->AddComponent<WeaponBloodSettingsHandler>();
        handler->settings = {engine::Ref<Game::Weapons::Blood::WeaponBloodSetting>(setting)};
        object->SetActive(true);
        RunFrame();
        return *setting;
    }
    // Whether the spot's renderer draws; a half width of -1 without a renderer.
    static bool Shown(const engine::GameObject* spot) {
        const auto* renderer = spot != nullptr ? spot->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer != nullptr && renderer->Enabled();
    }
    static float HalfWidth(const engine::GameObject* spot) {
        const auto* renderer = spot != nullptr ? spot->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer != nullptr ? renderer->GetBounds().extents.x : -1.0f;
    }
    static std::size_t Spots(engine::GameObject& on) {
        std::size_t count = 0;
        for (engine::Transform* child : on.GetTransform().Children()) {
            count += child->GetGameObject().Name() == WeaponBloodItemSpotsSetting::SpotName ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<Game::TobbleModule::Configs::TobbleBloodConfig> blood;
    WeaponBloodSettingsHandler* handler = nullptr;
};

// Five spots at most, one every third emission: on emissions 1, 4, 7, 10 and 13, none after; a hit
// at a part paints nothing; each spot shows only inside the item's mask, in front of the item.
TEST_F(BloodSpotSettingsTest, ItemSpotsComeEveryThirdEmissionUpToTheirMaximum) {
    auto& setting = Weapon<WeaponBloodItemSpotsSetting>();
    setting.maxCountOfSpots = 5;
    ASSERT_EQ(setting.OpaquePoints().size(), 200u);
    handler->EmitBlood(P(E::Head));
    EXPECT_EQ(Spots(setting.GetGameObject()), 0u) << "the part form paints no spot";
    std::vector<int> painted;
    for (int emission = 1; emission <= 20; ++emission) {
        const std::size_t before = Spots(setting.GetGameObject());
        handler->EmitBlood({3.0f, 3.0f});
        if (Spots(setting.GetGameObject()) > before) {
            painted.push_back(emission);
        }
    }
    EXPECT_EQ(painted, (std::vector<int>{1, 4, 7, 10, 13}));
    for (engine::Transform* child : setting.GetGameObject().GetTransform().Children()) {
        const auto* spot = child->GetGameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->MaskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
        EXPECT_EQ(spot->SortingOrder(), 1);
        EXPECT_LE(std::abs(child->LocalPosition().x), 0.4f + 1e-4f) << "on the 0.4-unit-wide sprite";
    }

    auto& never = Weapon<WeaponBloodItemSpotsSetting>();
    never.spawnProbability = 0.0f;
    for (int emission = 0; emission < 6; ++emission) {
        handler->EmitBlood({0.0f, 0.0f});
    }
    EXPECT_EQ(Spots(never.GetGameObject()), 0u);
    EXPECT_EQ(never.restHitsCount, -6) << "every emission still counts down";
}

// The screen spots of every weapon share the config's counter: the first emission after the
// switcher's reset splashes at once, then every third; a spot on the previous one is hidden and the
// next emission tries again; a spot near a wall is pulled inside by its own half size.
TEST_F(BloodSpotSettingsTest, ScreenSpotsShareOneCounterAndAvoidThePreviousSpot) {
    auto& setting = Weapon<WeaponBloodScreenSpotsSetting>();
    ASSERT_EQ(setting.spotVariants.size(), 3u) << "the config's small spots";
    EXPECT_FLOAT_EQ(setting.boxSize.maxX, 9.0f);

    handler->EmitBlood({0.0f, 0.0f});
    engine::GameObject* first = setting.LastSpot();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(blood->RestHitsCountForScreenSpots(), 3);
    handler->EmitBlood({4.0f, 0.0f});
    handler->EmitBlood({4.0f, 0.0f});
    EXPECT_EQ(setting.LastSpot(), nullptr) << "waiting for the third hit";

    auto& other = Weapon<WeaponBloodScreenSpotsSetting>();
    handler->EmitBlood({0.05f, 0.0f});  // the other weapon's third hit, on the first spot
    ASSERT_NE(other.LastSpot(), nullptr);
    EXPECT_FALSE(Shown(other.LastSpot())) << "hidden";
    EXPECT_EQ(blood->RestHitsCountForScreenSpots(), 0) << "not reset";
    handler->EmitBlood({30.0f, 0.0f});
    engine::GameObject* wall = other.LastSpot();
    ASSERT_NE(wall, nullptr);
    const float half = HalfWidth(wall);
    ASSERT_GT(half, 0.0f);
    EXPECT_NEAR(wall->GetTransform().Position().x, 9.0f - half, 1e-4f);

    other.spawnProbability = 0.0f;
    blood->SetRestHitsCountForScreenSpots(0);
    handler->EmitBlood({-4.0f, 0.0f});
    EXPECT_EQ(other.LastSpot(), nullptr);
}

}  // namespace
}  // namespace HitTests
