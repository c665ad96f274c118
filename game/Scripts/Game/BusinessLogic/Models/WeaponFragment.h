/*
 * Declares a weapon whose availability follows a saved fragment counter, extending both of the
 * base class's output paths with it.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"

namespace Game::BusinessLogic::Models {

// A weapon assembled from fragments won on the reward roulette.
class WeaponFragment final : public Weapon {
public:
    // Shared by the constructor's read and both writers; changing it orphans counts already saved.
    static constexpr const char* AccumulatedFragmentsKey = "AccumulatedFragments";

    WeaponFragment(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
                   std::shared_ptr<RequirementConfig> requirement, std::string category);

    int AccumulatedFragments() const { return accumulatedFragments; }
    // Replaces the count without raising the buy message, unlike AccumulateFragments.
    void AccumulatedFragments(int value) { accumulatedFragments = value; }
    void AccumulateFragments(int count);
    bool Check() override;
    engine::Json Serialize() override;

protected:
    void WriteMembers(Utils::PlayerJsonWriter& writer) override;

private:
    int accumulatedFragments = 0;
};

}  // namespace Game::BusinessLogic::Models
