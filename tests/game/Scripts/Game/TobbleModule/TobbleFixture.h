/*
 * Gives character tests a small physics world and one spawned character to act on. SetUp builds
 * the loops, layers, gravity, floor and walls; a test then calls Spawn, which fills container,
 * root and tobble, and only after that may it use P, Data or PoseHash, since these go through
 * tobble. MakeSceneBounds is an optional extra for tests that need the camera's limits. TearDown
 * takes things apart in the opposite direction, the character before the scene and the scene
 * before the loaded resources.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "content/Builders/Character/CharacterContent.h"
#include "engine/base/Fnv1a.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerTable.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/GameLoopDriver.h"

namespace TobbleTests {

using LoopDriver = TobbleTestSupport::GameLoopDriver;

// A headless arena at the world's scale (a floor on "Ground" at y = 0, walls on "Walls" at +-8.5
// design units, the game's gravity) and the character made as the spawn makes it: the content
// template instantiated dormant, the root constructed and initialised over it, then the copy
// activated. Positions the tests give and read are world units (design units times L).
class TobbleFixture : public engine::testing::SceneFixture {
protected:
    using Tobble = Game::TobbleModule::Tobble;
    using Part = Game::TobbleModule::Parts::TobbleSkeletonPart;
    using E = Game::TobbleModule::TobbleBodyPartsEnum;
    using Container = Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer;
    static constexpr float L = Common::Physics2D::WorldScale::Length;
    static constexpr float Rotational = Common::Physics2D::WorldScale::Rotational;

    // The order matters: old global state is dropped before the loops are initialised, and the
    // layer table is loaded before Wall looks layers up by name.
    void SetUp() override {
        SceneFixture::SetUp();
        ResetLoops();
        Basement::ZuvekFramework::AppEngine::Loops::Init();
        engine::LayerTable::LoadAndApply();
        engine::Physics2D::SetGravity(Common::Physics2D::WorldScale::Gravity());
        Content::CharacterContent::Register();
        Create("LoopDriver")->AddComponent<LoopDriver>();
        // A box 1 unit high centred at -0.5 puts its upper face at y = 0.
        Wall("Floor", "Ground", engine::Vector2(0.0f, -0.5f) * L, engine::Vector2(40.0f, 1.0f) * L);
        // The walls are 1 unit wide, so their inner faces stand at -8 and 8 design units and the
        // free space between them is 16 wide. They reach from y = -5 to 15.
        Wall("LeftWall", "Walls", engine::Vector2(-8.5f, 5.0f) * L, engine::Vector2(1.0f, 20.0f) * L);
        Wall("RightWall", "Walls", engine::Vector2(8.5f, 5.0f) * L, engine::Vector2(1.0f, 20.0f) * L);
    }

    void TearDown() override {
        // The character goes first because it was built over components of root, which ResetScene
        // destroys.
        tobble.reset();
        ResetScene();
        engine::Resources::UnloadAll();
        ResetLoops();
        SceneFixture::TearDown();
    }

    // Clears state that outlives a single test: the two static hooks of Tobble and the game state.
    // It runs at both ends of a test, so neither a leftover from before nor one from this test
    // carries over.
    static void ResetLoops() {
        using namespace Basement::ZuvekFramework::AppEngine;
        Tobble::SetTiltSource(nullptr);
        Tobble::SetReleaseHit(nullptr);
        Basement::GameState::Forget();
    }

    // Position is the centre of the box and size its full extent, both in world units, so callers
    // multiply by L themselves.
    engine::GameObject* Wall(const char* name, const char* layer, engine::Vector2 position,
                             engine::Vector2 size) {
        engine::GameObject* wall = Create(name);
        wall->SetLayer(engine::LayerMask::NameToLayer(layer));
        wall->GetTransform().SetPosition(engine::Vector3(position.x, position.y, 0.0f));
        wall->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return wall;
    }

    // Scene bounds seen by a main camera at the origin (half-height 10): floor -9, roof 9 and the
    // wall lines at -halfWidth + 1 and halfWidth - 1.
    Game::Environment::SceneBounds* MakeSceneBounds(float halfWidth) {
        engine::GameObject* cameraObject = Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        // An orthographic camera's half-width is its half-height times the aspect, so a halfWidth
        // of 8 gives an aspect of 0.8 and wall lines at -7 and 7. These lengths are not multiplied
        // by L.
        camera->SetAspect(halfWidth / 10.0f);
        engine::GameObject* boundsRoot = Create("SceneBounds");
        // Kept inactive until the four markers and offsets are set, so the component does not wake
        // with empty references.
        boundsRoot->SetActive(false);
        auto* bounds = boundsRoot->AddComponent<Game::Environment::SceneBounds>();
        auto marker = [&](const char* name) {
            return engine::Ref<engine::Transform>(&Create(name, &boundsRoot->GetTransform())->GetTransform());
        };
        bounds->roofLevel = marker("Roof");
        bounds->floorLevel = marker("FloorLine");
        bounds->leftWall = marker("LeftLine");
        bounds->rightWall = marker("RightLine");
        // Each line lies 1 unit inside the camera's edge, as in 10 - 1 = 9 for the roof.
        bounds->roofLevelOffset = bounds->floorLevelOffset = bounds->leftWallOffset =
            bounds->rightWallOffset = 1.0f;
        boundsRoot->SetActive(true);
        // One frame passes before the bounds are handed out, so the caller gets them with the
        // markers in place.
        RunFrame();
        return bounds;
    }

    // Spawns at the position (the root's origin is between the feet).
    Tobble& Spawn(engine::Vector2 position = {0.0f, 0.05f}) {
        // The asset type has to be registered before Load can be asked for it.
        engine::ContentTypes::RegisterAsset<Container>();
        container = engine::Resources::Load<Container>("Configs/Character/CharacterConfigsContainer");
        EXPECT_NE(container, nullptr);
        auto characterConfig = container->CharacterConfig().Get();
        engine::GameObject* original = characterConfig->CharacterTemplate().Get().get();
        EXPECT_NE(original, nullptr);
        root = engine::Object::Instantiate(original, engine::Vector3(position.x, position.y, 0.0f),
                                           engine::Quaternion::Identity());
        // Both components sit on the copy's root object. The character works over them and does
        // not own them.
        auto* data = root->GetComponent<Game::TobbleModule::Components::TobbleDataComponent>();
        auto* puppet = root->GetComponent<Game::TobbleModule::Components::TobblePuppetDataComponent>();
        tobble = std::make_unique<Tobble>(data, puppet, *container);
        // Initialised while the copy is still dormant; activating it earlier would let its
        // components wake without a prepared character.
        tobble->Initialize();
        root->SetActive(true);
        return *tobble;
    }

    // Needs a finished Spawn and a part of that type in the skeleton, as neither pointer is
    // checked.
    Part& P(E type) const { return *tobble->Skeleton()->GetPart(type); }
    // The part's data; every part of the template has it.
    Game::TobbleModule::Components::TobbleSkeletonPartDataComponent& Data(E type) const {
        auto* data = P(type).PartDataComponent();
        // A throw ends the test with a readable message, which a fatal assertion cannot do in a
        // function that returns a reference.
        if (data == nullptr) {
            throw std::logic_error("a part without data");
        }
        return *data;
    }
    // A missing piece counts as off, so tests can ask without a null check.
    static bool On(const engine::Behaviour* piece) { return piece != nullptr && piece->Enabled(); }

    // FNV-1a of every part's position and rotation bits.
    std::uint64_t PoseHash() const {
        engine::Fnv1a hash;
        for (const Part* part : tobble->Skeleton()->Parts()) {
            const engine::Rigidbody2D* body = part->Rigidbody();
            // The raw bits are hashed, so two poses match only when they are exactly equal; even
            // 0.0 and -0.0 differ. The order of Parts() counts too.
            const float values[3] = {body->Position().x, body->Position().y, body->Rotation()};
            hash.Add(
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(values), sizeof(values)));
        }
        return hash.Value();
    }

    // Held by the fixture because the character is constructed from a reference to it.
    std::shared_ptr<Container> container;
    // Owned by the scene, so it must not be used after ResetScene.
    engine::GameObject* root = nullptr;
    std::unique_ptr<Tobble> tobble;
};

}  // namespace TobbleTests
