#pragma once

#include <any>
#include <memory>

#include "engine/anim/animator/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/GUIBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Ui::Screens::Main {

// The trash bin in the corner of the HUD: a first tap opens it, a second (or CommonEvents.applyTrashBin)
// sends every weapon object of the arena and the character flying into it, after which the weapon is
// reset and the character respawns; a touch on the arena closes an open bin. The bin's target lies on
// the interface canvas; the arena gets a stand-in point in its own world at the same spot of the screen.
class TrashBinView final : public Basement::ZuvekFramework::AppEngine::GUIBehaviour {
public:
    using IFuturePtr = Basement::ZuvekFramework::Futures::IFuturePtr;

    static constexpr const char* TobbleLayerName = "Tobble";
    static constexpr const char* UiLayerName = "UI";
    static constexpr const char* TrashBinBackKey = "_TrashBinBack";
    static constexpr const char* TrashBinButtonKey = "_TrashBinButton";
    static constexpr const char* TrashBinRootKey = "_TrashBinRoot";
    static constexpr const char* TrashBinActivationAnimationName = "TrashBinActivation";
    static constexpr const char* TrashBinClosingAnimationName = "TrashBinClosing";
    static constexpr const char* TrashBinTargetKey = "_TrashBinTarget";
    static constexpr const char* ClearSound = "UI/Trash_TobbleMan";
    static constexpr const char* ArenaTargetName = "TrashBinArenaTarget";
    static constexpr float ResetDelay = 0.05f;
    static constexpr float ResetWeaponDelay = 0.2f;
    static constexpr float CompressSpeed = 5.0f;
    static constexpr float FlyScale = 0.7f;

    explicit TrashBinView(engine::GameObject* element);
    ~TrashBinView() override;

    void Create() override;
    void Drop() override;

    void OnTrashBinClicked();
    void OnSceneClicked(int fingerId);
    // The clearing; ignored while one runs.
    void ClearSceneItems(const std::any& obj);

    bool IsOpen() const { return isActive; }
    bool IsClearing() const { return future != nullptr; }
    bool NeedCompress() const { return needCompress; }
    // The arena's point under the bin's target on screen.
    engine::Transform* ArenaTarget() const { return arenaTarget.Get(); }

private:
    void CustomUpdate();
    void UpdateArenaTarget();
    void Open(bool open);
    void SetBackLayer(const char* layer);
    IFuturePtr CharacterFuture();
    void OnClearingEnded(Basement::ZuvekFramework::Futures::IFuture* ended);

    engine::Ref<engine::SpriteRenderer> trashBinBackSpriteRenderer;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> arenaTarget;
    engine::Ref<engine::Button> trashBinButton;
    engine::Ref<engine::Animator> animator;
    IFuturePtr future;
    bool isActive = false;
    bool needCompress = false;
    bool connected = false;
};

}  // namespace Ui::Screens::Main
