#pragma once

#include <any>
#include <memory>
#include <optional>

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
// While a clearing runs, the bin's back moves into the arena's world on the character's sorting layer
// (at the same spot and size on screen), so the character flies in front of it and behind the bin.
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
    // The sprite of the bin's back ("_TrashBinBack").
    engine::SpriteRenderer* Back() const { return trashBinBackSpriteRenderer.Get(); }

private:
    void CustomUpdate();
    void UpdateArenaTarget();
    // The arena's point under a point of the interface canvas on screen; false (the point itself)
    // when the canvas has no camera of its own.
    bool ToArena(const engine::Transform& ui, const engine::Vector3& point, engine::Vector3& at) const;
    void Open(bool open);
    void SetBackLayer(const char* layer);
    // While a clearing has the back in the arena's world: under its place on the HUD on screen.
    void PlaceBackInArena();
    IFuturePtr CharacterFuture();
    void OnClearingEnded(Basement::ZuvekFramework::Futures::IFuture* ended);

    // Where the back belongs on the HUD while a clearing has it in the arena's world.
    struct BackHome {
        engine::Ref<engine::Transform> parent;
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
        engine::Vector3 localScale;
        int layer = 0;
    };

    engine::Ref<engine::SpriteRenderer> trashBinBackSpriteRenderer;
    std::optional<BackHome> backHome;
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
