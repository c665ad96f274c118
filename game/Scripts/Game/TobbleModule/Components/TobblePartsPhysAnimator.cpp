/*
 * Moves chosen limbs by an animation instead of their springs. Waking builds a lookup of
 * animations by type, ties each limb's joint to a body and switches the object off. Play turns the
 * object on, starts the matching animation and hands the chosen limbs over from springs to joints;
 * the fixed pass then copies joint angles to the bodies, and Stop gives the limbs back to their
 * springs. A subscription to the character's grab event can end the playback, so it must be
 * dropped before the character is gone.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobblePartsPhysAnimator.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::Components {

namespace {

using StopByCount = void (TobblePartsPhysAnimator::*)(int);

// Null without a character service. Awake stores the result, and OnDestroy asks again to learn
// whether the stored pointer is still the current character.
Tobble* CurrentCharacter() {
    const auto characters = GameServices::GameServicesHub::CharacterService();
    return characters ? characters->Tobble() : nullptr;
}

}  // namespace

void TobblePartsPhysAnimator::PartData::Init() {
    springJoints.clear();
    if (part == nullptr) {
        return;
    }
    for (engine::SpringJoint2D* spring : part->GetGameObject().GetComponents<engine::SpringJoint2D>()) {
        springJoints.emplace_back(spring);
    }
    // The body connected here is the one CustomFixedUpdate later reaches through ConnectedBody and
    // rotates. Without a spring joint the existing connection stays as it is.
    if (joint != nullptr && !springJoints.empty() && springJoints.front() != nullptr) {
        joint->SetConnectedBody(springJoints.front()->AttachedRigidbody());
    }
}

std::array<TobblePartsPhysAnimator::PartData*, 5> TobblePartsPhysAnimator::Parts() {
    return {&leftArm, &rightArm, &leftLeg, &rightLeg, &head};
}

void TobblePartsPhysAnimator::Awake() {
    tobble = CurrentCharacter();
    animator = GetGameObject().GetComponent<engine::Animator>();
    animations.clear();
    animations.reserve(10);
    for (const AnimatorData& data : animatorsData) {
        for (const AnimationData& animation : data.animationsData) {
            // try_emplace keeps the first entry of a type, so a later duplicate in animatorsData
            // is ignored.
            animations.try_emplace(animation.type,
                                   AnimatorControllerData{data.controller, animation.name, animation.config});
        }
    }
    Init();
    GetGameObject().SetActive(false);
}

void TobblePartsPhysAnimator::Init() {
    for (PartData* data : Parts()) {
        data->Init();
    }
}

void TobblePartsPhysAnimator::SetPartsConfig(const PartsUsingConfig& config) {
    leftArm.NeedUse = config.leftArm;
    rightArm.NeedUse = config.rightArm;
    leftLeg.NeedUse = config.leftLeg;
    rightLeg.NeedUse = config.rightLeg;
    head.NeedUse = config.head;
}

void TobblePartsPhysAnimator::Use() {
    SetEnabled(true);
    for (PartData* data : Parts()) {
        // Springs and joint are switched in opposition: a used limb has its springs off and its
        // joint on, an unused one the reverse.
        for (const engine::Ref<engine::SpringJoint2D>& spring : data->springJoints) {
            if (spring != nullptr) {
                spring->SetEnabled(!data->NeedUse);
            }
        }
        if (data->joint != nullptr) {
            data->joint->SetEnabled(data->NeedUse);
        }
    }
}

// Ignores NeedUse and returns all five limbs to their springs, whichever were in use. The flags
// themselves keep their values.
void TobblePartsPhysAnimator::Unuse() {
    SetEnabled(false);
    for (PartData* data : Parts()) {
        for (const engine::Ref<engine::SpringJoint2D>& spring : data->springJoints) {
            if (spring != nullptr) {
                spring->SetEnabled(true);
            }
        }
        if (data->joint != nullptr) {
            data->joint->SetEnabled(false);
        }
    }
}

void TobblePartsPhysAnimator::Play(Animation type, bool stopOnTouch) {
    // The lookup comes first, so an unknown type throws before the object is activated or the
    // event subscribed.
    const AnimatorControllerData& entry = animations.at(type);
    GetGameObject().SetActive(true);
    // The flag keeps repeated calls from adding the handler twice. The cast picks the Stop
    // overload that takes the count.
    if (stopOnTouch && tobble != nullptr && !subscribed) {
        tobble->GrabbedPartsCountChanged.Add(this, static_cast<StopByCount>(&TobblePartsPhysAnimator::Stop));
        subscribed = true;
    }
    if (engine::Animator* player = animator.Get()) {
        player->SetEnabled(true);
        player->SetRuntimeAnimatorController(entry.controller);
        player->Play(entry.name);
    }
    // The flags must be set before Use, which reads them to choose between springs and joint.
    SetPartsConfig(entry.config);
    Use();
}

// Handles one event only: a positive count stops the animation, and the subscription ends whatever
// the count is.
void TobblePartsPhysAnimator::Stop(int touchCount) {
    if (touchCount > 0) {
        Stop();
    }
    Unsubscribe();
}

void TobblePartsPhysAnimator::Stop() {
    GetGameObject().SetActive(false);
    if (engine::Animator* player = animator.Get()) {
        player->SetEnabled(false);
    }
    Unuse();
}

void TobblePartsPhysAnimator::Unsubscribe() {
    if (subscribed && tobble != nullptr) {
        tobble->GrabbedPartsCountChanged.Remove(this,
                                                static_cast<StopByCount>(&TobblePartsPhysAnimator::Stop));
    }
    subscribed = false;
}

void TobblePartsPhysAnimator::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void TobblePartsPhysAnimator::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void TobblePartsPhysAnimator::OnDestroy() {
    // Only a character that is still the current one can be reached safely.
    if (subscribed && tobble != CurrentCharacter()) {
        // Clearing the flag makes the Unsubscribe below skip its Remove call, so the outdated
        // pointer is not dereferenced.
        subscribed = false;
    }
    Unsubscribe();
}

void TobblePartsPhysAnimator::CustomFixedUpdate(float /*fixedDeltaTime*/) {
    for (PartData* data : Parts()) {
        engine::RelativeJoint2D* joint = data->joint.Get();
        if (!data->NeedUse || joint == nullptr) {
            continue;
        }
        if (engine::Rigidbody2D* body = joint->ConnectedBody()) {
            // The angle is taken relative to the joint object's parent and given to the body
            // unchanged.
            body->SetRotation(joint->GetTransform().LocalEulerAngles().z);
        }
    }
}

void TobblePartsPhysAnimator::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    for (PartData* data : Parts()) {
        refs(data->part, data->joint, data->springJoints);
    }
    refs(animator);
}

}  // namespace Game::TobbleModule::Components
