/*
 * Declares one body part of a character as a droppable item, pairing its physical objects with the
 * actions that change them. The state flags are public fields that outside code can read or set
 * directly, while the joints, damage objects and compress progress are reached through getters. A
 * part is the sole owner of its damage controller and damage marks, points to its skeleton with a
 * plain pointer and holds scene objects through Ref. Delayed tween work is guarded by a shared
 * token rather than by the lifetime of the part.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace engine {
class AudioClip;
}

namespace Game::TobbleModule {
class TobbleSkeleton;
class TobblePartDamageController;
class TobbleDamageMarks;
}  // namespace Game::TobbleModule

namespace Game::TobbleModule::Parts {

using AudioClips = std::vector<std::shared_ptr<engine::AudioClip>>;

// One physical part of the character and the actions weapons, markers, effects and states take on it.
class TobbleSkeletonPart : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    static constexpr const char* TobbleLayer = "Tobble";
    static constexpr const char* CutLayer = "IgnoreWeapon";
    static constexpr const char* CompressedLayer = "IgnoreGameplayObjects";

    TobbleSkeletonPart(TobbleSkeleton* skeleton,
                       Components::TobbleSkeletonPartDataComponent* partDataComponent);
    // Defined out of line because the unique_ptr members hold types that are only forward declared
    // here, and destroying them needs the full types.
    ~TobbleSkeletonPart() override;

    engine::Event<TobbleSkeletonPart*> Reset;
    float selectedDirection = 0.0f;
    engine::Vector2 selectedAroundDirection{0.0f, 0.0f};

    Components::TobbleSkeletonPartDataComponent* PartDataComponent() const { return partDataComponent.Get(); }
    TobbleSkeleton* Skeleton() const { return skeleton; }
    // Dereferences without a check, as does DamageMarks, so both objects must exist before anyone
    // asks for them.
    TobblePartDamageController& DamageController() const { return *damageController; }
    TobbleDamageMarks& DamageMarks() const { return *damageMarks; }
    TobbleBodyPartsEnum PartType() const { return partType; }
    TobbleBodyPartsFlags PartFlag() const;
    engine::Vector2 Position() const;
    engine::Rigidbody2D* Rigidbody() const;
    engine::Transform* PartTransform() const;
    // Hands out a reference to the stored vector, which is valid only as long as the part lives.
    const engine::Vector2& InitialLocalPosition() const { return localPosition; }
    engine::TargetJoint2D* PinJoint() const { return pinJoint.Get(); }
    engine::FixedJoint2D* HoldJoint() const { return holdJoint.Get(); }
    float CompressProgress() const { return compressProgress; }

    // Assigning one of these plain fields triggers no code, so setting Cuted by hand does not do
    // the work of calling Cut.
    bool Cuted = false;
    bool PartEnabled = true;
    bool Welded = false;
    bool Holded = false;
    bool Compressed = false;
    bool IsRagdollActivated = false;

    void ResetPart();
    void Drop() override;

    // TobblePartSplit calls this when its last stage is gone, then hides both the rope and the cut
    // rope.
    void Cut();
    void Uncut();
    void Weld();
    void Unweld();
    void Hold();
    void Unhold();
    void StartPin(float acceleration, float frequency, float damping, float breakForce);
    void StopPin();
    void SetPinPosition(const engine::Vector2& pos);
    void Compress(float progress);
    // The uncompress sounds come before the compress sounds and both have the same type, so
    // swapped arguments still compile. A call with a single float picks the overload above.
    void Compress(const engine::Vector3& endScale, float duration, float uncompressDelay,
                  const AudioClips& uncompressedSounds, const AudioClips& compressSounds);
    void Uncompress(float duration, const AudioClips& uncompressSounds);
    void ActivateRagdoll(bool activate);

    void Visible(bool show);
    void ShowRope(bool show);
    void ShowCuttedRope(bool show);
    void SetVisibleOtherVisualParts(bool isVisible);
    void SetRendererColor(const engine::Color& color);

    void EnableStabilizeJoints(bool enable);
    void EnableStabilizeForces(bool enable);
    void EnableSkeletonJoints(bool enable);
    void SetReturnTorqueCoeff(float coeff);
    // Stores the flag and does nothing more; whoever depends on it has to read PartEnabled.
    void EnablePart(bool enable) { PartEnabled = enable; }

    void ApplyImpulse(const engine::Vector2& pos, const engine::Vector2& impulse);
    void ApplyForce(const engine::Vector2& force, engine::ForceMode2D mode);
    void Translate(const engine::Vector2& bodyPosition);
    void PinToParent();
    void UnpinFromParent();

private:
    // Answers whether anything changed.
    bool CutStep(bool cut, bool force);
    void SetLayerOf(TobbleSkeletonPart& part, const char* layerName);
    void PlayRandom(const AudioClips& clips, float volume) const;

    // A plain pointer: it neither keeps the skeleton alive nor turns null when the skeleton goes.
    TobbleSkeleton* skeleton;
    engine::Ref<Components::TobbleSkeletonPartDataComponent> partDataComponent;
    TobbleBodyPartsEnum partType;
    engine::Vector2 localPosition;
    // Either joint can be absent, so callers of PinJoint and HoldJoint must be ready for null.
    engine::Ref<engine::TargetJoint2D> pinJoint;
    engine::Ref<engine::FixedJoint2D> holdJoint;
    std::unique_ptr<TobblePartDamageController> damageController;
    std::unique_ptr<TobbleDamageMarks> damageMarks;
    float compressProgress = 0.0f;
    // Tween callbacks outlive nothing: they test this token before touching the part.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Game::TobbleModule::Parts
