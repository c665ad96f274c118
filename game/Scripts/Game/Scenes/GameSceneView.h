#pragma once

#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Common/Camera/CameraController.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Game/Scenes/SceneBaseView.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Game::Purchases {
class PurchasesService;
}

namespace Game::Scenes {

// The view of the scene "Game": runs the launch flow. The first launch shows the first-start
// subscription screen and, once it is hidden, the start offer and the character; later launches show
// the warning popup, then the subscription popup when the A/B record allows it and the player never
// subscribed, then the character, the HUD and the reward popup or a start offer.
class GameSceneView final : public engine::ComponentT<GameSceneView, SceneBaseView> {
public:
    GameSceneView() = default;
    // A copy (a template instance) starts without a flow of its own.
    GameSceneView(const GameSceneView& other) : ComponentT(other) {}

    void AddOnSceneViewReady(ReadyHandler handler) override;
    void RemoveOnSceneViewReady(const ReadyHandler& handler) override;
    void InitializeScene() override;

    void OnDestroy() override;

    // Made by InitializeScene.
    Common::Camera::CameraController* CameraController() const { return cameraController.get(); }

    // The window opened for a start offer type (None: nothing), as the start-offer table gives it.
    static Ui::UiManager::WindowType StartOfferWindow(BusinessLogic::Models::OfferType offer);

private:
    using WindowType = Ui::UiManager::WindowType;

    void LaunchMainUi();
    void OnFirstStartReady();
    void OnReady();
    void InitializeEnvironment();
    void ShowOffer();
    // The store came up after the launch flow: the reward popup when a reward is due now.
    void OnPurchasesInitialized();
    // Opens the window (as a screen or a popup, no transition, delay 0) and runs the callback each
    // time it becomes Hidden; nothing when no UI service is there.
    void ShowWindow(WindowType windowType, engine::Delegate<void()> callback, bool isScreen);
    void Ready();

    std::unique_ptr<Common::Camera::CameraController> cameraController;
    std::vector<ReadyHandler> onSceneViewReady;
    // The windows whose Hidden the flow waits for, kept while it waits.
    std::vector<std::shared_ptr<Ui::UiManager::EffectGuiBehaviour>> watched;
    // The purchases service whose OnPurchasesInitialized the view listens to, until destroyed.
    std::shared_ptr<Game::Purchases::PurchasesService> hookedPurchases;
};

}  // namespace Game::Scenes

ENGINE_REGISTER_TYPE(Game::Scenes::GameSceneView, "Game.Scenes", "GameSceneView",
                     Game::Scenes::SceneBaseView);
