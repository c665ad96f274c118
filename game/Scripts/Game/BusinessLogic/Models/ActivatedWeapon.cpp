/*
 * Loads the two flags of a weapon from its saved node, changes them with a notification, and
 * writes them back either as a Json object or through a writer.
 */
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapon.h"

namespace Game::BusinessLogic::Models {

ActivatedWeapon::ActivatedWeapon(const Utils::NodeData& node,
                                 std::shared_ptr<ActivatedWeaponCategories> holder, std::string category)
    : ModelBase(node, std::move(holder)),
      wasActivated(Read<bool>(WasActivatedKey)),
      wasPreActivated(Read<bool>(WasPreActivatedKey)),
      weaponCategory(std::move(category)) {}

void ActivatedWeapon::SetPreActivate() {
    // Set before the message goes out, because the message carries no data and listeners read the
    // flags from the model.
    wasPreActivated = true;
    Call(categories->activatedMessage);
}

void ActivatedWeapon::Activate() {
    wasActivated = true;
    // The same message as for pre-activation, so a listener has to look at the flags to tell the
    // two apart.
    Call(categories->activatedMessage);
}

engine::Json ActivatedWeapon::Serialize() {
    engine::Json result = engine::Json::object();
    result[WasPreActivatedKey] = wasPreActivated;
    result[WasActivatedKey] = wasActivated;
    return result;
}

bool ActivatedWeapon::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    // Must keep the same keys as Serialize, or the two saved forms would differ.
    writer.Member(WasPreActivatedKey, wasPreActivated);
    writer.Member(WasActivatedKey, wasActivated);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
