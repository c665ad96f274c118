/*
 * Handles the claim of a daily gift day that grants a weapon. OnClaimClicked() runs the base
 * claim, takes the weapon and starts a timer that ends in ShowRewardPopup(). The weapon id is kept
 * in a member because the timer calls back without arguments.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponDailyRewardOfferCard.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/WeaponDailyRewardData.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"
#include "game/Scripts/Ui/Transitions/WhiteBackTransitionScreen.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::Timer;
using Game::BusinessLogic::Descriptions::OfferDescriptions::WeaponDailyRewardData;
using UiManager::WindowType;

void WeaponDailyRewardOfferCard::Create() {
    DailyRewardOfferCard::Create();
    if (auto* image = ElementComponent<engine::Image>(WeaponImageKey); image != nullptr && DailyRewardData) {
        image->SetSprite(DailyRewardData->rewardSprite.Get());
    }
    SetElementActive(WeaponRootKey, true);
}

void WeaponDailyRewardOfferCard::OnClaimClicked() {
    DailyRewardOfferCard::OnClaimClicked();
    // Data of another class, or none, leaves the id empty instead of ending the claim here; the
    // lookup below then decides.
    const auto* data = dynamic_cast<const WeaponDailyRewardData*>(DailyRewardData.get());
    rewardWeaponId = data != nullptr ? data->id : std::string();
    const auto weapon = Ui::Popups::OfferPopups::OfferWeapons::InCollection(
        Game::BusinessLogic::Base::Entities::DailyRewardWeapons, rewardWeaponId);
    if (!weapon) {
        engine::Log::Error("Не найдено оружие с ID : " + rewardWeaponId);
        return;
    }
    weapon->TryTake();
    PlayUiSound("UI/small_prize");
    SpawnEffect(templatesDataComponent, UnlockEffect);
    // The menu's wait and the popup's timer share one delay. The menu leaves this tab after its
    // wait, which drops the card, so a longer timer could lose the popup.
    ReportDelay(ShowPopupDelay);
    Timer::Create(ShowPopupDelay, Timer::Action(this, &WeaponDailyRewardOfferCard::ShowRewardPopup), this,
                  true);
}

void WeaponDailyRewardOfferCard::ShowRewardPopup() const {
    // The weapon is already taken by now, so a missing manager or popup costs only the
    // presentation.
    const auto manager = CardServices::PopupManager();
    if (!manager) {
        return;
    }
    const auto popup = manager->Get<Ui::Popups::WeaponRewardGettingPopup>(WindowType::WeaponReward);
    if (!popup) {
        return;
    }
    // The popup has to know its weapon before it is shown.
    popup->Setup(rewardWeaponId);
    const auto transition = manager->GetTransitionScreen(WindowType::WhiteTransition);
    // The three timings apply only to a transition of this class; another one, or none, is passed
    // on as it is.
    if (const auto white =
            std::dynamic_pointer_cast<Ui::Transitions::WhiteBackTransitionScreen>(transition)) {
        white->Setup(0.0f, 1.3f, 0.7f);
    }
    manager->ShowPopupWithTransition(popup, transition, 0.0f);
}

}  // namespace Ui::Screens::Menu::Cards
