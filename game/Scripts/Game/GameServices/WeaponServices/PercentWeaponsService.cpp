/*
 * Keeps a current percent weapon chosen in the player's data and moves to the next one when that
 * weapon is created. Initialize fetches the model, fills in a choice if there is none, and then
 * listens to the weapon switcher; the destructor stops listening.
 */
#include "game/Scripts/Game/GameServices/WeaponServices/PercentWeaponsService.h"

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/PercentWeaponsModel.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Game::GameServices::WeaponServices {

PercentWeaponsService::~PercentWeaponsService() {
    // The switcher is set only when Initialize got as far as subscribing, and the handler must not
    // outlive this object.
    if (switcher) {
        switcher->OnCreateWeapon().Remove(this, &PercentWeaponsService::OnCreateWeapon);
    }
}

void PercentWeaponsService::Initialize() {
    // The model marks the work as done, so a second call cannot subscribe twice. A call that found
    // no context leaves it null and can be repeated.
    if (model) {
        return;
    }
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        engine::Log::Warning("[PercentWeaponsService] IContextService is not registered; no percent weapon");
        return;
    }
    model = context->GetChild<BusinessLogic::Models::PercentWeaponsModel>("PercentWeapons");
    if (!model->HasCurrentWeapon()) {
        model->FindNextPercentWeapon();
    }
    switcher = GameServicesHub::WeaponSwitcher();
    if (!switcher) {
        engine::Log::Warning(
            "[PercentWeaponsService] WeaponSwitcher is not registered; the percent weapon "
            "is not moved on when it is created");
        return;
    }
    switcher->OnCreateWeapon().Add(this, &PercentWeaponsService::OnCreateWeapon);
}

void PercentWeaponsService::OnCreateWeapon(Weapons::WeaponItem* weapon) {
    // Creating any other weapon leaves the choice alone. The model is not null here, since the
    // handler is added only after it is set.
    if (weapon != nullptr && model->CurrentWeaponId() && weapon->Id() == *model->CurrentWeaponId()) {
        model->FindNextPercentWeapon();
    }
}

}  // namespace Game::GameServices::WeaponServices
