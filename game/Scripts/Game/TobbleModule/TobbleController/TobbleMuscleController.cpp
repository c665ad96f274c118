/*
 * Turns requests to tighten or loosen the ragdoll into weights on one muscle group or on the whole
 * puppet. Region requests go through the muscle groups, while the pin weight is written straight
 * to the puppet and mirrored in cachedPinWeight. The constructor reads the influence table, then
 * hooks the detach event and the fixed loop, and a torn-off part listed in the table lowers both
 * pin weights. The puppet and the groups are borrowed raw pointers, so they must stay valid while
 * this object is in use.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscleController.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscle.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscleGroups.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePuppet.h"

namespace Game::TobbleModule {

using Basement::ZuvekFramework::AppEngine::Loops;

TobbleMuscleController::TobbleMuscleController(TobblePuppet* ownPuppet, TobbleMuscleGroups* groups,
                                               std::shared_ptr<Configs::TobblePuppetConfig> puppetConfig)
    : puppet(ownPuppet), muscleGroups(groups), config(std::move(puppetConfig)) {
    // Read through the member, since the parameter has already been moved from. Keys are the
    // integer values of TobbleBodyPartsFlags, as Influence looks them up that way, and an entry
    // with a missing or wrongly typed field is skipped.
    const engine::Json& dictionary = config->LostMusclesInfluenceDict;
    if (dictionary.is_object() && dictionary.contains("list") && dictionary["list"].is_array()) {
        for (const engine::Json& item : dictionary["list"]) {
            if (item.is_object() && item.contains("key") && item["key"].is_number_integer() &&
                item.contains("value") && item["value"].is_number()) {
                // The first entry of a key wins.
                influences.emplace(item["key"].get<int>(), item["value"].get<float>());
            }
        }
    }
    Basement::GEvent::Attach(Common::Events::CommonEvents::partKilledWithDetaching,
                             Basement::GEvent::Handler(this, &TobbleMuscleController::OnPartKilledEvent),
                             this);
    LoopOn(Loops::FIXED_UPDATE, Action(this, &TobbleMuscleController::FixedStep), false);
}

TobbleMuscleController::~TobbleMuscleController() = default;

// The weights take effect at once, because the group's Tween assigns them directly; the duration
// goes only to SetActive. Mind the argument order: map comes before pin here, but pin before map
// in Tween.
void TobbleMuscleController::TweenMuscles(TobbleBodyPartsFlags partTypes, float activationDuration,
                                          float mapValue, float pinValue, float muscleValue, bool active) {
    TobbleMuscleGroups::Group* group = muscleGroups->FindGroupByPartType(partTypes);
    if (group == nullptr) {
        return;
    }
    group->Tween(pinValue, mapValue, muscleValue, active);
    group->SetActive(activationDuration, active);
}

void TobbleMuscleController::ResetAllMuscles(float duration) {
    TobbleMuscleGroups::Group* whole = muscleGroups->FindGroupByPartType(TobbleBodyPartsFlags::Whole);
    if (whole == nullptr) {
        return;
    }
    // Passing false makes Tween reach dead parts too, so no muscle of the group keeps an old
    // weight.
    whole->Tween(0.0f, 0.0f, 0.0f, false);
    whole->SetActive(duration, false);
}

// Switching off leaves the cached weight alone, so switching on again brings back the last set
// value less the losses suffered meanwhile.
void TobbleMuscleController::ActivePin(bool active) {
    puppet->PinWeight = active ? cachedPinWeight : 0.0f;
}

// Both copies take the clamped value, so 1.4 is stored as 1.0 and a later ActivePin(true) cannot
// restore more than that.
void TobbleMuscleController::TweenPuppetPin(float pinValue) {
    const float value = std::clamp(pinValue, 0.0f, 1.0f);
    puppet->PinWeight = value;
    cachedPinWeight = value;
}

// The pointer leads into the map, which is filled only in the constructor, so it stays valid as
// long as the controller lives.
const float* TobbleMuscleController::Influence(TobbleBodyPartsFlags part) const {
    auto found = influences.find(static_cast<int>(part));
    return found != influences.end() ? &found->second : nullptr;
}

void TobbleMuscleController::OnPartKilledEvent(const std::any& argument) {
    // The pointer form of any_cast yields null on another payload type instead of throwing. The
    // event must carry exactly a TobbleSkeletonPart*, as DetachDamage sends it.
    if (const auto* part = std::any_cast<Parts::TobbleSkeletonPart*>(&argument)) {
        OnPartKilled(*part);
    }
}

void TobbleMuscleController::OnPartKilled(Parts::TobbleSkeletonPart* part) {
    if (part == nullptr) {
        return;
    }
    const float* influence = Influence(TobbleHelper::GetPartFlagByType(part->PartType()));
    if (influence == nullptr) {
        return;
    }
    puppet->PinWeight = std::clamp(puppet->PinWeight - *influence, 0.0f, 1.0f);
    // Lowered from its own value: a part lost while pinning is off leaves the weight to come back to.
    cachedPinWeight = std::clamp(cachedPinWeight - *influence, 0.0f, 1.0f);
    // With an influence of 0.3 the pin weight falls from 1.0 to 0.7, parts from LeftThigh upwards
    // in the enum get a coefficient of 0.7 and the others 0.85. Coefficients are worked out from 1
    // each time, so a second loss replaces them, whereas the pin losses add up.
    if (TobbleSkeleton* skeleton = part->Skeleton()) {
        for (Parts::TobbleSkeletonPart* each : skeleton->Parts()) {
            const bool leg =
                static_cast<int>(each->PartType()) >= static_cast<int>(TobbleBodyPartsEnum::LeftThigh);
            each->SetReturnTorqueCoeff(leg ? 1.0f - *influence : 1.0f - 0.5f * *influence);
        }
    }
}

void TobbleMuscleController::FixedStep() {
    // Above the threshold the root is left where it is; at or below it the root follows the body.
    if (puppet->PinWeight > config->PinThreshold) {
        return;
    }
    TobbleMuscle* body = puppet->GetMuscle(TobbleBodyPartsFlags::Body);
    engine::Transform* root = puppet->TargetRoot();
    if (body == nullptr || root == nullptr || body->Transform() == nullptr) {
        return;
    }
    root->SetPosition(body->Transform()->Position());
    engine::Vector3 angles = body->Transform()->EulerAngles();
    // The root's zero angle matches a body turned by 90 degrees: a body at z = 90 gives a root at
    // z = 0.
    angles.z -= 90.0f;
    root->SetRotation(engine::Quaternion::Euler(angles));
}

void TobbleMuscleController::Drop() {
    if (dropped()) {
        return;
    }
    LoopBehaviour::Drop();
}

}  // namespace Game::TobbleModule
