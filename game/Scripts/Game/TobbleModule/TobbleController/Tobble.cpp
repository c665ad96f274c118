/*
 * Builds one character out of helper objects and runs it from the engine's loops. After
 * Initialize, the frame update drives the state machine, the sleep check and the tilt gravity,
 * while alternate fixed steps refresh the list of grounded parts that the standing queries read.
 * Timelines, moves and decompression change state through ForceState, which refuses once the
 * character is dead. Coroutines that outlive the call that started them hold a weak token to the
 * shared alive flag and test it before touching the character again. Drop takes the helpers down
 * before the loop base.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/async/Tasks.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFramesFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/GameServices/AccelerationServices/AccelerationService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/GravityHelper.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleEat.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAdditionalGravity.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscleController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscleGroups.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePuppet.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleStateSleepController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponCaptureController.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleWeaponSwimmingController.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockContinuousEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffect.h"

namespace Game::TobbleModule {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using FSM::TobbleStates;

namespace {

// Whether the owner behind a callback's token has gone.
bool Gone(const std::weak_ptr<bool>& token) {
    // The owner counts as gone in two cases: the flag itself has been freed, or it still exists
    // because someone holds it but the destructor has already set it to false.
    const std::shared_ptr<bool> alive = token.lock();
    return alive == nullptr || !*alive;
}

// Slots for the contacts of one body at a time; contacts that do not fit are not examined by the
// ground check or by HasCollision.
constexpr std::size_t ContactBufferSize = 32;

// Returns a reference that does not own the config, so the container has to go on holding it for
// as long as the reference is used. A missing character config and a missing physics config end in
// the same exception.
const Configs::CharacterPhysicsConfig& PhysicsConfigOf(const Tobble::CharacterConfigsContainer& container) {
    auto characterConfig = container.CharacterConfig().Get();
    auto physics = characterConfig != nullptr ? characterConfig->CharacterPhysicsConfig().Get() : nullptr;
    if (physics == nullptr) {
        throw engine::InvalidOperationException("The character configuration has no characterPhysicsConfig.");
    }
    return *physics;
}

}  // namespace

// The order of construction matters, because helpers receive raw pointers to those built before
// them: the face needs the skeleton's head, the muscle controller needs the puppet and the muscle
// groups, and the damage controller needs the skeleton, the muscle controller and the face.
// Helpers given `this` are created while later members are still empty, so their constructors must
// not reach for those.
Tobble::Tobble(Components::TobbleDataComponent* data, Components::TobblePuppetDataComponent* puppetData,
               const CharacterConfigsContainer& configs)
    : dataComponent(data),
      tobblePuppetDataComponent(puppetData),
      configsContainer(configs),
      contacts(ContactBufferSize) {
    bloodParticles = std::make_unique<TobbleBloodParticles>(this, configs.BloodConfig().Get());
    skeleton = std::make_unique<TobbleSkeleton>(this, PhysicsConfigOf(configs));
    TobbleSkeletonPart* head = skeleton->GetPart(TobbleBodyPartsEnum::Head);
    face = std::make_unique<TobbleFace>(this, data->tobbleFaceDataComponent.Get(),
                                        head != nullptr ? head->PartDataComponent() : nullptr);
    auto puppetConfig = configs.TobblePuppetConfig().Get();
    // Without a puppet config a default one is made, and the puppet and the muscle controller
    // share that same object, so both work from equal settings.
    if (puppetConfig == nullptr) {
        puppetConfig = std::make_shared<Configs::TobblePuppetConfig>();
    }
    puppet = std::make_unique<TobblePuppet>(puppetConfig, puppetData);
    muscleGroups = std::make_unique<TobbleMuscleGroups>(skeleton.get());
    muscleController =
        std::make_unique<TobbleMuscleController>(puppet.get(), muscleGroups.get(), puppetConfig);
    tobbleFsm = std::make_unique<FSM::TobbleFsm>(this);
    auto healthConfig = configs.CharacterHealthConfig().Get();
    // Without a health config the damage controller is given a starting health of 0.
    const int startHealth = healthConfig != nullptr ? healthConfig->HitPoints() : 0;
    damageController = std::make_unique<TobbleDamageController>(skeleton.get(), data, muscleController.get(),
                                                                healthConfig, face.get(), startHealth);
    additionalGravity = std::make_unique<TobbleAdditionalGravity>(this);
    stateSleepController = std::make_unique<TobbleStateSleepController>(this);
    weaponCapture = std::make_unique<TobbleWeaponCaptureController>();
    weaponSwimming = std::make_unique<TobbleWeaponSwimmingController>();
}

// The alive flag goes false before the teardown, so a coroutine resumed later stops at its token
// test instead of using freed members. Drop runs here only if nobody called it earlier.
Tobble::~Tobble() {
    *alive = false;
    if (!dropped()) {
        Drop();
    }
}

// --- life cycle ----------------------------------------------------------------------------------------

void Tobble::Initialize() {
    LoopOn(Loops::UPDATE, Action(this, &Tobble::CustomUpdate), false);
    LoopOn(Loops::FIXED_UPDATE, Action(this, &Tobble::CustomFixedUpdate), false);
    // The puppet is initialized first because the muscle groups are built from the list of muscles
    // it then hands over.
    puppet->Initialize();
    muscleGroups->Initialize(puppet->Muscles());
    // The explosive detector joins with its own issue.
    if (auto* listener = dataComponent->markerListener.Get()) {
        listener->Setup(this);
    }
    for (Components::TobbleEat* eat : dataComponent->GetComponentsInChildren<Components::TobbleEat>(true)) {
        eat->Bind(this);
    }
    additionalGravity->Setup(skeleton->GetPart(TobbleBodyPartsEnum::Body));
    face->Setup();
    // Handles are subscribed in this first pass and entered in draggableParts in a second one. The
    // list is keyed by part type, so two handles of one type, say two for the head, raise the
    // duplicate key exception.
    std::vector<std::pair<TobbleBodyPartsEnum, engine::Ref<TobbleDraggablePart>>> handles;
    for (const auto& handle : dataComponent->DraggableParts()) {
        if (handle == nullptr) {
            continue;
        }
        handle->Initialize();
        handle->OnGrab.Add(this, &Tobble::OnGrabParts);
        handle->OnRelease.Add(this, &Tobble::OnReleaseParts);
        handles.emplace_back(handle->PartType, handle);
    }
    draggableParts.clear();
    for (const auto& [type, handle] : handles) {
        const bool taken = std::any_of(draggableParts.begin(), draggableParts.end(),
                                       [type = type](const auto& entry) { return entry.first == type; });
        if (taken) {
            throw engine::DuplicateKeyException("An item with the same key has already been added. Key: " +
                                                PartName(type));
        }
        draggableParts.emplace_back(type, handle);
    }
    stateSleepController->ResetTimer();
    // The extra gravity starts switched off, after its setup with the body part;
    // EnableAdditionalGravity turns it on when needed.
    additionalGravity->SetEnabled(false);
}

void Tobble::ApplyPlatformScaleConfig(const engine::Vector3& scale) {
    if (auto* data = dataComponent.Get()) {
        data->GetTransform().SetLocalScale(scale);
    }
}

// The object is activated before its parts are reset, and listeners hear of the reset last, when
// the parts are back in place and the old bones object has been handed to Destroy. Nothing
// happens, and no event is sent, once the data component is gone.
void Tobble::Reset(bool isRespawn) {
    auto* data = dataComponent.Get();
    if (data == nullptr) {
        return;
    }
    data->GetGameObject().SetActive(true);
    skeleton->ResetParts();
    if (data->bones != nullptr) {
        engine::Object::Destroy(data->bones.Get());
    }
    WasResetEvent.Invoke(isRespawn);
}

// Can be called repeatedly, since the dropped check ends later calls. Helpers go first, then the
// game object, and the base class last, because that is the step that ends this object's own life
// cycle.
void Tobble::Drop() {
    if (dropped()) {
        return;
    }
    for (auto& [type, effect] : bodyEffects) {
        effect->Drop();
    }
    bloodParticles->Drop();
    puppet->Drop();
    muscleGroups->Drop();
    muscleController->Drop();
    for (auto& [type, handle] : draggableParts) {
        if (handle != nullptr) {
            // Unsubscribing comes before Deinitialize, so a release raised while the handle shuts
            // down no longer enters OnReleaseParts on a half dismantled character.
            handle->OnGrab.Remove(this, &Tobble::OnGrabParts);
            handle->OnRelease.Remove(this, &Tobble::OnReleaseParts);
            handle->Deinitialize();
        }
    }
    skeleton->Drop();
    damageController->Drop();
    face->Drop();
    additionalGravity->Drop();
    tobbleFsm->Drop();
    if (auto* data = dataComponent.Get()) {
        engine::Object::Destroy(&data->GetGameObject());
    }
    LoopBehaviour::Drop();
}

// --- body timeline and state control -----------------------------------------------------------------------

void Tobble::SwitchBodySpineOff() {
    TobbleAnimationUtils::ActivateBodySpine(*this, false, false);
}

// While animations are paused the request is discarded, not queued, so a caller has to ask again
// after ResumeAnimations. The group types are remembered because StopAnimation compares against
// them.
void Tobble::PlayAnimation(const std::shared_ptr<engine::TimelineAsset>& playableAsset,
                           TobbleTimelineGroupTypes groupTypes, bool loop) {
    if (isAnimationsPaused) {
        return;
    }
    currentTimelineGroupTypes = groupTypes;
    auto* binder = dataComponent != nullptr ? dataComponent->playableDirectorBinder.Get() : nullptr;
    if (binder == nullptr) {
        return;
    }
    binder->BindPlayableAsset(playableAsset);
    if (engine::PlayableDirector* director = binder->playableDirector.Get()) {
        director->Play();
        director->SetExtrapolationMode(loop ? engine::DirectorWrapMode::Loop
                                            : engine::DirectorWrapMode::None);
    }
}

// Stops the running timeline only if the caller's groups overlap those it was started with, so one
// system cannot end a timeline that belongs to another. A paused timeline is left alone too, which
// keeps the asset that ResumeAnimations needs.
void Tobble::StopAnimation(TobbleTimelineGroupTypes groupTypes) {
    auto* binder = dataComponent != nullptr ? dataComponent->playableDirectorBinder.Get() : nullptr;
    engine::PlayableDirector* director = binder != nullptr ? binder->playableDirector.Get() : nullptr;
    if (director == nullptr || isAnimationsPaused ||
        !TobbleTimeline::Intersects(groupTypes, currentTimelineGroupTypes)) {
        return;
    }
    currentTimelineGroupTypes = TobbleTimelineGroupTypes::None;
    director->Stop();
    // Clearing the asset also makes later PauseAnimations and ResumeAnimations calls return early,
    // as there is no timeline left to act on.
    director->SetPlayableAsset(nullptr);
    SwitchBodySpineOff();
    // This character's own muscles: a late call from a replaced character leaves the new one alone.
    muscleController->ResetAllMuscles(0.0f);
    puppet->PinWeight = 0.0f;
}

// Sets the flag that makes PlayAnimation, PlayTimeline and StopAnimation return early until
// ResumeAnimations clears it. With onlyBody the face keeps running. The pin weight drops to zero
// for the length of the pause.
void Tobble::PauseAnimations(bool onlyBody) {
    auto* binder = dataComponent != nullptr ? dataComponent->playableDirectorBinder.Get() : nullptr;
    engine::PlayableDirector* director = binder != nullptr ? binder->playableDirector.Get() : nullptr;
    if (director == nullptr || director->GetPlayableAsset() == nullptr) {
        return;
    }
    if (!onlyBody) {
        face->PauseAnimations();
    }
    director->Pause();
    isAnimationsPaused = true;
    SwitchBodySpineOff();
    puppet->PinWeight = 0.0f;
}

void Tobble::ResumeAnimations() {
    auto* binder = dataComponent != nullptr ? dataComponent->playableDirectorBinder.Get() : nullptr;
    engine::PlayableDirector* director = binder != nullptr ? binder->playableDirector.Get() : nullptr;
    if (director == nullptr || director->GetPlayableAsset() == nullptr) {
        return;
    }
    director->Resume();
    face->ResumeAnimations();
    isAnimationsPaused = false;
    SwitchBodySpineOff();
    // The pause zeroed the pin weight, so it is put back from the value the muscle controller has
    // cached, not from a copy taken at the pause.
    puppet->PinWeight = muscleController->CachedPinWeight();
}

bool Tobble::IsPlayingAnimation() const {
    auto* binder = dataComponent != nullptr ? dataComponent->playableDirectorBinder.Get() : nullptr;
    engine::PlayableDirector* director = binder != nullptr ? binder->playableDirector.Get() : nullptr;
    return director != nullptr && director->State() == engine::PlayState::Playing;
}

void Tobble::PlayTimeline(const std::shared_ptr<engine::TimelineAsset>& playableAsset, bool isForced,
                          bool loop) {
    if (isAnimationsPaused) {
        return;
    }
    if (auto* data = dataComponent.Get()) {
        // The asset and the loop flag are stored before the transition, so they are already in
        // place when the timeline state is entered. They are stored even if ForceState then
        // refuses because the character is dead.
        data->customTimeline = playableAsset;
        data->customTimelineLoop = loop;
    }
    ForceState(isForced ? TobbleStates::ForcedTimeline : TobbleStates::InterruptableTimeline);
}

// Dead is final for callers of this method: no request made through it leaves that state.
void Tobble::ForceState(TobbleStates state) {
    if (tobbleFsm->SelectedNode() == TobbleStates::Dead) {
        return;
    }
    tobbleFsm->TransitToNode(state, false);
}

// --- grabbing
// ------------------------------------------------------------------------------------------------

void Tobble::OnGrabParts(TobbleDraggablePart* part) {
    // Each part type may be listed once, so a second grab without a release in between is an
    // error. Adding it twice would make GrabbedPartsCount too high after a single release.
    if (std::find(grabbedParts.begin(), grabbedParts.end(), part->PartType) != grabbedParts.end()) {
        throw engine::Exception(
            engine::Format("More than 1 grabbed parts:{0} - {1}", ToString(), part->GetGameObject().Name()));
    }
    grabbedParts.push_back(part->PartType);
    GrabbedPartsCountChanged.Invoke(GrabbedPartsCount());
}

void Tobble::OnReleaseParts(TobbleDraggablePart* part, engine::Vector2 touchPosition, float touchDuration) {
    auto held = std::find(grabbedParts.begin(), grabbedParts.end(), part->PartType);
    if (held == grabbedParts.end()) {
        throw engine::Exception(
            engine::Format("Grabbed parts not contains:{0} - {1}", ToString(), part->GetGameObject().Name()));
    }
    if (releaseHit) {
        // A failing hit must not leave the part listed (the next grab would be refused).
        try {
            releaseHit(*this, skeleton->GetPart(part->PartType), touchPosition, touchDuration);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "Tobble.OnReleaseParts");
        }
    }
    // The search is repeated because the release callback may have changed grabbedParts, which
    // would leave the earlier iterator invalid. The part may even have been removed already, hence
    // the second test before erasing.
    held = std::find(grabbedParts.begin(), grabbedParts.end(), part->PartType);
    if (held != grabbedParts.end()) {
        grabbedParts.erase(held);
    }
    GrabbedPartsCountChanged.Invoke(GrabbedPartsCount());
}

// --- loop actions
// --------------------------------------------------------------------------------------------

void Tobble::CustomUpdate() {
    // Effects that were stopped or replaced are destroyed here, at the start of a later update.
    // Freeing them at once could delete an effect while one of its own methods is still on the
    // call stack.
    retiredEffects.clear();
    if (!tobbleFsm) {
        return;
    }
    tobbleFsm->Update(engine::Time::DeltaTime());
    stateSleepController->CheckSleep();
    CalculateAccelerationDirection();
}

// Turns sideways tilt into the X part of the global 2D gravity and leaves Y as it is. A tilt of 4
// sets X to 4; if it then falls to 2, the first pass restores the default X and clears
// needAccelerate, and later level passes leave gravity alone. A tilt of exactly 3 counts as level.
void Tobble::CalculateAccelerationDirection() {
    float tiltX = 0.0f;
    // An assigned tiltSource takes priority over the acceleration service. With neither, gravity
    // and needAccelerate stay as they are.
    if (tiltSource) {
        tiltX = tiltSource();
    } else if (auto acceleration = GameServices::GameServicesHub::AccelerationService()) {
        tiltX = acceleration->GetDirection().x;
    } else {
        return;
    }
    if (std::fabs(tiltX) > 3.0f) {
        engine::Physics2D::SetGravity(engine::Vector2(tiltX, engine::Physics2D::Gravity().y));
        needAccelerate = true;
        return;
    }
    if (needAccelerate) {
        // The device is level again: the sideways pull the tilt set goes with it.
        engine::Physics2D::SetGravity(
            engine::Vector2(Components::GravityHelper::DefaultGravity().x, engine::Physics2D::Gravity().y));
    }
    needAccelerate = false;
}

void Tobble::CustomFixedUpdate() {
    // waitFrameCount flips between 0 and 1, so contacts are read on every second fixed step, and
    // the grounded list can be one step old when it is queried.
    if (waitFrameCount != 0) {
        waitFrameCount = 0;
        UpdateGroundedState();
    } else {
        waitFrameCount = 1;
    }
}

void Tobble::UpdateGroundedState() {
    groundedParts.clear();
    const int groundLayer = dataComponent != nullptr ? dataComponent->groundLayer : -1;
    for (TobbleSkeletonPart* part : skeleton->Parts()) {
        engine::Rigidbody2D* body = part->Rigidbody();
        if (body == nullptr) {
            continue;
        }
        const std::size_t count = body->GetContacts(std::span<engine::ContactPoint2D>(contacts));
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Collider2D* other = contacts[i].collider.Get();
            if (other != nullptr && other->GetGameObject().Layer() == groundLayer) {
                // Skeleton parts may share a part type, so the type is looked up before it is
                // added. One ground contact is enough, and the break skips the rest of that body's
                // contacts.
                if (std::find(groundedParts.begin(), groundedParts.end(), part->PartType()) ==
                    groundedParts.end()) {
                    groundedParts.push_back(part->PartType());
                }
                break;
            }
        }
    }
    UpdateLegsGroundStabilized(engine::Time::DeltaTime());
}

void Tobble::UpdateLegsGroundStabilized(float deltaTime) {
    // Time is added first and taken back by the checks below. With both feet down the timer grows;
    // one miss sets legsMissedChecks to 1 and the timer still grows; a second miss in a row makes
    // it 2 and zeroes the timer. Only a check with both feet down resets the count.
    legsGroundTimer = legsGroundTimer + engine::TimeSpan::FromSeconds(deltaTime);
    auto cut = [this](TobbleBodyPartsEnum type) {
        const TobbleSkeletonPart* part = skeleton->GetPart(type);
        return part != nullptr && part->Cuted;
    };
    // With either thigh cut off the timer is held at zero, whatever the feet touch.
    if (cut(TobbleBodyPartsEnum::RightThigh) || cut(TobbleBodyPartsEnum::LeftThigh)) {
        legsGroundTimer = engine::TimeSpan::Zero();
        return;
    }
    // A standing foot's resting contact drops out for a single physics step now and then (about one
    // check in eight while the idle sway rocks the body): only a second miss in a row ends the stand,
    // or a standing character would never count as stable.
    if (!IsPartGrounded(TobbleBodyPartsEnum::RightFoot) || !IsPartGrounded(TobbleBodyPartsEnum::LeftFoot)) {
        if (++legsMissedChecks >= 2) {
            legsGroundTimer = engine::TimeSpan::Zero();
        }
    } else {
        legsMissedChecks = 0;
    }
}

// --- queries
// ------------------------------------------------------------------------------------------------

bool Tobble::IsPartGrounded(TobbleBodyPartsEnum type) const {
    return std::find(groundedParts.begin(), groundedParts.end(), type) != groundedParts.end();
}

bool Tobble::IsGrounded(bool isCheckTwoLegs) const {
    if (isCheckTwoLegs && IsPartGrounded(TobbleBodyPartsEnum::LeftFoot) &&
        IsPartGrounded(TobbleBodyPartsEnum::RightFoot)) {
        return true;
    }
    return AnyPartGrounded();
}

bool Tobble::IsAnyFootGrounded() const {
    return IsPartGrounded(TobbleBodyPartsEnum::LeftFoot) || IsPartGrounded(TobbleBodyPartsEnum::RightFoot);
}

bool Tobble::IsStayOnGround() const {
    return IsGrounded(true) && IsBodyDeviatedLess(BodyVerticalDeviation);
}

// Needs a foot on the ground as well as an upright body; other grounded parts do not count.
// StartCheckingGrounded uses this as its test for standing.
bool Tobble::IsFeetTouchGround() const {
    return IsAnyFootGrounded() && IsBodyDeviatedLess(BodyVerticalDeviation);
}

bool Tobble::IsLegsStabilized() const {
    // The whole time stood, not its seconds component (which needs a full second and wraps each minute).
    return legsGroundTimer.TotalSeconds() > timeToStabilize;
}

// Turns `from` by the part's rotation and measures its angle to `to` in degrees. For (1, 0, 0)
// against (0, 1, 0), an unrotated part gives a dot product of 0 and so 90 degrees, while a quarter
// turn about Z gives 1 and so 0 degrees. The limit itself does not pass, and a missing part or
// transform answers false.
bool Tobble::IsPartDeviatedLess(TobbleBodyPartsEnum partType, const engine::Vector3& from,
                                const engine::Vector3& to, float maxDeviation) const {
    const TobbleSkeletonPart* part = skeleton->GetPart(partType);
    const engine::Transform* transform = part != nullptr ? part->PartTransform() : nullptr;
    if (transform == nullptr) {
        return false;
    }
    const engine::Vector3 turned = transform->Rotation() * from;
    const float lengths = turned.Magnitude() * to.Magnitude();
    float angle = 0.0f;
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient slightly past 1 or below -1, where acos yields NaN, so it
        // is clamped first. The factor converts radians to degrees. Vectors too short to divide by
        // skip this and keep an angle of 0.
        angle = std::acos(std::clamp(engine::Vector3::Dot(turned, to) / lengths, -1.0f, 1.0f)) * 57.29578f;
    }
    return angle < maxDeviation;
}

// The part's local X axis is compared with world up, so a body counts as upright when its X axis
// points upwards, not when its rotation is zero.
bool Tobble::IsBodyDeviatedLess(float maxDeviation) const {
    return IsPartDeviatedLess(TobbleBodyPartsEnum::Body, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                              maxDeviation);
}

bool Tobble::IsHeadDeviatedLess(float maxDeviation) const {
    return IsPartDeviatedLess(TobbleBodyPartsEnum::Head, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                              maxDeviation);
}

bool Tobble::HasCollision(engine::LayerMask layerMask, float minCollisionVelocity) const {
    std::vector<engine::ContactPoint2D> points(ContactBufferSize);
    // Speeds are compared as squares, which saves a root per contact. For a minimum of 5 the limit
    // is 25, so a relative velocity of (3, 4) gives exactly 25 and does not count; the contact has
    // to be faster.
    const float minimum = minCollisionVelocity * minCollisionVelocity;
    for (TobbleSkeletonPart* part : skeleton->Parts()) {
        engine::Rigidbody2D* body = part->Rigidbody();
        if (body == nullptr) {
            continue;
        }
        const std::size_t count = body->GetContacts(std::span<engine::ContactPoint2D>(points));
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Collider2D* other = points[i].collider.Get();
            if (other != nullptr && layerMask.Contains(other->GetGameObject().Layer()) &&
                points[i].relativeVelocity.SqrMagnitude() > minimum) {
                return true;
            }
        }
    }
    return false;
}

// Watches the character for `duration` seconds and calls the action at most once, when it has gone
// without standing for TimeOutStayOutOfTheGround in one stretch; touching down again restarts that
// count. The future also completes, without the action, when the duration runs out or the
// character is gone. A duration of zero or less completes without a single check.
std::shared_ptr<Basement::ZuvekFramework::Futures::IFuture> Tobble::StartCheckingGrounded(
    float duration, std::function<void()> outOfGroundAction) {
    std::weak_ptr<bool> token = alive;
    auto future = FutureUtils::Coroutine([this, token, duration, outOfGroundAction]() -> FutureEnumerator {
        float time = 0.0f;
        float timeStayOutOfTheGround = 0.0f;
        while (time < duration) {
            // This test has to come first after each wait, because the character may have been
            // destroyed meanwhile and everything below uses `this`.
            if (Gone(token)) {
                co_return;
            }
            const float step = engine::Time::DeltaTime();
            time += step;
            if (IsFeetTouchGround()) {
                timeStayOutOfTheGround = 0.0f;
            } else {
                timeStayOutOfTheGround += step;
                if (timeStayOutOfTheGround >= TimeOutStayOutOfTheGround) {
                    if (outOfGroundAction) {
                        outOfGroundAction();
                    }
                    co_return;
                }
            }
            // The next UPDATE pass: a wait of one frame completes only on the second pass after it
            // started, which would count one frame's time for every two.
            co_yield std::make_shared<Futures::WaitFramesFuture>(0, Loops::UPDATE)->Run();
        }
    });
    future->Run();
    return future;
}

// Answers the zero vector when the body part or its transform is missing, so a caller cannot tell
// that case from a body standing at the origin.
engine::Vector3 Tobble::BodyPosition() const {
    const TobbleSkeletonPart* body = skeleton->GetPart(TobbleBodyPartsEnum::Body);
    return body != nullptr && body->PartTransform() != nullptr ? body->PartTransform()->Position()
                                                               : engine::Vector3{};
}

engine::Quaternion Tobble::BodyRotation() const {
    const TobbleSkeletonPart* body = skeleton->GetPart(TobbleBodyPartsEnum::Body);
    return body != nullptr && body->PartTransform() != nullptr ? body->PartTransform()->Rotation()
                                                               : engine::Quaternion::Identity();
}

// --- commands
// ------------------------------------------------------------------------------------------------

void Tobble::Translate(const engine::Vector2& targetPos, bool needVisualize) {
    TobbleSkeletonPart* body = skeleton->GetPart(TobbleBodyPartsEnum::Body);
    if (body == nullptr) {
        return;
    }
    body->Translate(targetPos);
    for (TobbleSkeletonPart* part : skeleton->Parts()) {
        if (part != body) {
            part->Translate(body->Position());
        }
    }
    // A knocked down character keeps its present state; otherwise the move puts it in the air.
    if (!damageController->IsKnockedDown()) {
        ForceState(TobbleStates::InAir);
    }
    if (needVisualize) {
        if (const auto characterService = GameServices::GameServicesHub::CharacterService()) {
            characterService->Visualize(false);
        }
    }
}

void Tobble::Warp(const engine::Vector2& destination) {
    TobbleSkeletonPart* body = skeleton->GetPart(TobbleBodyPartsEnum::Body);
    if (body == nullptr) {
        return;
    }
    // The offset is taken once, before anything moves, and added to each part, which keeps the
    // pose. With the body at (1, 2) and a destination of (4, 2) it is (3, 0), so a hand at (2, 3)
    // goes to (5, 3). Z is set to 0.
    const engine::Vector2 offset = destination - body->Position();
    for (TobbleSkeletonPart* part : skeleton->Parts()) {
        if (engine::Transform* transform = part->PartTransform()) {
            const engine::Vector2 target = part->Position() + offset;
            transform->SetPosition(engine::Vector3(target.x, target.y, 0.0f));
        }
    }
}

// Skips the bodies when the value is practically unchanged. To write the same scale again, for
// instance after bodies have had theirs altered, call UpdateGravityScale, which has no such check.
void Tobble::SetGravityScale(float value) {
    if (engine::Mathf::Approximately(value, gravityScale)) {
        return;
    }
    UpdateGravityScale(value);
}

void Tobble::UpdateGravityScale(float value) {
    gravityScale = value;
    for (TobbleSkeletonPart* part : skeleton->Parts()) {
        if (engine::Rigidbody2D* body = part->Rigidbody()) {
            body->SetGravityScale(value);
        }
    }
}

void Tobble::EnableAdditionalGravity(bool enable) {
    additionalGravity->SetEnabled(enable);
}

bool Tobble::IsFullyUncompressed() const {
    return std::none_of(skeleton->Parts().begin(), skeleton->Parts().end(),
                        [](const TobbleSkeletonPart* part) { return part->Compressed; });
}

// Starts the sequence and returns at once. The arguments are taken by value and moved on, because
// the coroutine goes on using them after the caller's own variables may be gone.
void Tobble::UncompressTobble(std::vector<TobbleSkeletonPart*> parts, float uncompressPartDuration,
                              float uncompressAfterTime, Parts::AudioClips uncompressSounds,
                              engine::CancellationToken cancellationToken) {
    UncompressSequence(std::move(parts), uncompressPartDuration, uncompressAfterTime,
                       std::move(uncompressSounds), std::move(cancellationToken))
        .Forget("Tobble.UncompressTobble");
}

engine::Task<> Tobble::UncompressSequence(std::vector<TobbleSkeletonPart*> parts,
                                          float uncompressPartDuration, float uncompressAfterTime,
                                          Parts::AudioClips uncompressSounds,
                                          engine::CancellationToken cancellationToken) {
    std::weak_ptr<bool> token = alive;
    auto gone = [&token] { return Gone(token); };
    try {
        // The wait is given in seconds and converted to milliseconds, so 0.5 becomes 500. The
        // cancellation token covers only this wait; once the parts start to open, cancelling has
        // no effect.
        co_await engine::Tasks::Delay(static_cast<int>(uncompressAfterTime * 1000.0f), cancellationToken);
    } catch (const engine::OperationCanceledException&) {
        co_return;
    }
    if (gone()) {
        co_return;
    }
    try {
        isUncompressProcessing = true;
        muscleController->ResetAllMuscles(1.0f);
        ForceState(TobbleStates::InAir);
        for (TobbleSkeletonPart* part : parts) {
            // The flag is read again for each part, so clearing it during the loop, for example
            // from something a part's Uncompress sets off, leaves the remaining parts as they are.
            if (!isUncompressProcessing) {
                co_return;
            }
            if (part == nullptr || !part->Compressed) {
                continue;
            }
            if (!uncompressSounds.empty()) {
                // The index depends on Range leaving out its upper bound: with 3 clips only 0 to 2
                // are valid.
                const auto& clip = uncompressSounds[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(uncompressSounds.size())))];
                auto sound = GameServices::GameServicesHub::SoundManager();
                if (sound != nullptr && sound->SfxMixerController() != nullptr) {
                    sound->SfxMixerController()->PlayOneSound2D(clip, 1.0f);
                }
            }
            part->Uncompress(uncompressPartDuration, uncompressSounds);
        }
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "Tobble.UncompressTobble");
        co_return;
    }
    // The correction limit is set only after a further 200 milliseconds, and the owner is tested
    // again because it can disappear during that wait.
    co_await engine::Tasks::Delay(200);
    if (gone()) {
        co_return;
    }
    engine::Physics2D::SetMaxLinearCorrection(10.0f);
    isUncompressProcessing = false;
}

// Entries whose handle no longer exists are left out, so the result can be shorter than
// draggableParts, and callers may use the pointers without a null test.
std::vector<Tobble::TobbleDraggablePart*> Tobble::DraggableParts() const {
    std::vector<TobbleDraggablePart*> handles;
    for (const auto& [type, handle] : draggableParts) {
        if (handle != nullptr) {
            handles.push_back(handle.Get());
        }
    }
    return handles;
}

// A handle qualifies when it shares at least one flag with the request; it need not match them
// all.
std::vector<Tobble::TobbleDraggablePart*> Tobble::GetDraggablePartsByFlags(TobbleBodyPartsFlags flags) const {
    std::vector<TobbleDraggablePart*> handles;
    for (TobbleDraggablePart* handle : DraggableParts()) {
        if (Intersects(handle->PartFlagType(), flags)) {
            handles.push_back(handle);
        }
    }
    return handles;
}

void Tobble::SetDragAllowed(bool allowed) {
    for (TobbleDraggablePart* handle : DraggableParts()) {
        handle->DragAllowed = allowed;
        // StopDrag is called for either value, so allowing drags also ends one in progress.
        // DragAllowed is set beforehand, so the new setting already holds while the drag ends.
        handle->StopDrag();
    }
}

// Hands out the effect of the given type, reusing the stored one or making a new one. True comes
// with a usable pointer; false leaves it null, as when health is used up or the stored effect is
// already showing and no restart was asked for. The map keeps ownership, so the pointer is good
// only until the effect is replaced or stopped and the next update clears it.
bool Tobble::TryGetBodyEffect(
    TobbleBodyEffectType type, TobbleBodyEffect*& bodyEffect, bool playAutomatically, bool forceRestart,
    Weapons::WeaponItem* weaponItem,
    const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>& weaponConfig) {
    bodyEffect = nullptr;
    if (damageController->Health() <= 0.0f) {
        return false;
    }
    auto found = bodyEffects.find(type);
    if (found != bodyEffects.end()) {
        if (forceRestart) {
            // A forced restart drops the old effect and then falls through to build a new one. The
            // old one is already out of the map if the configuration lookup below throws.
            found->second->Drop();
            retiredEffects.push_back(std::move(found->second));
            bodyEffects.erase(found);
        } else {
            if (found->second->IsShowing()) {
                return false;
            }
            if (playAutomatically) {
                found->second->Show();
            }
            bodyEffect = found->second.get();
            return true;
        }
    }
    // A type without configuration is the map's missing-key error.
    const auto effects = configsContainer.EffectsConfig().Get();
    if (!effects) {
        throw engine::KeyNotFoundException(
            engine::Format("The given key '{0}' was not present in the dictionary.", static_cast<int>(type)));
    }
    std::shared_ptr<Configs::CharacterEffectConfig> config = effects->TobbleBodyEffects()[type];
    std::unique_ptr<TobbleBodyEffect> made;
    switch (type) {
        case TobbleBodyEffectType::Electroshock:
            made = std::make_unique<TobbleEffect::TobbleBodyElectroshockEffect>(config, this);
            break;
        case TobbleBodyEffectType::Skinning:
            made = std::make_unique<TobbleEffect::TobbleBodySkinningEffect>(config, this);
            break;
        // These two types share a class but have separate map entries, so both can exist at once.
        // Only they use the weapon item and its config.
        case TobbleBodyEffectType::ElectroshockContinuous:
        case TobbleBodyEffectType::ElectroshockMarsRover:
            made = std::make_unique<TobbleEffect::TobbleBodyElectroshockContinuousEffect>(
                config, this, weaponItem, weaponConfig);
            break;
    }
    if (!made) {
        return false;
    }
    // Show runs before the effect is stored, so if it throws, the new effect is destroyed, the map
    // gains no entry and the caller's pointer stays null.
    if (playAutomatically) {
        made->Show();
    }
    bodyEffect = made.get();
    bodyEffects[type] = std::move(made);
    return true;
}

void Tobble::StopBodyEffect(TobbleBodyEffectType effectType) {
    auto found = bodyEffects.find(effectType);
    if (found != bodyEffects.end()) {
        found->second->Drop();
        // The effect leaves the map at once, so a new one of this type can be made straight away,
        // while the old object lives on until the next update.
        retiredEffects.push_back(std::move(found->second));
        bodyEffects.erase(found);
    }
}

void Tobble::StopAllEffects() {
    for (auto& [type, effect] : bodyEffects) {
        effect->Drop();
        retiredEffects.push_back(std::move(effect));
    }
    bodyEffects.clear();
}

// The exceptions for bad grabs and releases use this name, so it has a fallback for when the data
// component is gone.
std::string Tobble::ToString() const {
    auto* data = dataComponent.Get();
    return data != nullptr ? data->GetGameObject().Name() : std::string("Tobble");
}

}  // namespace Game::TobbleModule
