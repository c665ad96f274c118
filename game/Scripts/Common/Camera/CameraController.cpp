/*
 * Each UPDATE pass takes the position of the character's body, works out the angles from the
 * camera's resting offset to it, and applies a small fraction of them to the main camera. The
 * resulting position is published in a static field, which CameraShake reads as the centre of its
 * shaking. Screen changes enable or disable both cameras, and a disabled main camera also stops
 * the following. The post effect works by swapping culling masks between the two cameras, so
 * SetSceneObjects has to record the masks before EnablePostFx uses them.
 */
#include "game/Scripts/Common/Camera/CameraController.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Purchases/INoAdsPurchase.h"

namespace Common::Camera {

using Basement::ZuvekFramework::AppEngine::Loops;

namespace {

// Menu (1), Roulette (4), MenuRoulette (5), SlotsRoulette (26).
bool HidesTheArena(int windowType) {
    return windowType == 1 || windowType == 4 || windowType == 5 || windowType == 26;
}

}  // namespace

// A service that is not registered counts as not bought, so the banner offset stays in force.
bool CameraController::IsNoAdsBought() {
    const auto purchases = Modules::General::Services::GetService<Game::Purchases::INoAdsPurchase>();
    return purchases != nullptr && purchases->IsNoAdsBought();
}

bool CameraController::IsSubscriptionActive() {
    auto subscriptions = Game::GameServices::GameServicesHub::SubscriptionService();
    return subscriptions != nullptr && subscriptions->IsSubscriptionActive();
}

// The scene objects are resolved before the loop starts, so the first update already has its
// camera. Without scene data the main camera falls back to engine::Camera::Main(), while the
// effect camera and quad stay none and the post effect code skips them.
void CameraController::Setup() {
    engine::Camera* main = nullptr;
    engine::Camera* postFx = nullptr;
    engine::MeshRenderer* quad = nullptr;
    if (auto scenes = Game::GameServices::GameServicesHub::SceneService()) {
        if (auto data = scenes->GetSceneData("Game")) {
            main = data->mainCamera.Get();
            postFx = data->postFxCamera.Get();
            quad = data->postFxRenderQuad.Get();
        }
    }
    SetSceneObjects(main != nullptr ? main : engine::Camera::Main(), postFx, quad);
    if (auto ui = Game::GameServices::GameServicesHub::UiService()) {
        screens = ui->ScreenManager();
        if (auto* changed = screens ? screens->ScreenChanged() : nullptr) {
            changed->Add(this, &CameraController::OnScreenManagerChanged);
        }
    }
    LoopOn(
        Loops::UPDATE, [this] { CustomUpdate(); }, false);
    Initialize();
    Play();
}

CameraController::~CameraController() {
    StopListening();
}

void CameraController::Drop() {
    StopListening();
    ControlLoopBehaviour::Drop();
}

// Runs from both Drop and the destructor, so it must bear being called twice: the reset at the end
// turns the second call into a no-op. Holding the shared pointer until then keeps the manager
// alive for the Remove.
void CameraController::StopListening() {
    if (screens) {
        if (auto* changed = screens->ScreenChanged()) {
            changed->Remove(this, &CameraController::OnScreenManagerChanged);
        }
        screens.reset();
    }
}

void CameraController::OnScreenManagerChanged(::Ui::UiManager::WindowType windowType) {
    OnScreenChanged(static_cast<int>(windowType));
}

void CameraController::SetSceneObjects(engine::Camera* main, engine::Camera* postFx,
                                       engine::MeshRenderer* quad) {
    mainCamera = main;
    postFxCamera = postFx;
    postFxRenderQuad = quad;
    // The masks read here are taken as the resting ones that DisablePostFx later restores, so call
    // this while the post effect is off; during the effect the cameras carry each other's masks.
    if (postFxCamera) {
        postFxCamera->GetGameObject().SetActive(false);
        postFxCullingMask = postFxCamera->CullingMask();
    }
    if (mainCamera) {
        defaultCullingMask = mainCamera->CullingMask();
    }
}

void CameraController::EnablePostFx(const std::shared_ptr<engine::Material>& effectMaterial, int downscale,
                                    int antiAliasing) {
    // A second pass would store the effect material as the quad's default one, and DisablePostFx
    // could no longer bring back the original.
    if (isPostFxEnabled) {
        return;
    }
    isPostFxEnabled = true;
    if (postFxRenderQuad) {
        postFxDefaultMaterial = postFxRenderQuad->SharedMaterial();
    }
    // Zero and negative values become 1 as well, which keeps the divisions below valid. As
    // currentDownscale starts at 0, the first call always creates a texture; a 1920x1080 screen
    // with factor 2 gets 960x540. The anti-aliasing value takes effect only when a texture is
    // created.
    const int factor = downscale < 2 ? 1 : downscale;
    if (factor != currentDownscale) {
        if (postFxRenderTexture) {
            postFxRenderTexture->Release();
        }
        currentDownscale = factor;
        postFxRenderTexture = engine::RenderTexture::Create(
            engine::Screen::Width() / factor, engine::Screen::Height() / factor, 24,
            engine::RenderTextureFormat::ARGBHalf, antiAliasing > 0 ? antiAliasing : 1);
    }
    if (postFxRenderQuad && mainCamera) {
        // The orthographic size is half the visible height, so the quad exactly fills the view:
        // size 5 with aspect 1.5 gives a scale of 15 by 10.
        const float height = 2.0f * mainCamera->OrthographicSize();
        postFxRenderQuad->GetTransform().SetLocalScale(
            engine::Vector3(height * mainCamera->Aspect(), height, 1.0f));
        if (effectMaterial) {
            effectMaterial->SetMainTexture(postFxRenderTexture);
        }
        postFxRenderQuad->SetSharedMaterial(effectMaterial);
        postFxRenderQuad->GetGameObject().SetActive(true);
    }
    if (postFxCamera) {
        postFxCamera->SetTargetTexture(postFxRenderTexture);
        // The effect camera now draws what the main camera used to draw, into the texture, and the
        // main camera gets the effect camera's old mask further down. The pose is copied here so
        // that the first frame matches; UpdateCamera keeps it matched afterwards.
        postFxCamera->SetCullingMask(defaultCullingMask);
        if (mainCamera) {
            postFxCamera->GetTransform().SetPosition(mainCamera->GetTransform().Position());
            postFxCamera->GetTransform().SetRotation(mainCamera->GetTransform().Rotation());
        }
        postFxCamera->GetGameObject().SetActive(true);
    }
    if (mainCamera) {
        mainCamera->SetCullingMask(postFxCullingMask);
    }
}

void CameraController::DisablePostFx() {
    if (!isPostFxEnabled) {
        return;
    }
    isPostFxEnabled = false;
    if (!postFxRenderQuad) {
        return;
    }
    postFxRenderQuad->SetSharedMaterial(postFxDefaultMaterial);
    postFxRenderQuad->GetGameObject().SetActive(false);
    if (postFxCamera) {
        // Detaches the texture but keeps both it and currentDownscale, so enabling again with the
        // same factor reuses it.
        postFxCamera->SetTargetTexture(nullptr);
        postFxCamera->SetCullingMask(postFxCullingMask);
        postFxCamera->GetGameObject().SetActive(false);
    }
    if (mainCamera) {
        mainCamera->SetCullingMask(defaultCullingMask);
    }
}

void CameraController::OnScreenChanged(int windowType) {
    // Toggles the camera components, not their game objects, so the active state that the post
    // effect controls is left alone.
    const bool enabled = !HidesTheArena(windowType);
    if (mainCamera) {
        mainCamera->SetEnabled(enabled);
    }
    if (postFxCamera) {
        postFxCamera->SetEnabled(enabled);
    }
}

void CameraController::CustomUpdate() {
    auto characters = Game::GameServices::GameServicesHub::CharacterService();
    Game::TobbleModule::Tobble* tobble = characters != nullptr ? characters->Tobble() : nullptr;
    // Without a live character, skeleton or body part the camera simply keeps its last pose.
    if (tobble == nullptr || tobble->dropped() || tobble->Skeleton() == nullptr) {
        return;
    }
    auto* body = tobble->Skeleton()->GetPart(Game::TobbleModule::TobbleBodyPartsEnum::Body);
    if (body == nullptr || body->PartTransform() == nullptr) {
        return;
    }
    UpdateCamera(body->PartTransform()->Position());
}

void CameraController::UpdateCamera(const engine::Vector3& bodyPosition) {
    // While a menu hides the arena nothing moves, and lastValidCameraPosition keeps its last
    // value.
    if (!mainCamera || !mainCamera->Enabled()) {
        return;
    }
    // Checked on every update, so a purchase takes effect without a restart. It must come before
    // the angles, which use offset.y.
    offset.y = IsNoAdsBought() || IsSubscriptionActive() ? 0.0f : BannerOffsetY;
    // With offset (0, 0, -15) and the body at (3, 0, 0), d is 15, pitch is 0 and yaw is about 11.3
    // degrees; the camera itself turns by only 5% of that, about 0.57 degrees. Pitch is negated so
    // that a body above the offset gives a negative angle.
    const float d = bodyPosition.z - offset.z;
    const float pitch = -std::atan2(bodyPosition.y - offset.y, d) * RadToDeg;
    const float yaw = std::atan2(bodyPosition.x - offset.x, d) * RadToDeg;
    const engine::Vector3 turned = engine::Quaternion::Euler(pitch, yaw, 0.0f) * offset;
    engine::Transform& transform = mainCamera->GetTransform();
    // The camera stands at the offset plus 2% of the turned offset. With the body straight ahead
    // and no banner offset that is z = -15 - 0.3 = -15.3.
    transform.SetPosition(offset + turned * 0.02f);
    transform.SetEulerAngles(engine::Vector3(0.05f * pitch, 0.05f * yaw, 0.0f));
    if (isPostFxEnabled && postFxCamera) {
        postFxCamera->GetTransform().SetPosition(transform.Position());
        postFxCamera->GetTransform().SetRotation(transform.Rotation());
    }
    lastValidCameraPosition = transform.Position();
}

}  // namespace Common::Camera
