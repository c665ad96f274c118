/*
 * Runs the trash bin: one click opens it, a click while it is open starts a clearing, and a scene
 * touch closes it. A clearing lives in the future field: the weapon items and the character head
 * for the bin, a wait follows, and OnClearingEnded resets the weapon, the bin and the flags. While
 * that field is set, clicks, touches and new requests are ignored. The interface and the arena can
 * have different cameras, so ToArena converts points between their worlds, and CustomUpdate keeps
 * the arena target and the moved back sprite aligned. Drop cancels a running clearing and undoes
 * what Create connected.
 */
#include "game/Scripts/Ui/Screens/Main/TrashBinView.h"

#include <memory>
#include <string_view>
#include <vector>

#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/SequenceFuture.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Common/Touch/MultitouchInputService.h"
#include "game/Scripts/Futures/ScaleTransformEasingFunctionFuture.h"
#include "game/Scripts/Futures/TranslatePositionAnimationCurveFuture.h"
#include "game/Scripts/Game/Effects/AnimationCurveLibrary/AnimationCurveLibrary.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Ui::Screens::Main {

using Basement::GEvent;
using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::WaitFuture;
using Basement::ZuvekFramework::Futures::FutureListener;
using Basement::ZuvekFramework::Futures::IFuture;
using Basement::ZuvekFramework::Futures::Util::CompositeFuture;
using Basement::ZuvekFramework::Futures::Util::SequenceFuture;
using Common::Events::CommonEvents;
using Game::Effects::AnimationCurveLibrary::AnimationSettingsType;
using Game::GameServices::GameServicesHub;

TrashBinView::TrashBinView(engine::GameObject* element) : GUIBehaviour(element) {}

TrashBinView::~TrashBinView() {
    // The target is a separate object made in Create, so the view has to destroy it itself. It
    // survives Drop, and a later Create uses it again.
    if (engine::Transform* arena = arenaTarget.Get()) {
        engine::Object::Destroy(&arena->GetGameObject());
    }
}

void TrashBinView::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("_");
    engine::GameObject* element = nullptr;
    // Elements may be missing: the matching reference then stays empty, and the methods that use
    // it test for null.
    if (TryGetElement(TrashBinBackKey, element)) {
        trashBinBackSpriteRenderer = element->GetComponent<engine::SpriteRenderer>();
    }
    if (TryGetElement(TrashBinTargetKey, element)) {
        target = &element->GetTransform();
    }
    // The arena's objects fly to a point of the arena's world under the target on screen.
    if (arenaTarget.Get() == nullptr) {
        arenaTarget = &engine::GameObject::Create(ArenaTargetName)->GetTransform();
    }
    // Placed before the arenas service receives it, so that the service does not get a target
    // still standing where it was created.
    UpdateArenaTarget();
    if (const auto arenas = GameServicesHub::ArenasService()) {
        arenas->SetTrashBinTargetTransform(arenaTarget.Get());
    }
    if (TryGetElement(TrashBinRootKey, element)) {
        animator = element->GetComponent<engine::Animator>();
    }
    engine::Button* button = nullptr;
    if (TryGetElementComponent(TrashBinButtonKey, button) && button != nullptr) {
        trashBinButton = button;
        button->OnClick().AddListener({this, &TrashBinView::OnTrashBinClicked});
    }
    LoopOn(Loops::UPDATE, Action(this, &TrashBinView::CustomUpdate), false);
    Play();
    if (const auto touch = GameServicesHub::MultitouchInputService()) {
        touch->afterTouchStartHandled.Add(this, &TrashBinView::OnSceneClicked);
    }
    GEvent::Attach(CommonEvents::applyTrashBin, {this, &TrashBinView::ClearSceneItems}, this);
    connected = true;
}

void TrashBinView::Drop() {
    if (future) {
        // The end steps run on the cancellation and clear the field.
        const IFuturePtr running = future;
        // The local copy keeps the future alive while its own finalize listener resets the field
        // in the middle of Cancel.
        running->Cancel();
        future.reset();
    }
    if (connected) {
        connected = false;
        if (engine::Button* button = trashBinButton.Get()) {
            button->OnClick().RemoveListener({this, &TrashBinView::OnTrashBinClicked});
        }
        if (const auto touch = GameServicesHub::MultitouchInputService()) {
            touch->afterTouchStartHandled.Remove(this, &TrashBinView::OnSceneClicked);
        }
        GEvent::Detach(CommonEvents::applyTrashBin, {this, &TrashBinView::ClearSceneItems});
    }
    if (const auto arenas = GameServicesHub::ArenasService()) {
        // The service's target is cleared only if it is still this view's own, so a target set by
        // someone else in the meantime is kept.
        if (arenas->TrashBinTargetTransform() == arenaTarget.Get()) {
            arenas->SetTrashBinTargetTransform(nullptr);
        }
    }
    GUIBehaviour::Drop();
}

// Converts a point of the interface's world into the arena point seen at the same spot on screen,
// going through screen coordinates. When there are no two distinct cameras to convert between, it
// hands back the point unchanged and returns false.
bool TrashBinView::ToArena(const engine::Transform& ui, const engine::Vector3& point,
                           engine::Vector3& at) const {
    const engine::Canvas* canvas = ui.GetGameObject().GetComponentInParent<engine::Canvas>();
    engine::Canvas* root = canvas != nullptr ? const_cast<engine::Canvas*>(canvas)->RootCanvas() : nullptr;
    const engine::Camera* uiCamera = root != nullptr ? root->WorldCamera() : nullptr;
    const engine::Camera* mainCamera = engine::Camera::Main();
    if (uiCamera == nullptr || mainCamera == nullptr || uiCamera == mainCamera) {
        at = point;
        return false;
    }
    const engine::Vector3 screen = uiCamera->WorldToScreenPoint(point);
    // The arena lies in the plane z = 0, so the distance to it is the camera's negated z: a camera
    // at z = -10 needs a depth of 10. The depth from the interface camera would mean nothing to
    // the main camera.
    const float depth = -mainCamera->GetTransform().Position().z;
    at = mainCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
    at.z = 0.0f;
    return true;
}

void TrashBinView::UpdateArenaTarget() {
    engine::Transform* ui = target.Get();
    engine::Transform* arena = arenaTarget.Get();
    if (ui == nullptr || arena == nullptr) {
        return;
    }
    engine::Vector3 at;
    // The result is ignored on purpose of the fallback: with a shared camera, the unchanged point
    // is already the right one.
    ToArena(*ui, ui->Position(), at);
    arena->SetPosition({at.x, at.y, 0.0f});
}

void TrashBinView::Open(bool open) {
    // Recorded even without an animator, so clicks still alternate between opening and clearing.
    isActive = open;
    if (engine::Animator* bin = animator.Get()) {
        bin->Play(open ? TrashBinActivationAnimationName : TrashBinClosingAnimationName, 0, 0.0f);
    }
}

void TrashBinView::SetBackLayer(const char* layer) {
    engine::SpriteRenderer* back = trashBinBackSpriteRenderer.Get();
    if (back == nullptr) {
        return;
    }
    back->SetSortingLayerName(layer);
    // The HUD's camera draws over the arena, so behind the flying character the back has to be in
    // the arena's world, drawn by the main camera at the same spot and size on screen; it goes home
    // to the HUD with the interface layer.
    engine::Transform& transform = back->GetTransform();
    if (std::string_view(layer) == TobbleLayerName) {
        engine::Transform* parent = transform.Parent();
        engine::Vector3 at;
        engine::Vector3 side;
        // A back that is already away is left alone, because saving again would overwrite its home
        // with its arena pose. Without a conversion between two cameras the sorting layer set
        // above is enough, and the back stays in its parent.
        if (backHome || parent == nullptr || !ToArena(transform, transform.Position(), at) ||
            !ToArena(transform, transform.Position() + transform.Right(), side)) {
            return;
        }
        backHome = BackHome{parent, transform.LocalPosition(), transform.LocalRotation(),
                            transform.LocalScale(), back->GetGameObject().Layer()};
        // The distance between the two converted points is the arena length of one interface unit.
        // If at is (2, 1, 0) and side is (2.5, 1, 0), the factor is 0.5 and a world scale of 3
        // becomes 1.5. It is read before the parent is removed, since the world scale includes the
        // parent's.
        const engine::Vector3 scale = transform.LossyScale() * (side - at).Magnitude();
        transform.SetParent(nullptr, false);
        transform.SetRotation(engine::Quaternion::Identity());
        transform.SetLocalScale(scale);
        back->GetGameObject().SetLayer(engine::LayerMask::NameToLayer("Default"));
        // Depends on backHome being filled in, because the position is worked out from the saved
        // parent and local position.
        PlaceBackInArena();
    } else if (backHome) {
        // Copied first, as the reset empties the field; from then on PlaceBackInArena leaves the
        // sprite alone.
        const BackHome home = *backHome;
        backHome.reset();
        if (engine::Transform* parent = home.parent.Get()) {
            // The saved local pose is restored under the old parent, so the back lands in its
            // place even if the parent moved in the meantime.
            transform.SetParent(parent, false);
            transform.SetLocalPosition(home.localPosition);
            transform.SetLocalRotation(home.localRotation);
            transform.SetLocalScale(home.localScale);
            back->GetGameObject().SetLayer(home.layer);
        } else {
            // The HUD is gone: so is its back.
            engine::Object::Destroy(&back->GetGameObject());
        }
    }
}

// Recomputes from the saved parent where the back would be in the interface and puts it at the
// matching arena point. It does nothing while the back is at home.
void TrashBinView::PlaceBackInArena() {
    engine::SpriteRenderer* back = trashBinBackSpriteRenderer.Get();
    engine::Transform* parent = backHome ? backHome->parent.Get() : nullptr;
    engine::Vector3 at;
    if (back != nullptr && parent != nullptr &&
        ToArena(*parent, parent->TransformPoint(backHome->localPosition), at)) {
        back->GetTransform().SetPosition(at);
    }
}

void TrashBinView::OnTrashBinClicked() {
    if (future) {
        return;
    }
    const auto characters = GameServicesHub::CharacterService();
    if (characters && characters->IsFatalityPlaying()) {
        return;
    }
    const auto arenas = GameServicesHub::ArenasService();
    // Like the character check above, the lock applies only if its service exists; a missing
    // service does not block the click.
    if (arenas && arenas->IsTrashBinLocked()) {
        return;
    }
    if (isActive) {
        ClearSceneItems({});
    } else {
        Open(true);
    }
}

void TrashBinView::OnSceneClicked(int) {
    // During a clearing the bin stays open, and OnClearingEnded closes it.
    if (!future && isActive) {
        Open(false);
    }
}

// Builds the character's flight to the bin and prepares the character for it. If there is nobody
// to move, a zero-length wait is returned, so the caller can always combine the result with the
// items' future.
TrashBinView::IFuturePtr TrashBinView::CharacterFuture() {
    const auto characters = GameServicesHub::CharacterService();
    Game::TobbleModule::Tobble* tobble = characters ? characters->Tobble() : nullptr;
    auto* data = tobble != nullptr ? tobble->DataComponent() : nullptr;
    const auto configs = GameServicesHub::ConfigsService();
    const auto library = configs ? configs->AnimationCurveLibrary() : nullptr;
    engine::Transform* to = arenaTarget.Get();
    if (tobble == nullptr || data == nullptr || characters->IsKilled() || characters->IsFatalityPlaying() ||
        !library || to == nullptr) {
        return std::make_shared<WaitFuture>(0.0f);
    }
    tobble->StopAnimation(Game::TobbleModule::TobbleTimeline::TobbleTimelineGroupTypes::All);
    tobble->StopAllEffects();
    data->customTimeline.reset();
    if (auto* damage = tobble->DamageController()) {
        damage->IsImmortal = true;
    }
    engine::Transform& root = data->GetTransform();
    const engine::Vector3 end = to->Position();
    // The curve depends on whether the bin is above or below: with the character at y 1, a target
    // at y 3 takes the normal curve and one at y -2 the inverted one. Equal heights count as
    // above.
    const AnimationSettingsType type = end.y >= root.Position().y
                                           ? AnimationSettingsType::TrashBinFlyAnimation
                                           : AnimationSettingsType::TrashBinFlyInvertedAnimation;
    const auto& curves = (*library)[type];
    // Scaling is given the duration of the movement curve, so shrinking and flying are timed
    // alike.
    auto fly = std::make_shared<CompositeFuture>(std::vector<IFuturePtr>{
        std::make_shared<::Futures::TranslatePositionAnimationCurveFuture>(
            engine::Ref<engine::Transform>(&root), engine::Vector2(end.x, end.y), curves),
        std::make_shared<::Futures::ScaleTransformEasingFunctionFuture>(
            engine::Ref<engine::Transform>(&root), FlyScale,
            Common::EasingFunctions::EasingFunction::Ease::Linear, curves.TransformDuration())});
    // Switches on the pulling together of body parts in CustomUpdate. It is set while the future
    // is being built, which works because ClearSceneItems runs the sequence straight afterwards.
    needCompress = true;
    fly->AddListenerOnFinalize(FutureListener([this](IFuture*) {
        needCompress = false;
        if (const auto service = GameServicesHub::CharacterService()) {
            service->ResetTobble(ResetDelay);
        }
    }));
    return fly;
}

void TrashBinView::ClearSceneItems(const std::any&) {
    // A second request while a clearing runs would reset the character and the weapon twice.
    if (future) {
        return;
    }
    GEvent::Call(CommonEvents::trashBinApplied);
    if (const auto sound = GameServicesHub::SoundManager()) {
        if (auto* effects = sound->SfxMixerController()) {
            effects->PlayOneSound2D(ClearSound, 1.0f);
        }
    }
    SetBackLayer(TobbleLayerName);
    // Has to come before CharacterFuture, which reads the target's position once as the end of the
    // flight.
    UpdateArenaTarget();
    const auto switcher = GameServicesHub::WeaponSwitcher();
    IFuturePtr items = switcher ? switcher->GetTrashItemsFuture()
                                : std::make_shared<CompositeFuture>(std::vector<IFuturePtr>{});
    // Items and character share one step, so the closing wait starts after both have ended.
    auto sequence = std::make_shared<SequenceFuture>(std::vector<IFuturePtr>{
        std::make_shared<CompositeFuture>(std::vector<IFuturePtr>{items, CharacterFuture()}),
        std::make_shared<WaitFuture>(ResetDelay)});
    // Stored before Run, since the end handler empties this field. If the sequence ended inside
    // Run and were stored afterwards, the field would hold a finished future and block later
    // clicks.
    future = sequence;
    sequence->AddListenerOnFinalize(FutureListener(this, &TrashBinView::OnClearingEnded));
    sequence->Run();
}

// Runs after a completed clearing and also when Drop cancels one.
void TrashBinView::OnClearingEnded(IFuture*) {
    if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
        switcher->ClearWeapon(false);
        switcher->DestroyAllWeaponElements();
    }
    // The delayed call captures nothing from the view and looks up the switcher when it fires, so
    // it may outlast the view.
    engine::Tweens::DelayedCall(
        ResetWeaponDelay,
        [] {
            if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
                switcher->ResetWeapon();
            }
        },
        true);
    Open(false);
    GEvent::Call(CommonEvents::trashBinCleaned);
    SetBackLayer(UiLayerName);
    // Emptied after the event above, so a listener that asks for another clearing from within that
    // event is ignored.
    future.reset();
    needCompress = false;
}

void TrashBinView::CustomUpdate() {
    UpdateArenaTarget();
    // The back stays under the bin on screen while the camera moves.
    PlaceBackInArena();
    // The steps below matter only while the character flies to the bin.
    if (!needCompress) {
        return;
    }
    const auto characters = GameServicesHub::CharacterService();
    Game::TobbleModule::Tobble* tobble = characters ? characters->Tobble() : nullptr;
    if (tobble == nullptr || characters->IsKilled() || tobble->Skeleton() == nullptr ||
        tobble->DataComponent() == nullptr) {
        return;
    }
    const engine::Vector3 root = tobble->DataComponent()->GetTransform().Position();
    const float step = engine::Time::DeltaTime() * CompressSpeed;
    for (auto* part : tobble->Skeleton()->Parts()) {
        if (part == nullptr) {
            continue;
        }
        // Parts are cut loose on the first pass. A kinematic body no longer answers to forces or
        // gravity, so the position set below decides where the part is.
        if (!part->Cuted) {
            part->Cut();
            if (engine::Rigidbody2D* body = part->Rigidbody()) {
                body->SetBodyType(engine::RigidbodyType2D::Kinematic);
            }
        }
        if (engine::Transform* transform = part->PartTransform()) {
            const engine::Vector3 at = transform->Position();
            // Moves the part by a fraction of its remaining distance to the root: with a step of
            // 0.1, a part 2 units away moves 0.2, then 0.18, slowing as it gets closer. The step
            // grows with the frame time, so slower frames take larger steps.
            transform->SetPosition(at + (root - at) * step);
        }
    }
}

}  // namespace Ui::Screens::Main
