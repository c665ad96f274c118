/*
 * A saved model with two independent flags for one weapon. SetPreActivate and Activate change a
 * flag and send a message, while the plain setters change it silently.
 */
#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeaponCategories.h"

namespace Game::BusinessLogic::Models {

// Whether a weapon was taken (pre-activated: shown as new until selected) and ever selected.
class ActivatedWeapon final : public Base::ModelBase<ActivatedWeaponCategories> {
public:
    // These strings are used for both loading and saving, so changing one loses the flag in
    // existing saves.
    static constexpr const char* WasActivatedKey = "WasActivated";
    static constexpr const char* WasPreActivatedKey = "WasPreActivated";

    ActivatedWeapon(const Utils::NodeData& node, std::shared_ptr<ActivatedWeaponCategories> holder,
                    std::string category);

    bool WasActivated() const { return wasActivated; }
    // Sends no message; use Activate when listeners have to know.
    void WasActivated(bool value) { wasActivated = value; }
    bool WasPreActivated() const { return wasPreActivated; }
    void WasPreActivated(bool value) { wasPreActivated = value; }
    const std::string& WeaponCategory() const { return weaponCategory; }

    void SetPreActivate();
    void Activate();
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    bool wasActivated = false;
    bool wasPreActivated = false;
    // Given by the creator and not written by Serialize or Write, so it has to be supplied again
    // on each load.
    std::string weaponCategory;
};

}  // namespace Game::BusinessLogic::Models
