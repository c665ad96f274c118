/*
 * Drives one body part: its cut, weld, hold, pin, squeeze and ragdoll states, and the joints,
 * layers, sprites and sounds that follow from them. The state flags gate one another, so many
 * actions return early for a part that is cut, welded, disabled or already compressed. Cutting
 * also moves the branch below the part to another layer, found through the skeleton's tree.
 * Squeezing runs on tweens: one call starts them and may schedule the restore, whose completion
 * gives back layer and body type. Callbacks that use the part first check a token that the
 * destructor turns false.
 */
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

#include <algorithm>

#include "engine/async/Ease.h"
#include "engine/async/Tweens.h"
#include "engine/async_physics2d/PhysicsTweens.h"
#include "engine/base/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobblePartNode.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"

namespace Game::TobbleModule::Parts {

namespace {

// Whether the owner behind a callback's token has gone.
bool Gone(const std::weak_ptr<bool>& token) {
    const std::shared_ptr<bool> alive = token.lock();
    // A live pointer holding false means the destructor has begun but the flag itself is not freed
    // yet.
    return alive == nullptr || !*alive;
}

engine::Vector2 ToVector2(const engine::Vector3& value) {
    return {value.x, value.y};
}

}  // namespace

TobbleSkeletonPart::TobbleSkeletonPart(TobbleSkeleton* owner,
                                       Components::TobbleSkeletonPartDataComponent* data)
    : skeleton(owner), partDataComponent(data), partType(data->partType) {
    // Set ahead of ResetPart, whose ragdoll step does nothing for a disabled part.
    PartEnabled = true;
    // The offset is read before anything can move the part; Translate adds it to the body position
    // later.
    localPosition = ToVector2(data->GetTransform().LocalPosition());
    // Must exist before ResetPart, which asks it for the current health.
    damageController = std::make_unique<TobblePartDamageController>(this, data->damageData);
    Tobble* tobble = owner != nullptr ? owner->GetTobble() : nullptr;
    damageMarks =
        std::make_unique<TobbleDamageMarks>(this, tobble != nullptr ? tobble->BloodParticles() : nullptr);
    damageMarks->Setup();
    // The skeleton has no tree yet at this point, so the cut step inside restores the joint but
    // leaves the layers alone.
    ResetPart();
    SetVisibleOtherVisualParts(true);
}

TobbleSkeletonPart::~TobbleSkeletonPart() {
    *alive = false;
}

TobbleBodyPartsFlags TobbleSkeletonPart::PartFlag() const {
    return TobbleHelper::GetPartFlagByType(partType);
}

engine::Rigidbody2D* TobbleSkeletonPart::Rigidbody() const {
    const auto* data = partDataComponent.Get();
    return data != nullptr ? data->rigidbody2D.Get() : nullptr;
}

engine::Transform* TobbleSkeletonPart::PartTransform() const {
    const auto* data = partDataComponent.Get();
    return data != nullptr ? &data->GetTransform() : nullptr;
}

engine::Vector2 TobbleSkeletonPart::Position() const {
    const engine::Rigidbody2D* body = Rigidbody();
    // Without a body the answer is the origin, which a caller can't tell from a part that really
    // is there.
    return body != nullptr ? body->Position() : engine::Vector2{};
}

void TobbleSkeletonPart::ResetPart() {
    // A part without health left stays as it is and Reset is not raised. The negated test also
    // refuses a NaN health.
    if (!(damageController->CurrentHealth() > 0.0f)) {
        return;
    }
    auto* data = partDataComponent.Get();
    if (data == nullptr) {
        return;
    }
    data->GetGameObject().SetActive(true);
    Visible(true);
    data->GetTransform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    ActivateRagdoll(false);
    // Forced, so joint, torque and layers are put back even if the part wasn't cut. It runs after
    // the ragdoll step, so the skeleton joint ends up enabled even when that step has just
    // switched it off.
    CutStep(false, true);
    Compressed = false;
    // Set even while the character's root is inactive: the body keeps them until it is made.
    if (engine::Rigidbody2D* body = Rigidbody()) {
        body->SetSimulated(true);
        // A hold or a squeeze can leave the body static or kinematic, and physics would not move
        // it then.
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetVelocity(engine::Vector2{});
        body->SetAngularVelocity(0.0f);
    }
    // Last, so that listeners see the part already restored.
    Reset.Invoke(this);
}

void TobbleSkeletonPart::Drop() {
    SetVisibleOtherVisualParts(false);
}

bool TobbleSkeletonPart::CutStep(bool cut, bool force) {
    auto* data = partDataComponent.Get();
    // A part without a skeleton joint can't be cut at all. Without force, a repeat of the current
    // state changes nothing and returns false.
    if (data == nullptr || data->skeletonJoint == nullptr || (!force && Cuted == cut)) {
        return false;
    }
    Cuted = cut;
    if (skeleton != nullptr && skeleton->PartTree() != nullptr) {
        TobblePartNode* node = (*skeleton->PartTree())[*this];
        // The whole branch changes layer: cutting the left shoulder moves the left forearm too,
        // though only the shoulder's own Cuted flag and joint change.
        for (TobblePartNode* below : node->Enumerate()) {
            SetLayerOf(*below->Part(), cut ? CutLayer : TobbleLayer);
        }
    }
    data->skeletonJoint->SetEnabled(!cut);
    if (data->returnTorque != nullptr) {
        data->returnTorque->SetEnabled(!cut);
    }
    return true;
}

void TobbleSkeletonPart::SetLayerOf(TobbleSkeletonPart& part, const char* layerName) {
    if (auto* data = part.PartDataComponent()) {
        data->GetGameObject().SetLayer(engine::LayerMask::NameToLayer(layerName));
    }
}

void TobbleSkeletonPart::Cut() {
    // Damage is detached only by the call that really cuts; a repeated one stops here. The weld
    // goes as well, matching Weld, which refuses a cut part.
    if (CutStep(true, false)) {
        damageController->DetachDamage();
        Unweld();
    }
}

void TobbleSkeletonPart::Uncut() {
    CutStep(false, false);
}

void TobbleSkeletonPart::Weld() {
    if (!PartEnabled || Welded || Cuted) {
        return;
    }
    Welded = true;
}

void TobbleSkeletonPart::Unweld() {
    Welded = false;
}

void TobbleSkeletonPart::Hold() {
    if (Welded || Cuted || Holded || !PartEnabled) {
        return;
    }
    Holded = true;
    auto* data = partDataComponent.Get();
    engine::Rigidbody2D* body = Rigidbody();
    if (data != nullptr && data->collider2D != nullptr && body != nullptr) {
        // The joint is remembered in holdJoint because Unhold uses it to tell whether there is a
        // body to release.
        holdJoint = data->GetGameObject().AddComponent<engine::FixedJoint2D>();
        body->SetBodyType(engine::RigidbodyType2D::Static);
    }
}

void TobbleSkeletonPart::Unhold() {
    Holded = false;
    if (engine::FixedJoint2D* joint = holdJoint.Get()) {
        // The body is reached through the joint, so it is made dynamic before the joint is
        // destroyed.
        if (engine::Rigidbody2D* body = joint->AttachedRigidbody()) {
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        }
        engine::Object::Destroy(joint);
        holdJoint = {};
    }
}

void TobbleSkeletonPart::StartPin(float acceleration, float frequency, float damping, float breakForce) {
    if (Cuted || Welded) {
        return;
    }
    // Replaces an earlier pin, so a part has at most one. A call refused above leaves the existing
    // pin in place.
    StopPin();
    auto* data = partDataComponent.Get();
    engine::Rigidbody2D* body = Rigidbody();
    if (data == nullptr || body == nullptr) {
        return;
    }
    auto* joint = data->GetGameObject().AddComponent<engine::TargetJoint2D>();
    joint->SetDampingRatio(damping);
    joint->SetFrequency(frequency);
    joint->SetAutoConfigureTarget(true);
    // Scaled by mass so that light and heavy parts can reach the same acceleration: mass 2 and
    // acceleration 50 allow a force of 100.
    joint->SetMaxForce(body->Mass() * acceleration);
    joint->SetBreakForce(breakForce);
    pinJoint = joint;
}

void TobbleSkeletonPart::SetPinPosition(const engine::Vector2& pos) {
    // Does nothing without a live pin, for example after StopPin.
    if (engine::TargetJoint2D* joint = pinJoint.Get()) {
        joint->SetTarget(pos);
    }
}

void TobbleSkeletonPart::StopPin() {
    if (engine::TargetJoint2D* joint = pinJoint.Get()) {
        engine::Object::Destroy(joint);
    }
    pinJoint = {};
}

void TobbleSkeletonPart::Compress(float progress) {
    if (engine::Mathf::Approximately(progress, compressProgress)) {
        return;
    }
    compressProgress = std::clamp(progress, 0.0f, 1.0f);
    if (engine::Transform* transform = PartTransform()) {
        // Narrows and stretches by the same amount: 0.25 gives a scale of 0.75 by 1.25, and the
        // limit of 1 gives 0 by 2.
        transform->SetLocalScale(engine::Vector3(1.0f - compressProgress, 1.0f + compressProgress, 1.0f));
    }
}

void TobbleSkeletonPart::PlayRandom(const AudioClips& clips, float volume) const {
    // The draw below needs at least one clip; a missing sound manager or mixer just means silence.
    if (clips.empty()) {
        return;
    }
    const auto& clip =
        clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    auto sound = GameServices::GameServicesHub::SoundManager();
    if (sound != nullptr && sound->SfxMixerController() != nullptr) {
        sound->SfxMixerController()->PlayOneSound2D(clip, volume);
    }
}

void TobbleSkeletonPart::Compress(const engine::Vector3& endScale, float duration, float uncompressDelay,
                                  const AudioClips& uncompressedSounds, const AudioClips& compressSounds) {
    if (!PartEnabled || Compressed) {
        return;
    }
    auto* data = partDataComponent.Get();
    engine::Rigidbody2D* body = Rigidbody();
    if (data == nullptr || body == nullptr) {
        return;
    }
    // Set only once data and body are known to exist, so a call that fails above can be tried
    // again.
    Compressed = true;
    PlayRandom(compressSounds, 1.0f);
    data->GetGameObject().SetLayer(engine::LayerMask::NameToLayer(CompressedLayer));
    body->SetVelocity(engine::Vector2{});
    body->SetAngularVelocity(0.0f);
    // Kinematic, so that the tweens place the body and gravity and joints don't pull against them.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);

    engine::Transform* transform = &data->GetTransform();
    engine::Ref<engine::Transform> parent(transform->Parent());
    // Detached with its world pose kept. Without a parent the local scale is the world scale, so
    // endScale doesn't get multiplied by the parent's.
    transform->SetParent(nullptr, true);
    engine::Ref<engine::Transform> own(transform);
    // Runs 0.01 longer than the turn and the move, so the part returns to its parent after both: a
    // duration of 0.5 ends the scaling at 0.51. The callback holds only scene references and needs
    // no token.
    engine::Tweens::Scale(transform, endScale, duration + 0.01f)->OnComplete([own, parent] {
        // Back under its parent even while a restore already runs.
        if (own != nullptr) {
            own->SetParent(parent.Get(), true);
        }
    });
    engine::Tweens::Rotate(transform, engine::Vector3(0.0f, 0.0f, 90.0f), duration);
    // Straight down or up to 1 above the floor, keeping x: with the floor at -3 the part goes to
    // -2.
    engine::PhysicsTweens::Move(
        body, engine::Vector2(body->Position().x, Environment::SceneBounds::FloorY() + 1.0f), duration);
    // With a delay of zero or less nothing is scheduled, and the part stays squeezed until
    // Uncompress is called.
    if (uncompressDelay > 0.0f) {
        std::weak_ptr<bool> token = alive;
        // Copied because the caller's list may be gone by the time the delay ends.
        AudioClips sounds = uncompressedSounds;
        engine::Tweens::DelayedCall(
            uncompressDelay,
            [this, token, duration, sounds] {
                if (!Gone(token)) {
                    Uncompress(duration, sounds);
                }
            },
            true);
    }
}

void TobbleSkeletonPart::Uncompress(float duration, const AudioClips& uncompressSounds) {
    if (!PartEnabled || !Compressed) {
        return;
    }
    auto* data = partDataComponent.Get();
    engine::Rigidbody2D* body = Rigidbody();
    if (data == nullptr || body == nullptr) {
        return;
    }
    PlayRandom(uncompressSounds, 0.5f);
    // The target is 1 higher than the squeezed position, which gives the part room above the floor
    // while it grows back.
    engine::PhysicsTweens::MoveY(body, Environment::SceneBounds::FloorY() + 2.0f, duration)
        ->SetEase(engine::Ease::InExpo);
    std::weak_ptr<bool> token = alive;
    // Compressed stays true until this tween completes, so a new squeeze is refused while the
    // restore runs. The extra 0.01 lets the move finish before the body becomes dynamic.
    engine::Tweens::Scale(&data->GetTransform(), engine::Vector3(1.0f, 1.0f, 1.0f), duration + 0.01f)
        ->SetEase(engine::Ease::InExpo)
        ->OnComplete([this, token] {
            if (Gone(token)) {
                return;
            }
            if (auto* own = partDataComponent.Get()) {
                own->GetGameObject().SetLayer(engine::LayerMask::NameToLayer(TobbleLayer));
            }
            if (engine::Rigidbody2D* ownBody = Rigidbody()) {
                ownBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
            }
            // Cleared before the character is asked, so that its answer can already count this
            // part as restored.
            Compressed = false;
            // This part's own character, not whichever one is current by now.
            Tobble* tobble = skeleton != nullptr ? skeleton->GetTobble() : nullptr;
            if (tobble != nullptr && tobble->IsFullyUncompressed()) {
                // This setting belongs to the whole physics world, so it waits until the character
                // reports that it is fully uncompressed.
                engine::Physics2D::SetMaxLinearCorrection(10.0f);
            }
        });
}

void TobbleSkeletonPart::ActivateRagdoll(bool activate) {
    auto* data = partDataComponent.Get();
    if (Cuted || !PartEnabled || data == nullptr) {
        return;
    }
    if (data->ragdollConfig.stabilizeJointsToggle) {
        // Stabilizers get the opposite of the ragdoll state and skeleton joints the same state:
        // activating turns the first off and the second on, each only if its toggle is set.
        EnableStabilizeJoints(!activate);
    }
    if (data->ragdollConfig.stabilizeForcesToggle) {
        EnableStabilizeForces(!activate);
    }
    if (data->ragdollConfig.skeletonJointsToggle) {
        EnableSkeletonJoints(activate);
    }
    IsRagdollActivated = activate;
}

void TobbleSkeletonPart::Visible(bool show) {
    auto* data = partDataComponent.Get();
    if (data == nullptr) {
        return;
    }
    if (data->ropeObject != nullptr) {
        // The cut state chooses between the two ropes, so at most one of them is switched on here.
        data->ropeObject->GetGameObject().SetActive(show && !Cuted);
    }
    if (data->cutedRopeObject != nullptr) {
        data->cutedRopeObject->GetGameObject().SetActive(show && Cuted);
    }
    if (data->partSpriteRenderer != nullptr) {
        data->partSpriteRenderer->SetEnabled(show);
    }
    for (const auto& piece : data->otherVisualParts) {
        if (piece == nullptr) {
            continue;
        }
        piece->GetGameObject().SetActive(show);
        if (show) {
            if (auto* renderer = piece->GetGameObject().GetComponent<engine::SpriteRenderer>()) {
                // Clears any mask setting when the piece is shown, so that it is drawn whole.
                renderer->SetMaskInteraction(engine::SpriteMaskInteraction::None);
            }
        }
    }
}

void TobbleSkeletonPart::ShowRope(bool show) {
    auto* data = partDataComponent.Get();
    if (data != nullptr && data->ropeObject != nullptr) {
        // Ignores the cut state; the next Visible call decides by it again.
        data->ropeObject->GetGameObject().SetActive(show);
    }
}

void TobbleSkeletonPart::ShowCuttedRope(bool show) {
    auto* data = partDataComponent.Get();
    if (data != nullptr && data->cutedRopeObject != nullptr) {
        data->cutedRopeObject->GetGameObject().SetActive(show);
    }
}

void TobbleSkeletonPart::SetVisibleOtherVisualParts(bool isVisible) {
    auto* data = partDataComponent.Get();
    if (data == nullptr) {
        return;
    }
    // Unlike Visible, this leaves the ropes, the main sprite and the mask settings alone.
    for (const auto& piece : data->otherVisualParts) {
        if (piece != nullptr) {
            piece->GetGameObject().SetActive(isVisible);
        }
    }
}

void TobbleSkeletonPart::SetRendererColor(const engine::Color& color) {
    auto* data = partDataComponent.Get();
    if (data != nullptr && data->partSpriteRenderer != nullptr) {
        data->partSpriteRenderer->SetColor(color);
    }
}

void TobbleSkeletonPart::EnableStabilizeJoints(bool enable) {
    auto* data = partDataComponent.Get();
    // Switching off is allowed in any state; switching on is refused for a cut or disabled part,
    // which would otherwise be held in place again.
    if (data == nullptr || (enable && (Cuted || !PartEnabled))) {
        return;
    }
    for (const auto& joint : data->stabilizeJoints) {
        if (joint != nullptr) {
            joint->SetEnabled(enable);
        }
    }
}

void TobbleSkeletonPart::EnableStabilizeForces(bool enable) {
    auto* data = partDataComponent.Get();
    if (data == nullptr || data->returnTorque == nullptr || (enable && !PartEnabled)) {
        return;
    }
    data->returnTorque->SetEnabled(enable);
}

void TobbleSkeletonPart::EnableSkeletonJoints(bool enable) {
    auto* data = partDataComponent.Get();
    // The same rule as for the stabilizing joints: enabling this one on a cut part would attach it
    // again.
    if (data == nullptr || data->skeletonJoint == nullptr || (enable && (Cuted || !PartEnabled))) {
        return;
    }
    data->skeletonJoint->SetEnabled(enable);
}

void TobbleSkeletonPart::SetReturnTorqueCoeff(float coeff) {
    auto* data = partDataComponent.Get();
    if (Cuted || !PartEnabled || data == nullptr || data->returnTorque == nullptr) {
        return;
    }
    data->returnTorque->SetTorqueByCoeff(coeff);
}

void TobbleSkeletonPart::ApplyImpulse(const engine::Vector2& pos, const engine::Vector2& impulse) {
    if (engine::Rigidbody2D* body = Rigidbody()) {
        // Multiplying by mass makes impulse a change of speed: 3 on a body of mass 2 is applied as
        // 6 and still adds 3 to its speed.
        body->AddForceAtPosition(impulse * body->Mass(), pos, engine::ForceMode2D::Impulse);
    }
}

void TobbleSkeletonPart::ApplyForce(const engine::Vector2& force, engine::ForceMode2D mode) {
    auto* data = partDataComponent.Get();
    engine::Rigidbody2D* body = Rigidbody();
    if (data != nullptr && data->collider2D != nullptr && body != nullptr) {
        // The force is not scaled by mass here, so a heavier part reacts less than it does to
        // ApplyImpulse.
        body->AddForce(force, mode);
    }
}

void TobbleSkeletonPart::Translate(const engine::Vector2& bodyPosition) {
    if (engine::Transform* transform = PartTransform()) {
        // Rebuilds the original layout around the body: body position (1, 2) and offset (0.5, -1)
        // give (1.5, 1).
        const engine::Vector2 target = bodyPosition + localPosition;
        transform->SetLocalPosition(engine::Vector3(target.x, target.y, 0.0f));
    }
}

void TobbleSkeletonPart::PinToParent() {
    engine::Transform* transform = PartTransform();
    Tobble* tobble = skeleton != nullptr ? skeleton->GetTobble() : nullptr;
    if (transform == nullptr || tobble == nullptr || tobble->DataComponent() == nullptr) {
        return;
    }
    engine::Transform& root = tobble->DataComponent()->GetTransform();
    // The new parent is the root's first child, and the world pose is kept. A root without
    // children leaves the part where it is.
    if (root.ChildCount() > 0) {
        transform->SetParent(root.GetChild(0), true);
    }
}

void TobbleSkeletonPart::UnpinFromParent() {
    engine::Transform* transform = PartTransform();
    Tobble* tobble = skeleton != nullptr ? skeleton->GetTobble() : nullptr;
    if (transform != nullptr && tobble != nullptr && tobble->DataComponent() != nullptr) {
        // Goes directly under the character's root, whatever the parent was before.
        transform->SetParent(&tobble->DataComponent()->GetTransform(), true);
    }
}

}  // namespace Game::TobbleModule::Parts
