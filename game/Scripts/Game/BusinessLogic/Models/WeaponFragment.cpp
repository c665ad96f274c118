/*
 * Counts fragments towards a weapon and stores the count with the player data, so that the
 * constructor can read it back under the same key.
 */
#include "game/Scripts/Game/BusinessLogic/Models/WeaponFragment.h"

namespace Game::BusinessLogic::Models {

WeaponFragment::WeaponFragment(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                               std::shared_ptr<RequirementConfig> requirement, std::string category)
    : Weapon(node, std::move(holder), std::move(requirement), std::move(category)),
      accumulatedFragments(Read<int>(AccumulatedFragmentsKey)) {}

bool WeaponFragment::Check() {
    // Reaching the cost exactly is enough: 10 fragments open a weapon of cost 10.
    return isTaken || accumulatedFragments >= Cost();
}

void WeaponFragment::AccumulateFragments(int count) {
    accumulatedFragments += count;
    // Raised on every addition, even while the total is below the cost.
    Call(categories->buyMessage);
}

engine::Json WeaponFragment::Serialize() {
    engine::Json result = Weapon::Serialize();
    result[AccumulatedFragmentsKey] = accumulatedFragments;
    return result;
}

void WeaponFragment::WriteMembers(Utils::PlayerJsonWriter& writer) {
    Weapon::WriteMembers(writer);
    // Must write the same key as Serialize, or the two outputs differ.
    writer.Member(AccumulatedFragmentsKey, accumulatedFragments);
}

}  // namespace Game::BusinessLogic::Models
