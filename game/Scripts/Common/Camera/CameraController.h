#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"

namespace Common::Camera {

// Keeps the game's main camera subtly turned and shifted towards the character's body, lowers its
// aim while a banner may show, and switches the scene cameras off behind full-screen menus.
class CameraController : public Basement::ZuvekFramework::AppEngine::ControlLoopBehaviour {
public:
    static constexpr float BannerOffsetY = -3.0f;
    static constexpr float CameraZOffset = -15.0f;
    static constexpr float RadToDeg = 57.29578f;

    CameraController() = default;

    // Takes the scene's cameras, listens to screen changes and starts the UPDATE pass.
    void Setup();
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

protected:
    // The purchases service answers this when it comes; until then no-ads counts as not bought.
    virtual bool IsNoAdsBought() const { return false; }
    virtual bool IsSubscriptionActive() const;

private:
    engine::Vector3 offset{0.0f, 0.0f, CameraZOffset};
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> postFxCamera;
    bool isPostFxEnabled = false;

    static inline engine::Vector3 lastValidCameraPosition{0.0f, 0.0f, CameraZOffset};
};

}  // namespace Common::Camera
