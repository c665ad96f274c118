#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponGettingRequirementConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/IRequirement.h"
#include "game/Scripts/Game/BusinessLogic/Models/RequirementType.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCategories.h"

namespace Game::BusinessLogic::Models {

// The player's state of one weapon in a weapon collection (the key is the weapon id): taken or not,
// and the progress of its unlock route.
class Weapon : public Base::ModelBase<WeaponCategories>, public IRequirement {
public:
    using RequirementConfig = Descriptions::WeaponDescriptions::WeaponGettingRequirementConfig;

    static constexpr const char* WeaponTakenKey = "IsTaken";
    static constexpr const char* WeaponCategoryKey = "Category";

    Weapon(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
           std::shared_ptr<RequirementConfig> requirement, std::string category);

    bool IsTaken() const { return isTaken; }
    void IsTaken(bool value) { isTaken = value; }
    const std::string& WeaponCategory() const { return weaponCategory; }
    const std::shared_ptr<RequirementConfig>& RequirementConfigOf() const { return requirementConfig; }
    RequirementType Type() const;
    int Cost() const;

    bool Check() override { return isTaken; }
    // Pre-activates the weapon, takes it and publishes; true. Callers test Check first.
    virtual bool TryTake();
    // The base TryTake for every kind of weapon, without payment.
    void ForceTake();
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

protected:
    // The members inside Write's braces; a class that adds saved values appends its own.
    virtual void WriteMembers(Utils::PlayerJsonWriter& writer);
    bool isTaken = false;
    std::string weaponCategory;
    std::shared_ptr<RequirementConfig> requirementConfig;
};

}  // namespace Game::BusinessLogic::Models
