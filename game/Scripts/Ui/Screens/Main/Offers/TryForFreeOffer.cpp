/*
 * Offers a locked weapon in exchange for a rewarded video. RefreshImage follows the weapon
 * switcher's random locked weapon and runs at start, on enabling and when a subscription is
 * activated. A click asks for the video, and its result arrives in a static callback that finds
 * the offer cell and the switcher anew. Disconnect undoes the click handler and the model
 * subscription, and may run more than once.
 */
#include "game/Scripts/Ui/Screens/Main/Offers/TryForFreeOffer.h"

#include "engine/base/Log.h"
#include "engine/scene/RefVisitor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"
#include "game/Scripts/Game/GameServices/AdvertisingServices/CustomAdvertisingManager.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitcher.h"

namespace Ui::Screens::Main::Offers {

using Game::GameServices::GameServicesHub;

namespace {

std::shared_ptr<Game::BusinessLogic::Base::IContextService> Context() {
    return Modules::General::Services::GetService<Game::BusinessLogic::Base::IContextService>();
}

}  // namespace

TryForFreeOffer::~TryForFreeOffer() {
    Disconnect();
}

void TryForFreeOffer::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(weaponIconImage, button);
}

void TryForFreeOffer::Start() {
    if (engine::Button* b = button.Get()) {
        b->OnClick().AddListener({this, &TryForFreeOffer::OnClick});
        listening = true;
    }
    if (const auto context = Context()) {
        subscriptionModel =
            context->GetChild<Game::BusinessLogic::Models::SubscriptionModel>("Player", "SubscriptionModel");
    }
    if (subscriptionModel) {
        // The handler captures this, so it has to be detached before the button is gone;
        // Disconnect does that from OnDestroy and from the destructor.
        subscription = subscriptionModel->Attach<SubscriptionActivatedMessage>(
            [this](const std::shared_ptr<SubscriptionActivatedMessage>&) { RefreshImage(); });
    }
    RefreshImage();
}

void TryForFreeOffer::OnEnable() {
    // The offered weapon may have changed while the button was disabled.
    RefreshImage();
}

void TryForFreeOffer::OnDestroy() {
    Disconnect();
}

void TryForFreeOffer::Disconnect() {
    if (listening) {
        listening = false;
        if (engine::Button* b = button.Get()) {
            b->OnClick().RemoveListener({this, &TryForFreeOffer::OnClick});
        }
    }
    // Detaching needs the model and the subscription together, so both pointers are dropped only
    // afterwards. Once empty, they make a repeated call harmless.
    if (subscriptionModel && subscription) {
        subscriptionModel->Detach(subscription);
    }
    subscription.reset();
    subscriptionModel.reset();
}

void TryForFreeOffer::RefreshImage() {
    const auto switcher = GameServicesHub::WeaponSwitcher();
    if (!switcher) {
        return;
    }
    const std::string& id = switcher->RandomLockedWeaponId();
    // With no locked weapon to offer, the id is empty and the last sprite and id stay. An
    // unchanged id skips the config lookup.
    if (id.empty() || id == currentWeaponId) {
        return;
    }
    currentWeaponId = id;
    engine::Image* image = weaponIconImage.Get();
    const auto configs = GameServicesHub::ConfigsService();
    const auto weapons = configs ? configs->WeaponsConfigsContainer() : nullptr;
    const auto config = weapons ? weapons->TryGetConfig(id) : nullptr;
    if (image != nullptr && config && config->UiConfig()) {
        image->SetSprite(config->UiConfig()->ContentSprite().Get());
    }
}

void TryForFreeOffer::OnClick() {
    const auto characters = GameServicesHub::CharacterService();
    if (characters && characters->IsKilled()) {
        return;
    }
    // A request function that has been set replaces the ad manager entirely, so the manager is not
    // even looked up.
    if (rewardedVideo) {
        rewardedVideo(RewardedVideoPlacement, &TryForFreeOffer::OnRewardedVideo);
        return;
    }
    const auto ads = GameServicesHub::AdvertisingManager();
    if (!ads) {
        engine::Log::Warning("[TryForFreeOffer] no ad manager: no rewarded video");
        return;
    }
    // The callback is a static method and carries no pointer to this button, so the button may be
    // destroyed while the video plays.
    ads->ShowRewardedVideo(RewardedVideoPlacement,
                           engine::Delegate<void(AdResult)>(&TryForFreeOffer::OnRewardedVideo));
}

void TryForFreeOffer::OnRewardedVideo(AdResult result) {
    if (result != AdResult::Success) {
        return;
    }
    const auto context = Context();
    const auto offers =
        context ? context->GetChild<Game::BusinessLogic::Models::OfferCollection>("Player", "Offers")
                : nullptr;
    if (const auto cell = offers ? offers->TryGetChild(OfferCellKey) : nullptr) {
        cell->ActivateCell(true);
    }
    // Independent of the cell above: the weapon is handed over even when the offer collection or
    // its cell is not found.
    if (const auto switcher = GameServicesHub::WeaponSwitcher()) {
        switcher->ActivateRandomLockedWeapon();
    }
}

}  // namespace Ui::Screens::Main::Offers
