/*
 * Holds the common behaviour of weapons: the requirement record answers for type and cost, and
 * taking a weapon also touches its entry in ActivatedWeapons. Subclasses may replace TryTake and
 * extend WriteMembers, while ForceTake stays with the basic route.
 */
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"

#include "game/Scripts/Game/BusinessLogic/Base/PlayerModels.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapon.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"

namespace Game::BusinessLogic::Models {

Weapon::Weapon(const Utils::NodeData& node, std::shared_ptr<WeaponCategories> holder,
               std::shared_ptr<RequirementConfig> requirementConfig_, std::string category)
    : ModelBase(node, std::move(holder)),
      isTaken(Read<bool>(WeaponTakenKey)),
      weaponCategory(std::move(category)),
      requirementConfig(std::move(requirementConfig_)) {}

RequirementType Weapon::Type() const {
    // Without a requirement record the weapon counts as Free, and Cost gives 0 to match.
    return requirementConfig ? requirementConfig->Type() : RequirementType::Free;
}

int Weapon::Cost() const {
    return requirementConfig ? requirementConfig->Cost() : 0;
}

bool Weapon::TryTake() {
    // Runs before the weapon is marked as taken, so listeners of buyMessage find it pre-activated.
    // The lookup result is used directly: ActivatedWeapons must hold a child under this weapon's
    // key.
    Base::PlayerModels::Get<ActivatedWeapons>("ActivatedWeapons")
        ->GetChild<ActivatedWeapon>(modelKey)
        ->SetPreActivate();
    isTaken = true;
    Call(categories->buyMessage);
    return true;
}

void Weapon::ForceTake() {
    // The qualified name switches off virtual dispatch, so a subclass's own conditions in TryTake
    // are bypassed.
    Weapon::TryTake();
}

engine::Json Weapon::Serialize() {
    engine::Json result = engine::Json::object();
    result[WeaponCategoryKey] = weaponCategory;
    result[WeaponTakenKey] = isTaken;
    return result;
}

bool Weapon::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    // Virtual call between the braces, which lets a subclass add members to the same object.
    // Serialize does not use it and needs its own extension.
    WriteMembers(writer);
    writer.EndObject();
    return true;
}

void Weapon::WriteMembers(Utils::PlayerJsonWriter& writer) {
    writer.Member(WeaponCategoryKey, weaponCategory);
    writer.Member(WeaponTakenKey, isTaken);
}

}  // namespace Game::BusinessLogic::Models
