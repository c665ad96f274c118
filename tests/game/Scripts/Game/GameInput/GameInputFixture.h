#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/ComponentT.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/EngineLoopManager.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Sync.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace GameInputTests {

// Runs the game's UPDATE loop from the engine's frame, as the game's loop driver does.
class LoopDriver : public engine::ComponentT<LoopDriver> {
public:
    void Update() override {
        using namespace Basement::ZuvekFramework::AppEngine;
        EngineLoopManager::Execute(Loops::UPDATE);
    }
};

// A headless physics scene with the game's loops, a started multitouch service under its contract
// and an orthographic main camera at (0, 0, -15) (half-height 10, aspect 1); touches are given as
// world points and fed to the service as the camera's screen points.
class GameInputFixture : public engine::testing::PhysicsFixture {
protected:
    using Service = Common::Touch::MultitouchInputService;

    void SetUp() override {
        PhysicsFixture::SetUp();
        Basement::GameState::Forget();
        Basement::ZuvekFramework::AppEngine::Loops::Init();
        Create("LoopDriver")->AddComponent<LoopDriver>();
        engine::GameObject* cameraObject = Create("MainCamera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, -15.0f));
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        camera->SetAspect(1.0f);
        service = std::make_shared<Service>();
        Modules::General::Services::CreateServiceSingleton<Service, Service>(service);
        Modules::General::Ioc::ServiceContainer container;
        service->InitializeService(container, {}, {});
    }

    void TearDown() override {
        service->Drop();
        service.reset();
        ResetScene();
        Basement::GameState::Forget();
        PhysicsFixture::TearDown();
    }

    // The screen point of a world point.
    engine::Vector2 Screen(engine::Vector2 world) const {
        const engine::Vector3 at = camera->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0.0f));
        return {at.x, at.y};
    }
    void Down(int finger, engine::Vector2 world) {
        service->ProcessTouch(finger, engine::TouchPhase::Began, Screen(world), false);
    }
    void Move(int finger, engine::Vector2 world) {
        service->ProcessTouch(finger, engine::TouchPhase::Moved, Screen(world), false);
    }
    void Up(int finger, engine::Vector2 world) {
        service->ProcessTouch(finger, engine::TouchPhase::Ended, Screen(world), false);
    }

    engine::Camera* camera = nullptr;
    std::shared_ptr<Service> service;
};

}  // namespace GameInputTests
