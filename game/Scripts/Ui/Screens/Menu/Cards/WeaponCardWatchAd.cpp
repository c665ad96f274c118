/*
 * Counts rewarded videos towards a weapon and unlocks it when the model says so. A press goes from
 * OnWatchAdClicked() to the video service, whose answer leads to OnAdWatched(); the final video
 * continues through two timers, by way of OnUnlocked(), to the buy report. isAdWatching spans this
 * path and blocks further presses. Progress lives in the model and its collection, and the card
 * only displays it.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardWatchAd.h"

#include <string>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponWatchAd.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponWatchAdCollection.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferWeapons.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::Timer;
using Game::BusinessLogic::Base::Entities;

WeaponCardWatchAd::WeaponCardWatchAd(engine::GameObject* templateObject, engine::RectTransform* parent,
                                     UiManager::WindowType type)
    : WeaponCardBase(templateObject, parent, type) {}

void WeaponCardWatchAd::Create() {
    weaponModel = std::dynamic_pointer_cast<Game::BusinessLogic::Models::WeaponWatchAd>(
        Ui::Popups::OfferPopups::OfferWeapons::InCollection(Entities::WatchAdWeapons, weaponId));
    WeaponCardBase::Create();
    watchAdButton = Listen(WatchAdButtonKey, &WeaponCardWatchAd::OnWatchAdClicked);
    UpdateCardView();
}

void WeaponCardWatchAd::Drop() {
    if (watchDropped) {
        return;
    }
    watchDropped = true;
    Unlisten(watchAdButton, &WeaponCardWatchAd::OnWatchAdClicked);
    WeaponCardBase::Drop();
}

bool WeaponCardWatchAd::IsUnlocked() const {
    return weaponModel && weaponModel->Check();
}

void WeaponCardWatchAd::UpdateCount() const {
    // Without a model the count reads as zero: at a cost of 5 the text is "0/5", and after two
    // counted videos of a present model it is "2/5".
    const int watched = weaponModel ? weaponModel->WatchedAds() : 0;
    SetElementText(ResultAdsTextCountKey, std::to_string(watched) + "/" + std::to_string(Cost()));
}

void WeaponCardWatchAd::UpdateCardView() {
    WeaponCardBase::UpdateCardView();
    UpdateCount();
    ApplyRouteView(IsUnlocked(), {WatchAdButtonKey}, false);
}

void WeaponCardWatchAd::OnChooseClicked() {
    if (!chooseClickAction) {
        return;
    }
    if (!IsUnlocked()) {
        Alert();
        return;
    }
    Choose();
}

void WeaponCardWatchAd::OnWatchAdClicked() {
    if (isAdWatching || !weaponModel) {
        return;
    }
    // Raised before the request, so an answer delivered at once can still lower it.
    isAdWatching = true;
    const std::weak_ptr<UiManager::EffectGuiBehaviour> self = weak_from_this();
    CardServices::Current().ShowRewardedVideo(Placement, [self, this](CardServices::AdResult result) {
        // The video can outlast the card, so the card is locked and checked for a drop before its
        // members are used.
        const auto alive = self.lock();
        if (!alive || IsCardDropped()) {
            return;
        }
        if (result == CardServices::AdResult::Success) {
            OnAdWatched();
        } else {
            // A video that did not succeed counts nothing and frees the button. On success
            // OnAdWatched() decides about the flag instead.
            isAdWatching = false;
        }
    });
}

void WeaponCardWatchAd::OnAdWatched() {
    const auto context = CardServices::Context();
    const auto collection = context ? context->GetChild<Game::BusinessLogic::Models::WeaponWatchAdCollection>(
                                          Entities::WatchAdWeapons)
                                    : nullptr;
    // The collection raises the count by weapon id; the texts and the unlock check below then read
    // it back through the card's own model.
    if (collection) {
        collection->IncrementWatchedAds(weaponId);
    }
    UpdateCount();
    // Still locked, so the next video may start. Once unlocked, the flag stays set, which keeps
    // the watch button dead while it is still visible during the unlock delay.
    if (!IsUnlocked()) {
        isAdWatching = false;
        return;
    }
    Timer::Create(UnlockDelay, Timer::Action(this, &WeaponCardWatchAd::OnUnlocked), this, true);
}

void WeaponCardWatchAd::OnUnlocked() {
    UpdateCardView();
    SpawnEffect(templatesDataComponent, EffectTemplate);
    PlayUiSound("UI/get_personage_common");
    // The second delay starts when the first has ended, so the report comes 0.35 + 1.0 = 1.35 s
    // after the final video was counted.
    Timer::Create(BuyDelay, Timer::Action([this] { ReportBuy(true); }), this, true);
}

}  // namespace Ui::Screens::Menu::Cards
