/*
 * Builds the muscles from the rig's data, links each to the muscle its joint hangs on, and then
 * drives them from two loops. The fixed pass only raises a flag; the late pass uses that flag to
 * decide whether to read fresh targets, maps every muscle and lowers it again. Initialize has to
 * run before the muscles can be queried, and it puts the animation into its setup pose before
 * anything is measured.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePuppet.h"

#include "engine/anim/skeletal/AnimationState.h"
#include "engine/anim/skeletal/Skeleton.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"

namespace Game::TobbleModule {

using Basement::ZuvekFramework::AppEngine::Loops;

TobblePuppet::TobblePuppet(std::shared_ptr<Configs::TobblePuppetConfig> puppetConfig,
                           Components::TobblePuppetDataComponent* puppetData)
    : config(std::move(puppetConfig)), data(puppetData) {}

TobblePuppet::~TobblePuppet() = default;

// Call it once: muscles are appended to the list, not replaced. Without the data component it does
// nothing, so there are no muscles and no loops.
void TobblePuppet::Initialize() {
    Components::TobblePuppetDataComponent* puppetData = data.Get();
    if (puppetData == nullptr) {
        return;
    }
    for (const auto& [flag, muscleData] : puppetData->MuscleDict) {
        muscles.push_back(std::make_unique<TobbleMuscle>(this, flag, config, muscleData));
    }
    // A second loop is needed because a joint may point to a muscle that comes later in the
    // dictionary; all of them must exist before any is linked.
    for (const auto& muscle : muscles) {
        TobbleMuscle* connected = nullptr;
        if (engine::HingeJoint2D* joint = muscle->BoneJoint()) {
            for (const auto& other : muscles) {
                // The parent is found by comparing the rigid body on each muscle's object with the
                // one the joint is attached to. A muscle with no joint or no match is initialized
                // with null.
                if (other->Transform() != nullptr &&
                    other->Transform()->GetGameObject().GetComponent<engine::Rigidbody2D>() ==
                        joint->ConnectedBody()) {
                    connected = other.get();
                    break;
                }
            }
        }
        muscle->Initialize(connected);
    }
    if (engine::Transform* root = TargetRoot()) {
        targetSkeletonAnimation = root->GetGameObject().GetComponent<engine::skeletal::SkeletonAnimation>();
    }
    // The order matters: the pose is reset first, so that the bones and then the targets are read
    // from the setup pose and not from a running animation.
    ResetAnimation();
    ReadBones();
    for (const auto& muscle : muscles) {
        muscle->ReadTarget();
    }
    LoopOn(Loops::FIXED_UPDATE, Action(this, &TobblePuppet::FixedPass), false);
    LoopOn(Loops::LATE_UPDATE, Action(this, &TobblePuppet::LatePass), false);
}

std::vector<TobbleMuscle*> TobblePuppet::Muscles() const {
    std::vector<TobbleMuscle*> list;
    for (const auto& muscle : muscles) {
        list.push_back(muscle.get());
    }
    return list;
}

// Returns the first muscle sharing any bit with the flags, so for a flag covering several parts
// the result depends on the dictionary's order.
TobbleMuscle* TobblePuppet::GetMuscle(TobbleBodyPartsFlags flags) const {
    for (const auto& muscle : muscles) {
        if (Intersects(muscle->MuscleType(), flags)) {
            return muscle.get();
        }
    }
    return nullptr;
}

engine::Transform* TobblePuppet::TargetRoot() const {
    const Components::TobblePuppetDataComponent* puppetData = data.Get();
    return puppetData != nullptr ? puppetData->TargetRoot.Get() : nullptr;
}

void TobblePuppet::ResetAnimation() {
    engine::skeletal::SkeletonAnimation* player = targetSkeletonAnimation.Get();
    if (player == nullptr || player->GetAnimationState() == nullptr || player->GetSkeleton() == nullptr) {
        return;
    }
    player->GetAnimationState()->ClearTracks();
    player->GetSkeleton()->SetToSetupPose();
    // A zero-length update applies the cleared state at once without moving time on.
    player->UpdateAnimation(0.0f);
}

void TobblePuppet::ReadBones() {
    for (const auto& muscle : muscles) {
        muscle->ReadBone();
    }
}

// Mapping runs on every late pass, even when several frames pass between physics steps; those
// frames reuse the last targets read.
void TobblePuppet::LatePass() {
    if (fixedStepDone) {
        for (const auto& muscle : muscles) {
            muscle->ReadTarget();
        }
    }
    for (const auto& muscle : muscles) {
        muscle->MapMuscle();
    }
    fixedStepDone = false;
}

void TobblePuppet::Drop() {
    if (dropped()) {
        return;
    }
    // Muscles are dropped before the puppet's own base, and the guard above keeps a second call
    // from dropping them twice.
    for (const auto& muscle : muscles) {
        muscle->Drop();
    }
    LoopBehaviour::Drop();
}

}  // namespace Game::TobbleModule
