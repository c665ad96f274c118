/*
 * Gathers one character's controllers behind a single object and lends them out as raw pointers,
 * while the object itself keeps the ownership. Callers reach a controller through its accessor,
 * and a controller that was given the character, such as the additional gravity, calls back into
 * it for shared state like the grabbed count. The inline queries answer from the grabbed and
 * grounded lists as they stand and recompute nothing. Two static hooks, the release hit and the
 * tilt source, belong to the class and so serve every instance at once. Work that may outlive the
 * character holds the alive token instead of relying on a plain pointer.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/base/TimeSpan.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobblePuppetDataComponent.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStates.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffectType.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/TobbleTimelineGroupTypes.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::TobbleModule::FSM {
class TobbleFsm;
}
namespace Game::TobbleModule::TobbleEffect {
class TobbleBodyEffect;
}
namespace Game::Weapons {
class WeaponItem;
}

namespace Game::TobbleModule {

// Forward declarations are enough here because the header only stores and returns pointers to
// these types. Code that calls into a controller has to include that controller's own header.
class TobbleAdditionalGravity;
class TobbleBloodParticles;
class TobbleDamageController;
class TobbleFace;
class TobbleMuscleController;
class TobbleMuscleGroups;
class TobblePuppet;
class TobbleSkeleton;
class TobbleStateSleepController;
class TobbleWeaponCaptureController;
class TobbleWeaponSwimmingController;

// The character root: owns and wires the skeleton, puppet and muscles, face, state machine, damage
// controller and the small controllers; runs the grounded bookkeeping and answers the queries and
// commands of states and weapons. Made only by the character service, over a freshly instantiated
// character template.
class Tobble : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    using CharacterConfigsContainer =
        BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer;
    using TobbleSkeletonPart = Parts::TobbleSkeletonPart;
    using TobbleDraggablePart = Components::TobbleDraggablePart;
    using TobbleBodyEffectType = TobbleEffect::TobbleBodyEffectType;
    using TobbleBodyEffect = TobbleEffect::TobbleBodyEffect;
    using TobbleTimelineGroupTypes = TobbleTimeline::TobbleTimelineGroupTypes;

    static constexpr float BodyVerticalDeviation = 5.0f;
    static constexpr float HeadVerticalDeviation = 5.0f;
    static constexpr float TimeOutStayOutOfTheGround = 0.2f;

    Tobble(Components::TobbleDataComponent* dataComponent,
           Components::TobblePuppetDataComponent* tobblePuppetDataComponent,
           const CharacterConfigsContainer& configsContainer);
    // Has to be defined where the controller types are complete: the unique_ptr members delete
    // types that are only forward declared here, so a defaulted destructor in this header would
    // not compile.
    ~Tobble() override;

    engine::Event<int> GrabbedPartsCountChanged;
    engine::Event<bool> WasResetEvent;

    // --- life cycle ------------------------------------------------------------------------------
    void Initialize();
    void ApplyPlatformScaleConfig(const engine::Vector3& scale);
    void Reset(bool isRespawn);
    void Drop() override;

    // --- accessors -------------------------------------------------------------------------------
    TobbleSkeleton* Skeleton() const { return skeleton.get(); }
    // Refers to the character's own copy, so the reference is valid only as long as the character
    // is.
    const CharacterConfigsContainer& ConfigsContainer() const { return configsContainer; }
    FSM::TobbleFsm* TobbleFsm() const { return tobbleFsm.get(); }
    // Can be null, so callers test the result before use, as the body rig switch and the damage
    // controller do with theirs.
    Components::TobbleDataComponent* DataComponent() const { return dataComponent.Get(); }
    Components::TobblePuppetDataComponent* PuppetDataComponent() const {
        return tobblePuppetDataComponent.Get();
    }
    TobbleStateSleepController* StateSleepController() const { return stateSleepController.get(); }
    TobbleDamageController* DamageController() const { return damageController.get(); }
    TobbleFace* Face() const { return face.get(); }
    TobbleAdditionalGravity* AdditionalGravity() const { return additionalGravity.get(); }
    TobbleMuscleController* MuscleController() const { return muscleController.get(); }
    TobblePuppet* Puppet() const { return puppet.get(); }
    TobbleMuscleGroups* MuscleGroups() const { return muscleGroups.get(); }
    TobbleBloodParticles* BloodParticles() const { return bloodParticles.get(); }
    TobbleWeaponCaptureController* WeaponCapture() const { return weaponCapture.get(); }
    TobbleWeaponSwimmingController* WeaponSwimming() const { return weaponSwimming.get(); }
    bool NeedAccelerate() const { return needAccelerate; }
    TobbleTimelineGroupTypes CurrentTimelineGroupType() const { return currentTimelineGroupTypes; }
    // Both list accessors return the live list, not a snapshot. A caller that triggers a grab or
    // release while looping over it could invalidate its iterators, so copy the list first in that
    // case.
    const std::vector<TobbleBodyPartsEnum>& GrabbedParts() const { return grabbedParts; }
    const std::vector<TobbleBodyPartsEnum>& GroundedParts() const { return groundedParts; }
    // Derived from the list on each call, so it cannot drift from GrabbedParts(). The cast gives
    // callers a signed number to compare with, as the additional gravity does with 0.
    int GrabbedPartsCount() const { return static_cast<int>(grabbedParts.size()); }
    engine::TimeSpan LegsGroundTimer() const { return legsGroundTimer; }
    float GravityScaleValue() const { return gravityScale; }
    bool IsAnimationsPaused() const { return isAnimationsPaused; }
    bool IsUncompressProcessing() const { return isUncompressProcessing; }

    bool IsShowBinResetFx = true;
    engine::Ref<engine::Transform> RespawnTransform;
    bool AnimatedRespawn = false;
    bool WasSplited = false;

    // --- body timeline and state control ----------------------------------------------------------
    void PlayAnimation(const std::shared_ptr<engine::TimelineAsset>& playableAsset,
                       TobbleTimelineGroupTypes groupTypes, bool loop);
    void StopAnimation(TobbleTimelineGroupTypes groupTypes);
    void PauseAnimations(bool onlyBody);
    void ResumeAnimations();
    bool IsPlayingAnimation() const;
    void PlayTimeline(const std::shared_ptr<engine::TimelineAsset>& playableAsset, bool isForced, bool loop);
    void ForceState(FSM::TobbleStates state);

    // --- grabbing ------------------------------------------------------------------------------------
    void OnGrabParts(TobbleDraggablePart* part);
    void OnReleaseParts(TobbleDraggablePart* part, engine::Vector2 touchPosition, float touchDuration);
    // The finger weapon's hit on release; raising is logged by the release and never keeps the part
    // listed. Until the finger weapon exists nothing is hit.
    using ReleaseHit = std::function<void(Tobble&, TobbleSkeletonPart*, engine::Vector2, float)>;
    // Replaces the hook for all characters, since it is static. The previous one is discarded, and
    // passing an empty function clears it.
    static void SetReleaseHit(ReleaseHit hit) { releaseHit = std::move(hit); }

    // --- loop actions ----------------------------------------------------------------------------------
    void CustomUpdate();
    void CustomFixedUpdate();

    // --- queries ------------------------------------------------------------------------------------
    bool AnyPartGrounded() const { return !groundedParts.empty(); }
    bool IsGrounded(bool isCheckTwoLegs) const;
    bool IsAnyFootGrounded() const;
    bool IsStayOnGround() const;
    bool IsFeetTouchGround() const;
    bool IsLegsStabilized() const;
    bool IsPartDeviatedLess(TobbleBodyPartsEnum part, const engine::Vector3& from, const engine::Vector3& to,
                            float maxDeviation) const;
    bool IsBodyDeviatedLess(float maxDeviation) const;
    bool IsHeadDeviatedLess(float maxDeviation) const;
    bool HasCollision(engine::LayerMask layerMask, float minCollisionVelocity) const;
    std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture> StartCheckingGrounded(
        float duration, std::function<void()> outOfGroundAction);
    engine::Vector3 BodyPosition() const;
    engine::Quaternion BodyRotation() const;

    // --- commands ------------------------------------------------------------------------------------
    void Translate(const engine::Vector2& targetPos, bool needVisualize);
    void Warp(const engine::Vector2& destination);
    // Returns the same field as GravityScaleValue(); a change to what one of them reports has to
    // be made in the other too.
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    void EnableAdditionalGravity(bool enable);
    bool IsFullyUncompressed() const;
    void UncompressTobble(std::vector<TobbleSkeletonPart*> parts, float uncompressPartDuration,
                          float uncompressAfterTime, Parts::AudioClips uncompressSounds,
                          engine::CancellationToken cancellationToken);
    // Only lowers the flag that IsUncompressProcessing() reports. It touches no cancellation
    // token; that stays with the caller who passed it to UncompressTobble.
    void StopUncompress() { isUncompressProcessing = false; }

    // Returns a new vector, so changing it does not affect the character. The pointers in it are
    // borrowed, whereas the character itself stores Ref handles.
    std::vector<TobbleDraggablePart*> DraggableParts() const;
    std::vector<TobbleDraggablePart*> GetDraggablePartsByFlags(TobbleBodyPartsFlags flags) const;
    void SetDragAllowed(bool allowed);

    // The effect of the type, made from the character's effects configuration on the first request;
    // the weapon item and its config only reach the held shock (which hands them to its fires).
    bool TryGetBodyEffect(
        TobbleBodyEffectType type, TobbleBodyEffect*& bodyEffect, bool playAutomatically, bool forceRestart,
        Weapons::WeaponItem* weaponItem = nullptr,
        const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& weaponConfig =
            nullptr);
    // After this the pointer that TryGetBodyEffect gave out for the type must not be kept: the
    // effect leaves the map and is freed on the next frame.
    void StopBodyEffect(TobbleBodyEffectType effectType);
    void StopAllEffects();

    std::string ToString() const;
    // Expires when the character is dropped (for delayed calls that outlive a caller).
    std::weak_ptr<bool> AliveToken() const { return alive; }

    // Test seam: the tilt reading used instead of the acceleration service when set.
    using TiltSource = std::function<float()>;
    // Static like the release hook, so a test that sets it affects every later character until it
    // is set to an empty function.
    static void SetTiltSource(TiltSource source) { tiltSource = std::move(source); }

private:
    void UpdateGroundedState();
    void UpdateLegsGroundStabilized(float deltaTime);
    void CalculateAccelerationDirection();
    void UpdateGravityScale(float value);
    bool IsPartGrounded(TobbleBodyPartsEnum type) const;
    // Takes the parts by value because the task can go on after the call has returned, when a
    // reference to the caller's vector could dangle. The part pointers inside are still borrowed,
    // so the parts must outlive the sequence.
    engine::Task<> UncompressSequence(std::vector<TobbleSkeletonPart*> parts, float uncompressPartDuration,
                                      float uncompressAfterTime, Parts::AudioClips uncompressSounds,
                                      engine::CancellationToken cancellationToken);
    void SwitchBodySpineOff();

    // Inline statics are defined right here and shared across all translation units, so no source
    // file may define them again.
    static inline ReleaseHit releaseHit;
    static inline TiltSource tiltSource;

    // Keyed by type, so at most one effect of a type is held at a time. The map owns the effects,
    // and the pointers handed out by TryGetBodyEffect are only borrowed from it.
    std::map<TobbleBodyEffectType, std::unique_ptr<TobbleBodyEffect>> bodyEffects;
    // Effects taken out of the map, freed on the next frame: an effect may stop itself from its own
    // timer or sequence.
    std::vector<std::unique_ptr<TobbleBodyEffect>> retiredEffects;
    std::vector<TobbleBodyPartsEnum> grabbedParts;
    std::vector<TobbleBodyPartsEnum> groundedParts;
    engine::Ref<Components::TobbleDataComponent> dataComponent;
    engine::Ref<Components::TobblePuppetDataComponent> tobblePuppetDataComponent;
    // Held by value, so the container passed to the constructor does not have to outlive the
    // character.
    CharacterConfigsContainer configsContainer;
    // The order of these members matters, because C++ destroys them in reverse. The damage
    // controller, for instance, takes raw pointers to the skeleton, the face and the muscle
    // controller, so it is declared after them and goes first. Moving it above them would leave it
    // holding dangling pointers during destruction, unless it had already been released.
    std::unique_ptr<TobbleBloodParticles> bloodParticles;
    std::unique_ptr<TobbleSkeleton> skeleton;
    std::unique_ptr<TobbleFace> face;
    std::unique_ptr<TobblePuppet> puppet;
    std::unique_ptr<TobbleMuscleGroups> muscleGroups;
    std::unique_ptr<TobbleMuscleController> muscleController;
    std::unique_ptr<FSM::TobbleFsm> tobbleFsm;
    std::unique_ptr<TobbleDamageController> damageController;
    std::unique_ptr<TobbleAdditionalGravity> additionalGravity;
    std::unique_ptr<TobbleStateSleepController> stateSleepController;
    std::unique_ptr<TobbleWeaponCaptureController> weaponCapture;
    std::unique_ptr<TobbleWeaponSwimmingController> weaponSwimming;
    float timeToStabilize = 0.5f;
    // A vector of pairs keeps the order of insertion and does not itself reject a repeated body
    // part, so finding one by its enum value means scanning the list.
    std::vector<std::pair<TobbleBodyPartsEnum, engine::Ref<TobbleDraggablePart>>> draggableParts;
    float gravityScale = 1.0f;
    bool isAnimationsPaused = false;
    bool isUncompressProcessing = false;
    int waitFrameCount = 0;
    // Exposed through LegsGroundTimer() by value, so a caller gets the reading of that moment and
    // has to ask again for a newer one.
    engine::TimeSpan legsGroundTimer;
    // Ground checks in a row that missed a foot; a single miss does not end the stand.
    int legsMissedChecks = 0;
    bool needAccelerate = false;
    TobbleTimelineGroupTypes currentTimelineGroupTypes = TobbleTimelineGroupTypes::None;
    // One contact buffer for every grounded check.
    std::vector<engine::ContactPoint2D> contacts;
    // The value is never the point, only whether it still exists: a delayed call keeps the weak
    // pointer from AliveToken() and checks it before touching the character. As the last declared
    // member it is destroyed first, so tokens expire before any controller above goes away, even
    // if nothing released it earlier.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Game::TobbleModule
