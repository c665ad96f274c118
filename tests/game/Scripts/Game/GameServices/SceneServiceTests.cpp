/*
 * Checks the service that gathers a scene's cameras, canvases and roots into one record. The
 * record for the scene named Game is filled by looking objects up by name, an object that is not
 * there leaves its field empty, and later calls answer the same record. For the other names tried
 * the answer is null.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneService.h"
#include "tests/engine/scene/SceneFixture.h"

namespace SceneServiceTests {
namespace {

using Game::GameServices::SceneServices::SceneService;

// The least that can stand as a scene's base view; the test compares its pointer and needs no
// behaviour from it.
class View final : public engine::ComponentT<View, Game::Scenes::SceneBaseView> {
public:
    void AddOnSceneViewReady(ReadyHandler) override {}
    void RemoveOnSceneViewReady(const ReadyHandler&) override {}
    void InitializeScene() override {}
};

class SceneServiceTest : public engine::testing::SceneFixture {};

TEST_F(SceneServiceTest, GameRecordFindsEveryNamedObjectOnceAndKeepsIt) {
    Create("UiCamera")->AddComponent<engine::Camera>();
    Create("MainCamera")->AddComponent<engine::Camera>();
    engine::GameObject* container = Create("UiContainer");
    // The canvases are children of the container, so the lookup has to reach below the top level.
    Create("UiCanvas", &container->GetTransform())->AddComponent<engine::Canvas>();
    Create("MainUiCanvas", &container->GetTransform())->AddComponent<engine::Canvas>();
    engine::GameObject* environment = Create("Environment");
    Create("PostFxRenderQuad")->AddComponent<engine::MeshRenderer>();
    View* view = Create("[Entry]")->AddComponent<View>();
    // Left out on purpose: PostFxCamera and SubscriptionUiCanvas stay empty.

    SceneService service;
    // The scene objects have to exist before this call, which fixes the contents of the record.
    const auto data = service.GetSceneData("Game");
    // Stops the test here on null, since the lines below go through the pointer.
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->uiCamera);
    EXPECT_TRUE(data->mainCamera);
    EXPECT_FALSE(data->postFxCamera);
    EXPECT_TRUE(data->uiCanvas);
    EXPECT_TRUE(data->mainUiCanvas);
    EXPECT_FALSE(data->subscriptionUiCanvas);
    EXPECT_EQ(data->environmentRoot.Get(), environment);
    EXPECT_EQ(data->uiRoot.Get(), container);
    EXPECT_TRUE(data->postFxRenderQuad);
    EXPECT_EQ(data->sceneBaseView.Get(), view);

    // Built once: an object made later is not picked up.
    Create("PostFxCamera")->AddComponent<engine::Camera>();
    // The same record and not an equal copy.
    EXPECT_EQ(service.GetSceneData("Game"), data);
    EXPECT_FALSE(service.GetSceneData("Game")->postFxCamera);
}

// The name decides and not what the scene holds: a main camera is there, and the answer is still
// null, also when asked again.
TEST_F(SceneServiceTest, OtherScenesHaveNoRecordAndKeepHavingNone) {
    Create("MainCamera")->AddComponent<engine::Camera>();
    SceneService service;
    EXPECT_EQ(service.GetSceneData("Base"), nullptr);
    EXPECT_EQ(service.GetSceneData("Base"), nullptr);
    EXPECT_EQ(service.GetSceneData(""), nullptr);
}

TEST_F(SceneServiceTest, CompletesAtOnceInTheQueueUnderItsContract) {
    const auto attribute = SceneService::InitQueueService();
    EXPECT_EQ(attribute.Order(), 101);
    EXPECT_EQ(attribute.BindTo(),
              Modules::General::Ioc::TypeOf<Game::GameServices::SceneServices::ISceneService>());
    SceneService service;
    int completions = 0;
    auto& global = Modules::General::Services::Container();
    // The count is read right after the call, so the callback has to run before InitializeService
    // returns, and once only.
    service.InitializeService(global, [&] { ++completions; }, {});
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace SceneServiceTests
