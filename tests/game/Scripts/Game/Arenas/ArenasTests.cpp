#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Common/Camera/CameraController.h"
#include "game/Scripts/Common/Camera/CameraShake.h"
#include "game/Scripts/Game/Arenas/Arena.h"
#include "game/Scripts/Game/GameServices/ArenasServices/ArenasService.h"
#include "tests/game/Scripts/Game/GameInput/GameInputFixture.h"

namespace ArenasTests {
namespace {

using Common::Camera::CameraController;
using Common::Camera::CameraShake;
using Common::Camera::CamShakeSettings;
using Game::Arenas::ArenaSoundType;
using Game::GameServices::ArenasServices::ArenasService;

class ArenasTest : public GameInputTests::GameInputFixture {
protected:
    std::shared_ptr<Game::Arenas::ArenasDataContainer> Container(const std::string& sounds) {
        const engine::Json json =
            engine::Json::parse(R"({"arenas": [], "commonSoundDatas": )" + sounds + "}");
        engine::ContentReader reader("test", json);
        auto container = std::make_shared<Game::Arenas::ArenasDataContainer>();
        container->ReadFields(reader);
        return container;
    }
};

TEST_F(ArenasTest, ArenaScalesWithTheAspectAndStandsOnTheBottomEdge) {
    const std::pair<float, float> cases[] = {{1.7778f, 1.1334f}, {1.3333f, 0.85f}};
    for (const auto& [aspect, scale] : cases) {
        SCOPED_TRACE(aspect);
        EXPECT_NEAR(Game::Arenas::Arena::ScaleFor(aspect), scale, 1e-4f);
    }
    camera->SetAspect(1.7778f);
    engine::GameObject* object = Create("Arena");
    object->GetTransform().SetPosition(engine::Vector3(2.0f, 5.0f, 3.0f));
    auto* arena = object->AddComponent<Game::Arenas::Arena>();
    arena->Initialize();
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.1334f, 1e-4f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().z, 1.0f);
    EXPECT_FLOAT_EQ(object->GetTransform().Position().y, -10.0f) << "minus the orthographic size";
    EXPECT_FLOAT_EQ(object->GetTransform().Position().x, 2.0f);
}

TEST_F(ArenasTest, EmittersAreCountedPerKindAndSoundKeysAreChecked) {
    ArenasService arenas;
    arenas.SetArenasDataContainer(
        Container(R"({"list": [{"key": 1, "value": "Arena/Fire"}, {"key": 2, "value": ""}]})"));
    arenas.RegisterSoundEmitter(ArenaSoundType::Fire);
    arenas.RegisterSoundEmitter(ArenaSoundType::Fire);
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::Fire), 2);
    arenas.UnregisterSoundEmitter(ArenaSoundType::Fire);
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::Fire), 1);
    arenas.UnregisterSoundEmitter(ArenaSoundType::Fire);
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::Fire), 0);
    arenas.UnregisterSoundEmitter(ArenaSoundType::Fire);  // never registered: nothing
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::Fire), 0);

    auto message = [&](ArenaSoundType type) {
        try {
            arenas.RegisterSoundEmitter(type);
        } catch (const engine::ArgumentException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(ArenaSoundType::PetroleumStream), "The key of arena sound PetroleumStream is empty.");
    EXPECT_EQ(message(ArenaSoundType::None), "Arena sound None not found.");
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::PetroleumStream), 0) << "a failed start is not counted";
}

TEST_F(ArenasTest, SameTypeRequestsAreIgnoredAndAnotherEffectStopsTheRunningOne) {
    ArenasService arenas;
    engine::GameObject* templateObject = Create("EffectTemplate");
    const Game::Arenas::ArenaParticleEffect winter(Game::Arenas::ArenaParticleEffectType::WinterParty,
                                                   templateObject);
    arenas.StartArenaFX(winter);
    ASSERT_TRUE(arenas.CurrentParticleEffect().ActiveArenaEffectObject);
    engine::GameObject* first = arenas.CurrentParticleEffect().ActiveArenaEffectObject.Get();
    arenas.StartArenaFX(
        Game::Arenas::ArenaParticleEffect(Game::Arenas::ArenaParticleEffectType::WinterParty, nullptr));
    EXPECT_EQ(arenas.CurrentParticleEffect().ActiveArenaEffectObject.Get(), first) << "same type: nothing";

    arenas.StopArenaFX();
    EXPECT_EQ(arenas.CurrentParticleEffect().EffectType, Game::Arenas::ArenaParticleEffectType::None);
    RunFrame();
    EXPECT_FALSE(arenas.CurrentParticleEffect().ActiveArenaEffectObject);

    arenas.StartArenaMusic(
        Game::Arenas::ArenaMusic(Game::Arenas::ArenaMusicType::WinterParty, "Music/Winter"));
    arenas.StartArenaMusic(
        Game::Arenas::ArenaMusic(Game::Arenas::ArenaMusicType::WinterParty, "Music/Other"));
    EXPECT_EQ(arenas.CurrentArenaMusic().MusicKey, "Music/Winter");
    arenas.OnWeaponSwitch(nullptr, nullptr);
    EXPECT_TRUE(arenas.CurrentArenaMusic().MusicKey.empty())
        << "a switch without a keeping activator stops it";
}

TEST_F(ArenasTest, CameraLeansTowardsTheBodyAndLowersItsAimForTheBanner) {
    CameraController controller;
    controller.Setup();
    const engine::Vector3 body(3.0f, 2.0f, 0.0f);
    controller.UpdateCamera(body);
    EXPECT_FLOAT_EQ(controller.Offset().y, -3.0f) << "neither no-ads nor a subscription";
    const float d = body.z + 15.0f;
    const float pitch = -std::atan2(body.y + 3.0f, d) * 57.29578f;
    const float yaw = std::atan2(body.x, d) * 57.29578f;
    const engine::Vector3 offset(0.0f, -3.0f, -15.0f);
    const engine::Vector3 expected = offset + (engine::Quaternion::Euler(pitch, yaw, 0.0f) * offset) * 0.02f;
    const engine::Vector3 at = camera->GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
    EXPECT_EQ(CameraController::LastValidCameraPosition().x, at.x);

    controller.OnScreenChanged(1);  // Menu
    EXPECT_FALSE(camera->Enabled());
    controller.UpdateCamera({-5.0f, 0.0f, 0.0f});
    EXPECT_EQ(camera->GetTransform().Position().x, at.x) << "a disabled camera is not moved";
    controller.OnScreenChanged(0);  // MainUi
    EXPECT_TRUE(camera->Enabled());
    controller.Drop();
}

TEST_F(ArenasTest, ShakesDecayAroundTheControllersPosition) {
    CameraController::SetLastValidCameraPosition(engine::Vector3(1.0f, 2.0f, -15.0f));
    CameraShake shake;
    EXPECT_EQ(shake.AxisMultiplier(), engine::Vector2(1.0f, 0.0f)) << "horizontal until told otherwise";

    CamShakeSettings none;
    none.shakeDuration = 0.0f;
    none.axisMultiplier = {0.5f, 0.5f};
    shake.ShakeOnce(none);
    EXPECT_EQ(shake.AxisMultiplier(), engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(shake.Strength(), 0.0f) << "duration 0 changes only the multiplier";

    shake.ShakeOnce(2.0f, 1.0f, 20.0f);
    EXPECT_FLOAT_EQ(shake.StrengthLoss(), 0.5f);
    RunFrames(50);  // one second
    EXPECT_NEAR(shake.Strength(), 0.5f, 0.03f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(shake.Strength(), 0.0f);
    EXPECT_EQ(camera->GetTransform().Position(), engine::Vector3(1.0f, 2.0f, -15.0f))
        << "back at the controller's";

    shake.EnableShake(1.0f, 20.0f);
    RunFrames(100);
    EXPECT_FLOAT_EQ(shake.Strength(), 1.0f) << "an endless shake keeps full strength";
    shake.Drop();
    EXPECT_FLOAT_EQ(shake.Strength(), 0.0f);
    EXPECT_EQ(camera->GetTransform().Position(), engine::Vector3(1.0f, 2.0f, -15.0f));
}

}  // namespace
}  // namespace ArenasTests
