#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/Json.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleStateSleepController.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponJumpToTobbleController.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponChangeTobbleTargetMovement.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponDamagingLineRenderer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponSplineTrajectoryFlyer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleAvoidanceArea.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleRespawnSettings.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleStateSettings.h"
#include "game/Scripts/Game/Weapons/Typical/MagicWeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace BoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::Tobble;
using Game::TobbleModule::FSM::TobbleStates;
using namespace Game::Weapons::Misc;
constexpr float L = Common::Physics2D::WorldScale::Length;

// The booted game over a copy of the shipped resources whose catalogue has a category of test weapons
// ("W/..." records over "T/..." templates built here), each a magic item with one presentation part.
class WeaponPresentationBoutTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        resources = folder / "resources";
        std::filesystem::copy(TOBBLE_RESOURCES, resources, std::filesystem::copy_options::recursive);
        engine::ApplicationPaths::SetResourcesPath(resources.string());
        engine::Resources::UnloadAll();
        WriteRecords();
        RegisterTemplates();
    }

    void Write(const std::string& path, const std::string& json) const {
        const auto file = resources / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    void WriteRecords() const {
        const std::string controller =
            R"("weaponControllerSettings": {"$type": "SimpleWeaponControllerSettings"})";
        Write("W/Beam", R"({"weaponTemplate": "T/Beam", "damageConfig": {"damageValue": 1},
            "weaponEconomicsConfig": {"hitReward": 1}, )" +
                            controller + "}");
        for (const char* name : {"Arrow", "Hop", "Settings"}) {
            Write(std::string("W/") + name,
                  std::string(R"({"weaponTemplate": "T/)") + name + "\", " + controller + "}");
        }
        const auto containerFile = resources / "Configs/Weapons/WeaponsConfigsContainer.json";
        engine::Json container = engine::Json::parse(std::ifstream(containerFile));
        engine::Json tests = engine::Json::array();
        for (const char* name : {"Beam", "Arrow", "Hop", "Settings"}) {
            tests.push_back({{"key", name}, {"value", std::string("W/") + name}});
        }
        container["weaponConfigs"]["list"].push_back({{"key", "Tests"}, {"value", {{"list", tests}}}});
        std::ofstream(containerFile) << container.dump(2);
    }
    static engine::GameObject& Part(engine::GameObject& root, const char* name) {
        root.AddComponent<Game::Weapons::Typical::MagicWeaponItem>();
        return *engine::GameObject::Create(name, &root.GetTransform());
    }
    static void RegisterTemplates() {
        engine::Templates::Register("T/Beam", [](engine::GameObject& root) {
            engine::GameObject& ray = Part(root, "Ray");
            auto* line = ray.AddComponent<engine::LineRenderer>();
            line->SetUseWorldSpace(false);
            line->SetPositionCount(2);
            line->SetStartWidth(0.1f * L);
            line->SetEndWidth(0.1f * L);
            line->SetStartColor(engine::Color(1.0f, 0.2f, 0.2f, 1.0f));
            line->SetEndColor(engine::Color(1.0f, 0.9f, 0.3f, 1.0f));
            line->SetSortingOrder(40);
            auto* beam = ray.AddComponent<WeaponDamagingLineRenderer>();
            beam->weaponConfig = engine::AssetRef<WeaponDamagingLineRenderer::WeaponConfig>("W/Beam").Get();
            beam->mask = engine::LayerMask::GetMask({"Tobble"});
            beam->maxLength = 10.0f * L;
        });
        engine::Templates::Register("T/Arrow", [](engine::GameObject& root) {
            engine::GameObject& arrow = Part(root, "Arrow");
            arrow.AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.4f, 0.1f) * L);
            auto* body = arrow.AddComponent<engine::Rigidbody2D>();
            auto* flyer = arrow.AddComponent<WeaponSplineTrajectoryFlyer>();
            flyer->rig = body;
            flyer->transformableObject = &arrow.GetTransform();
            flyer->linearSpeed = 10.0f * L;
            flyer->rotationTime = 0.05f;
            flyer->needStopWhenOutOfBounds = true;
            flyer->boundsMask = engine::LayerMask::GetMask({"Walls"});
        });
        engine::Templates::Register("T/Hop", [](engine::GameObject& root) {
            engine::GameObject& toy = Part(root, "Toy");
            toy.AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.3f, 0.3f) * L);
            toy.AddComponent<engine::Rigidbody2D>()->SetMass(1.0f);
            auto* jump = toy.AddComponent<Game::Weapons::Controls::Physics::WeaponJumpToTobbleController>();
            jump->jumpForce = 2.0f * L;
            jump->timeBetweenJumps = 0.5f;
        });
        engine::Templates::Register("T/Settings", [](engine::GameObject& root) {
            engine::GameObject& settings = Part(root, "Settings");
            engine::GameObject* respawnPoint =
                engine::GameObject::Create("RespawnPoint", &root.GetTransform());
            respawnPoint->GetTransform().SetLocalPosition(engine::Vector3(2.0f, 1.0f, 0.0f) * L);
            engine::GameObject* walkTarget = engine::GameObject::Create("WalkTarget", &root.GetTransform());
            auto* respawn = settings.AddComponent<WeaponTobbleRespawnSettings>();
            respawn->RespawnTransform = &respawnPoint->GetTransform();
            respawn->AnimatedRespawn = true;
            auto* state = settings.AddComponent<WeaponTobbleStateSettings>();
            state->TobbleState = TobbleStates::Sleep;
            state->isActivateOnAwake = true;
            state->isSleepInterruptableWithTobbleDamaged = false;
            auto* walk = settings.AddComponent<WeaponChangeTobbleTargetMovement>();
            walk->newTarget = &walkTarget->GetTransform();
            walk->isOnAwake = true;
            settings.AddComponent<WeaponTobbleAvoidanceArea>()->minAvoidanceDistance = 3.0f * L;
        });
    }

    static Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    static TobbleStates State() {
        Tobble* character = Character();
        return character != nullptr && character->TobbleFsm() != nullptr
                   ? character->TobbleFsm()->SelectedNode()
                   : TobbleStates::Dead;
    }
    static engine::Vector2 Body() {
        const engine::Vector3 at = Character()->BodyPosition();
        return {at.x, at.y};
    }
    // Boots to the HUD with a standing character and switching enabled.
    bool BootToStandingCharacter() {
        Boot();
        if (!RunUntilStarted(
                [] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); }, 10.0)) {
            ADD_FAILURE() << "the start-up did not complete";
            return false;
        }
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        const auto hud = [&screens] {
            return screens->ActiveScreenType() == Ui::UiManager::WindowType::MainUi;
        };
        if (!RunUntil(hud, 2.0) &&
            screens->ActiveScreenType() == Ui::UiManager::WindowType::FirstStartSubscription) {
            screens->Show(Ui::UiManager::WindowType::MainUi, Ui::UiManager::WindowType::None, 0.0f);
        }
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        if (!RunUntil([] { return Character() != nullptr && State() == TobbleStates::Idle; }, 10.0) ||
            !RunUntil([] { return GameServicesHub::WeaponSwitcher()->IsSwitchEnabled(); }, 5.0)) {
            ADD_FAILURE() << "no standing character or no switching";
            return false;
        }
        return true;
    }
    // The test weapon in hand, taken through the switcher; its part.
    template <class T>
    static T* Take(const char* id) {
        GameServicesHub::WeaponSwitcher()->ActivateWeapon(id);
        Frame();
        auto* weapon = GameServicesHub::WeaponSwitcher()->ActiveWeapon();
        EXPECT_TRUE(weapon != nullptr && weapon->Id() == id) << id;
        return weapon != nullptr ? weapon->GetGameObject().GetComponentInChildren<T>() : nullptr;
    }

    std::filesystem::path resources;
};

TEST_F(WeaponPresentationBoutTest, ABeamOnTheCharacterDamagesItAndPaysEveryFrame) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto* beam = Take<WeaponDamagingLineRenderer>("Beam");
    ASSERT_NE(beam, nullptr);
    // Left of the body, its up axis turned to the left so that it shoots to the right.
    engine::Transform& ray = beam->GetTransform();
    ray.SetPosition({Body().x - 4.0f * L, Body().y, 0.0f});
    ray.SetEulerAngles({0.0f, 0.0f, 90.0f});
    int damages = 0;
    auto characters = GameServicesHub::CharacterService();
    characters->OnTobbleDamaged().Add(
        [&damages](const std::string& id, Game::DamageReceiver::IDamageSource*) {
            damages += id == "Beam" ? 1 : 0;
        });
    int paid = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float coins = GameServicesHub::CurrencyService()->SmallTokenAmount();
        Frame();
        paid += GameServicesHub::CurrencyService()->SmallTokenAmount() > coins ? 1 : 0;
    }
    EXPECT_EQ(damages, 30);
    EXPECT_EQ(paid, 30);
    // The beam ends on the character: its hit point lies on the body's left side.
    EXPECT_LT(beam->GetDamagePos().x, Body().x);
    EXPECT_GT(beam->GetDamagePos().x, Body().x - 2.0f * L);
    const engine::Vector3 end = beam->GetGameObject().GetComponent<engine::LineRenderer>()->GetPosition(1);
    EXPECT_NEAR(ray.TransformPoint(end).x, beam->GetDamagePos().x, 1e-3f);
}

TEST_F(WeaponPresentationBoutTest, AnArrowFliesItsPathThenOnToTheWall) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto* flyer = Take<WeaponSplineTrajectoryFlyer>("Arrow");
    ASSERT_NE(flyer, nullptr);
    const float y = Body().y + 4.0f * L;
    flyer->Fly({{-4.0f * L, y, 0.0f}, {-2.0f * L, y + 1.0f * L, 0.0f}, {0.0f, y, 0.0f}});
    EXPECT_EQ(flyer->CurrentPoints().size(), 6u);
    EXPECT_EQ(flyer->rig->BodyType(), engine::RigidbodyType2D::Static);
    ASSERT_TRUE(RunUntil([flyer] { return !flyer->IsFlying(); }, 5.0));
    EXPECT_EQ(flyer->rig->BodyType(), engine::RigidbodyType2D::Dynamic);
    // Its last heading was to the right and down: it stopped at the right wall, above the floor.
    const engine::Vector3 at = flyer->GetTransform().Position();
    EXPECT_NEAR(at.x, Game::Environment::SceneBounds::RightX(), 2.0f * L);
    EXPECT_GT(at.y, Game::Environment::SceneBounds::FloorY());
}

TEST_F(WeaponPresentationBoutTest, AToyHopsTowardsTheCharacter) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto* jump = Take<Game::Weapons::Controls::Physics::WeaponJumpToTobbleController>("Hop");
    ASSERT_NE(jump, nullptr);
    jump->GetTransform().SetPosition({Body().x - 6.0f * L, Body().y, 0.0f});
    // Each hop rises and leans towards the character on the right.
    int hops = 0;
    bool rising = false;
    RunUntil(
        [&] {
            const engine::Vector2 v = jump->targetRigidBody->Velocity();
            if (v.y > 1.0f * L && !rising) {
                ++hops;
                EXPECT_GT(v.x, 0.0f);
            }
            rising = v.y > 1.0f * L;
            return false;
        },
        3.0);
    EXPECT_GE(hops, 2);
}

TEST_F(WeaponPresentationBoutTest, ASettingsWeaponHoldsTheCharacterUntilItGoes) {
    ASSERT_TRUE(BootToStandingCharacter());
    Tobble* character = Character();
    const engine::Ref<engine::Transform> respawnBefore = character->RespawnTransform;
    const bool animatedBefore = character->AnimatedRespawn;
    const engine::Ref<engine::Transform> targetBefore =
        Game::Environment::SceneBounds::Instance()->targetPoint;
    auto* area = Take<WeaponTobbleAvoidanceArea>("Settings");
    ASSERT_NE(area, nullptr);
    engine::GameObject& root = GameServicesHub::WeaponSwitcher()->ActiveWeapon()->GetGameObject();
    EXPECT_EQ(character->RespawnTransform.Get(), root.GetTransform().Find("RespawnPoint"));
    EXPECT_TRUE(character->AnimatedRespawn);
    EXPECT_EQ(Game::Environment::SceneBounds::Instance()->targetPoint.Get(),
              root.GetTransform().Find("WalkTarget"));
    Frames(2);
    EXPECT_EQ(State(), TobbleStates::Sleep);
    EXPECT_FALSE(character->StateSleepController()->IsInterruptableWithTobbleDamaged());

    // Woken, standing and near the area, the character jumps away from it once.
    area->GetTransform().SetPosition({Body().x - 1.5f * L, Body().y, 0.0f});
    root.GetComponentInChildren<WeaponTobbleStateSettings>()->DeactivateState();
    ASSERT_TRUE(RunUntil([area] { return area->isCooldown; }, 6.0));

    // The next weapon replaces it (the finger would keep it in the arena).
    GameServicesHub::WeaponSwitcher()->ActivateWeapon("Arrow");
    Frames(2);
    EXPECT_EQ(character->RespawnTransform.Get(), respawnBefore.Get());
    EXPECT_EQ(character->AnimatedRespawn, animatedBefore);
    EXPECT_EQ(Game::Environment::SceneBounds::Instance()->targetPoint.Get(), targetBefore.Get());
    EXPECT_TRUE(character->StateSleepController()->IsInterruptableWithTobbleDamaged());
}

}  // namespace
}  // namespace BoutTests
