/*
 * Sorts the puppet's muscles into the fixed region sets and applies weights and stabilization to
 * one set at a time. Initialize must run first, since until then there are no groups and every
 * lookup gives null. Groups overlap and share the same borrowed muscle pointers, so the last write
 * to a muscle wins whichever group made it. Life and death are asked of the skeleton part on each
 * call, not stored here.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscleGroups.h"

#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMuscle.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobblePartDamageController.h"

namespace Game::TobbleModule {

TobbleMuscleGroups::Group::Group(TobbleBodyPartsFlags types, const std::vector<TobbleMuscle*>& all,
                                 TobbleSkeleton* ownSkeleton)
    : muscleTypes(types), skeleton(ownSkeleton) {
    for (TobbleMuscle* muscle : all) {
        const int type = static_cast<int>(muscle->MuscleType());
        // Every bit of the muscle's type must lie inside the set. For a set 0110, type 0100 leaves
        // 0 and joins, while type 1000 leaves 1000 and stays out.
        if ((type & ~static_cast<int>(types)) == 0) {
            muscles.push_back(muscle);
        }
    }
}

// A muscle without a skeleton or a matching part counts as dead.
bool TobbleMuscleGroups::Group::IsAlive(const TobbleMuscle& muscle) const {
    const Parts::TobbleSkeletonPart* part =
        skeleton != nullptr ? skeleton->GetPartByFlag(muscle.MuscleType()) : nullptr;
    return part != nullptr && part->DamageController().IsAlive();
}

void TobbleMuscleGroups::Group::Tween(float pinWeight, float mapWeight, float muscleWeight, bool active) {
    for (TobbleMuscle* muscle : muscles) {
        if (active && !IsAlive(*muscle)) {
            continue;
        }
        muscle->PinWeight = pinWeight;
        muscle->MapWeight = mapWeight;
        muscle->MuscleWeight = muscleWeight;
    }
}

void TobbleMuscleGroups::Group::SetActive(float activateDuration, bool active) {
    for (TobbleMuscle* muscle : muscles) {
        if (IsAlive(*muscle)) {
            // The flag is inverted: stabilization is on exactly when the muscles are switched off.
            muscle->ActivateStabilizationForce(activateDuration, !active);
        }
    }
}

void TobbleMuscleGroups::Initialize(const std::vector<TobbleMuscle*>& muscles) {
    // Clearing destroys the old groups, so Group pointers fetched before this call must not be
    // kept.
    groups.clear();
    for (TobbleBodyPartsFlags set : GroupSets) {
        groups.push_back(std::make_unique<Group>(set, muscles, skeleton));
    }
}

TobbleMuscleGroups::Group* TobbleMuscleGroups::FindGroupByPartType(TobbleBodyPartsFlags flags) const {
    for (const auto& group : groups) {
        // The flags must equal a listed set exactly; a part or a mixture of sets that is not
        // itself listed finds nothing.
        if (group->MuscleTypes() == flags) {
            return group.get();
        }
    }
    return nullptr;
}

void TobbleMuscleGroups::Drop() {
    if (dropped()) {
        return;
    }
    for (const auto& group : groups) {
        group->Drop();
    }
    DroppableItemBase::Drop();
}

}  // namespace Game::TobbleModule
