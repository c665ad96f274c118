/*
 * Places scene and world bounds from a camera and checks the questions they answer, then measures
 * damage mark limits against them. SetUp() creates the camera, MakeBounds() builds a bounds object
 * with four markers, and the frame run afterwards moves those markers into place. Each test
 * therefore runs a frame before it reads a position. The static readers of SceneBounds work on the
 * current instance, and one test destroys it to see what they answer without one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverConfig.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Environment/WorldBounds.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using engine::Vector2;
using Game::Environment::SceneBounds;
using Game::Environment::WorldBounds;

// An arena seen by a camera at the origin, half-height 10, aspect 0.5, every offset 1: floor -9,
// roof 9, walls -4 and 4.
class SceneBoundsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
        engine::GameObject* cameraObject = Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // With aspect 0.5 the half-width is 5, so an offset of 1 puts the walls at -5 + 1 = -4 and
        // 5 - 1 = 4, and the floor at -10 + 1 = -9.
        camera->SetOrthographicSize(10.0f);
        camera->SetAspect(0.5f);
    }
    void TearDown() override {
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }

    // Works for any bounds type that has these four marker fields and their offsets; the tests use
    // it for both SceneBounds and WorldBounds.
    template <class T>
    T* MakeBounds(const char* name) {
        engine::GameObject* root = Create(name);
        // Kept inactive until the markers and offsets are set, so the component first becomes
        // active with all of them in place.
        root->SetActive(false);
        auto* bounds = root->AddComponent<T>();
        auto marker = [&](const char* markerName) {
            engine::GameObject* child = Create(markerName, &root->GetTransform());
            // Starts far outside the expected bounds, so a marker that was not moved fails the
            // checks. The z of 3 is there to show that placing changes only x and y.
            child->GetTransform().SetPosition(engine::Vector3(100, 100, 3));
            child->AddComponent<engine::BoxCollider2D>();
            return engine::Ref<engine::Transform>(&child->GetTransform());
        };
        bounds->roofLevel = marker("Roof");
        bounds->floorLevel = marker("Floor");
        bounds->leftWall = marker("Left");
        bounds->rightWall = marker("Right");
        bounds->roofLevelOffset = bounds->floorLevelOffset = bounds->leftWallOffset =
            bounds->rightWallOffset = 1.0f;
        root->SetActive(true);
        return bounds;
    }
};

TEST_F(SceneBoundsTest, MarkersArePlacedFromTheCameraAndTheReadersAnswerFromThem) {
    SceneBounds* bounds = MakeBounds<SceneBounds>("SceneBounds");
    RunFrame();
    ASSERT_EQ(SceneBounds::Instance(), bounds);
    EXPECT_FLOAT_EQ(SceneBounds::FloorY(), -9.0f);
    EXPECT_FLOAT_EQ(SceneBounds::RoofY(), 9.0f);
    EXPECT_FLOAT_EQ(SceneBounds::LeftX(), -4.0f);
    EXPECT_FLOAT_EQ(SceneBounds::RightX(), 4.0f);
    EXPECT_FLOAT_EQ(bounds->floorLevel->Position().z, 3.0f);  // z kept

    // The margin counts only for a point past the bound: -5 is beyond -4 and comes back as -4 + 2
    // = -2, while -3.9 is inside and stays, although it is closer to the wall than 2. For y, 10 is
    // past 9 and becomes 9 - 1 = 8.
    EXPECT_FLOAT_EQ(SceneBounds::GetXInBounds(-5.0f, 2.0f), -2.0f);
    EXPECT_FLOAT_EQ(SceneBounds::GetXInBounds(-3.9f, 2.0f), -3.9f);
    EXPECT_FLOAT_EQ(SceneBounds::GetYInBounds(10.0f, 1.0f), 8.0f);
    // A point exactly on the wall is still in the scene. The second argument widens the scene, so
    // 4.5 passes with it and 5.5 does not.
    EXPECT_FALSE(SceneBounds::IsPointOutOfScene(Vector2(4.0f, 0.0f)));
    EXPECT_TRUE(SceneBounds::IsPointOutOfScene(Vector2(4.01f, 0.0f)));
    EXPECT_FALSE(SceneBounds::IsPointOutOfScene(Vector2(4.5f, 0.0f), Vector2(1.0f, 1.0f)));
    EXPECT_TRUE(SceneBounds::IsPointOutOfScene(Vector2(5.5f, 0.0f), Vector2(1.0f, 1.0f)));
    // From the origin both walls are 4 away, within the distance of 5, and the left one is
    // answered. With a distance of 1 neither is near, which gives 0.
    EXPECT_EQ(SceneBounds::ToWallDir(Vector2(0.0f, 0.0f), 5.0f), -1);  // the left wall wins
    EXPECT_EQ(SceneBounds::ToWallDir(Vector2(3.5f, 0.0f), 1.0f), 1);
    EXPECT_EQ(SceneBounds::ToWallDir(Vector2(0.0f, 0.0f), 1.0f), 0);
    EXPECT_EQ(SceneBounds::ToFloorAndRoofDir(Vector2(0.0f, -8.5f), 1.0f), -1);
    // The exact centre has no side to return to and answers 1; a point slightly right of it
    // answers -1.
    EXPECT_EQ(SceneBounds::ToCenter(Vector2(0.0f, 0.0f)), 1);
    EXPECT_EQ(SceneBounds::ToCenter(Vector2(0.1f, 0.0f)), -1);
    // The fraction runs from the left wall to the right one: 0.25 gives -4 + 0.25 * 8 = -2, and
    // 1.5 is held at the right wall, 4.
    EXPECT_FLOAT_EQ(SceneBounds::SectorX(1.5f), 4.0f);
    EXPECT_FLOAT_EQ(SceneBounds::SectorX(0.25f), -2.0f);
}

TEST_F(SceneBoundsTest, WithoutInstanceReadersAnswerZeroAndLogOnce) {
    SceneBounds* bounds = MakeBounds<SceneBounds>("SceneBounds");
    RunFrame();
    engine::Object::Destroy(&bounds->GetGameObject());
    RunFrame();
    EXPECT_EQ(SceneBounds::Instance(), nullptr);
    // Cleared here so that the count below covers only the readers that follow.
    log->Clear();
    EXPECT_EQ(SceneBounds::FloorY(), 0.0f);
    EXPECT_EQ(SceneBounds::RightX(), 0.0f);
    EXPECT_EQ(SceneBounds::RespawnTransform(), nullptr);
    // Far beyond the left wall of the destroyed bounds, where a live instance would answer -1.
    EXPECT_EQ(SceneBounds::ToWallDir(Vector2(-100.0f, 0.0f), 1.0f), 0);
    EXPECT_EQ(SceneBounds::ToFloorAndRoofDir(Vector2(0.0f, -100.0f), 1.0f), 0);
    // Five readers were called without an instance, yet there is a single warning between them.
    EXPECT_EQ(log->Count(), 1u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "[SceneBounds]"));
}

TEST_F(SceneBoundsTest, WorldBoundsTakeTheirCollidersAndPlaceTheCorners) {
    WorldBounds* world = MakeBounds<WorldBounds>("WorldBounds");
    engine::GameObject* corner = Create("LeftFloorCorner");
    // Set before the frame, because that is when the corner is moved to the left wall's x and the
    // floor's y, (-4, -9).
    world->leftWallFloorExclusionZone = engine::Ref<engine::Transform>(&corner->GetTransform());
    RunFrame();
    const auto colliders = world->Colliders();
    EXPECT_EQ(colliders[0].Get(), world->roofLevel->GetGameObject().GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(colliders[3].Get(), world->rightWall->GetGameObject().GetComponent<engine::BoxCollider2D>());
    EXPECT_FLOAT_EQ(corner->GetTransform().Position().x, -4.0f);
    EXPECT_FLOAT_EQ(corner->GetTransform().Position().y, -9.0f);
    // The roof is at 9 and belongs to the inside: 9.5 is out, 9.0 is not.
    EXPECT_TRUE(world->IsPointOutOfBounds(Vector2(0.0f, 9.5f)));
    EXPECT_FALSE(world->IsPointOutOfBounds(Vector2(0.0f, 9.0f)));
}

TEST_F(SceneBoundsTest, BoxReceiverMarkLimitsAreMeasuredFromTheBounds) {
    MakeBounds<SceneBounds>("SceneBounds");
    RunFrame();
    // The configs below name their concrete type in "$type", so the record types must be
    // registered before the reader meets them.
    Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    using Config = Game::BusinessLogic::Descriptions::EnvironmentDescriptions::BoxDamageReceiverConfig;
    struct Case {
        const char* json;
        engine::Vector3 position;
        float min;
        float max;
    };
    // In these cases the minimum is how far the position lies beyond its bound plus the offset,
    // and the maximum is that minus the depth. The second case is 1 below the floor, so 1 + 0.2 =
    // 1.2 and 1.2 - 1 = 0.2. MinValue is thus the larger of the two.
    const Case cases[] = {
        {R"({"$type": "BoxDamageReceiverGroundConfig", "depth": 0.5})", {0, -9, 0}, 0.0f, -0.5f},
        {R"({"$type": "BoxDamageReceiverGroundConfig", "offset": 0.2, "depth": 1})", {0, -10, 0}, 1.2f, 0.2f},
        {R"({"$type": "BoxDamageReceiverLeftWallConfig", "depth": 1})", {-5, 0, 0}, 1.0f, 0.0f},
        {R"({"$type": "BoxDamageReceiverRightWallConfig", "depth": 1})", {5, 0, 0}, 1.0f, 0.0f},
        {R"({"$type": "BoxDamageReceiverRoofConfig", "depth": 2, "rotationAngle": 180})",
         {0, 10, 0},
         1.0f,
         -1.0f},
    };
    for (const auto& c : cases) {
        // Wrapped in an outer object because the reader takes the polymorphic pointer as a named
        // field.
        const engine::Json json = engine::Json::parse(std::string(R"({"config": )") + c.json + "}");
        engine::ContentReader reader("test", json);
        std::shared_ptr<Config> config;
        reader.Field("config", config);
        ASSERT_TRUE(config) << c.json;
        const auto limits = config->GetMarkDeltaLimits(c.position);
        EXPECT_FLOAT_EQ(limits.MinValue, c.min) << c.json;
        EXPECT_FLOAT_EQ(limits.MaxValue, c.max) << c.json;
    }
}

}  // namespace
