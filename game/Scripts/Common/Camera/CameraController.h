#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"
#include "game/Scripts/Ui/UiManager/WindowType.h"

namespace Ui::UiManager {
class IUiScreenManager;
}

namespace Common::Camera {

// Keeps the game's main camera subtly turned and shifted towards the character's body, lowers its
// aim while a banner may show, and switches the scene cameras off behind full-screen menus.
class CameraController : public Basement::ZuvekFramework::AppEngine::ControlLoopBehaviour {
public:
    static constexpr float BannerOffsetY = -3.0f;
    static constexpr float CameraZOffset = -15.0f;
    static constexpr float RadToDeg = 57.29578f;

    CameraController() = default;
    ~CameraController() override;
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;

    // Takes the scene's cameras, listens to the screen manager's screen changes and starts the
    // UPDATE pass.
    void Setup();
    // Stops listening to the screen changes, then the normal drop.
    void Drop() override;
    // Takes these scene objects (any may be none): the effect camera is switched off and both
    // cameras' culling masks are recorded.
    void SetSceneObjects(engine::Camera* main, engine::Camera* postFx, engine::MeshRenderer* quad);
    // Routes the scene through the effect camera into a texture of the screen size / downscale
    // (below 2: 1; one texture kept per factor) drawn on the full-screen quad with the effect
    // material. Nothing when already on.
    void EnablePostFx(const std::shared_ptr<engine::Material>& effectMaterial, int downscale,
                      int antiAliasing);
    // Back to the main camera alone; the texture stays for the next use. Nothing when off.
    void DisablePostFx();
    // Both scene cameras off for the menu and roulette screens, on for every other window type.
    void OnScreenChanged(int windowType);
    void CustomUpdate();

    // One update with the given body position (the character's Body part).
    void UpdateCamera(const engine::Vector3& bodyPosition);

    static const engine::Vector3& LastValidCameraPosition() { return lastValidCameraPosition; }
    static void SetLastValidCameraPosition(const engine::Vector3& position) {
        lastValidCameraPosition = position;
    }
    const engine::Vector3& Offset() const { return offset; }
    bool IsPostFxEnabled() const { return isPostFxEnabled; }
    const std::shared_ptr<engine::RenderTexture>& PostFxRenderTexture() const { return postFxRenderTexture; }

private:
    // The purchases service's no-ads purchase (INoAdsPurchase; not bought until the start-up
    // registered its bridge).
    static bool IsNoAdsBought();
    static bool IsSubscriptionActive();
    void OnScreenManagerChanged(::Ui::UiManager::WindowType windowType);
    void StopListening();

    engine::Vector3 offset{0.0f, 0.0f, CameraZOffset};
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> postFxCamera;
    engine::Ref<engine::MeshRenderer> postFxRenderQuad;
    std::shared_ptr<engine::Material> postFxDefaultMaterial;
    std::shared_ptr<engine::RenderTexture> postFxRenderTexture;
    int defaultCullingMask = -1;
    int postFxCullingMask = -1;
    int currentDownscale = 0;
    bool isPostFxEnabled = false;
    // The screen manager listened to since Setup.
    std::shared_ptr<::Ui::UiManager::IUiScreenManager> screens;

    static inline engine::Vector3 lastValidCameraPosition{0.0f, 0.0f, CameraZOffset};
};

}  // namespace Common::Camera
