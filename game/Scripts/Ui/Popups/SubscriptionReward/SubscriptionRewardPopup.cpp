/*
 * Shows how many coins and gems the subscriber gets and pays them out on the claim tap. Create
 * reads the pair from the purchases config and writes it to the labels, and the claim handler
 * later pays that same stored pair. The handler then tells the subscription service that the
 * reward is claimed and hides the popup. Claiming and dropping both detach the button through
 * Unwire, which may run any number of times.
 */
#include "game/Scripts/Ui/Popups/SubscriptionReward/SubscriptionRewardPopup.h"

#include <string>

#include "engine/base/Log.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/SubscriptionServices/SubscriptionService.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::SubscriptionReward {

using Game::GameServices::GameServicesHub;
using UiManager::WindowType;

SubscriptionRewardPopup::SubscriptionRewardPopup(engine::GameObject* templateObject,
                                                 engine::RectTransform* parent, WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type) {}

void SubscriptionRewardPopup::Create() {
    EffectGuiBehaviour::Create();
    engine::Button* button = nullptr;
    TryGetElementComponent(ClaimButtonKey, button);
    engine::Text* coins = nullptr;
    TryGetElementComponent(CoinsCountLabelKey, coins);
    engine::Text* gems = nullptr;
    TryGetElementComponent(GemsCountLabelKey, gems);
    coinsCountLabel = engine::Ref<engine::Text>(coins);
    gemsCountLabel = engine::Ref<engine::Text>(gems);
    // Must run before claimButton is replaced: Unwire works on the button held until now, so the
    // old listener is removed from the button it was added to.
    Unwire();
    claimButton = engine::Ref<engine::Button>(button);
    if (claimButton) {
        claimListener = claimButton->OnClick().AddListener([this] { OnClaimButtonClicked(); });
    } else {
        engine::Log::Warning(std::string("[SubscriptionRewardPopup] no ") + ClaimButtonKey);
    }
    const auto configs = GameServicesHub::ConfigsService();
    const auto purchases = configs ? configs->PurchasesConfig() : nullptr;
    // Without a configs service or purchases config the pair is zero, and both labels read "+0". A
    // pair of (300, 5) would read "+300" and "+5".
    coinsGemsCount =
        purchases ? purchases->GetSubscriptionRewardCoinsAndGemsCount() : std::pair<int, int>{0, 0};
    if (coinsCountLabel) {
        coinsCountLabel->SetText("+" + std::to_string(coinsGemsCount.first));
    }
    if (gemsCountLabel) {
        gemsCountLabel->SetText("+" + std::to_string(coinsGemsCount.second));
    }
}

void SubscriptionRewardPopup::OnClaimButtonClicked() {
    // Unwired at the first tap: a second tap while the popup closes would pay again.
    Unwire();
    using Game::BusinessLogic::Models::SimpleResourceType;
    if (const auto currency = GameServicesHub::CurrencyService()) {
        // Uses the pair counted at creation rather than a new count, so the payment matches the
        // labels even if the config's answer has changed since.
        currency->AddToken(static_cast<float>(coinsGemsCount.first), SimpleResourceType::Soft);
        currency->AddToken(static_cast<float>(coinsGemsCount.second), SimpleResourceType::Hard);
    } else {
        engine::Log::Warning("[SubscriptionRewardPopup] no currency service: nothing paid");
    }
    if (const auto subscription = GameServicesHub::SubscriptionService()) {
        subscription->ClaimReward();
    }
    UiPopupServices::HidePopup(WindowType::SubscriptionRewardPopup);
}

void SubscriptionRewardPopup::Drop() {
    // The flag guards only this class's own cleanup; the base Drop is called each time.
    if (!dropped) {
        dropped = true;
        Unwire();
    }
    EffectGuiBehaviour::Drop();
}

void SubscriptionRewardPopup::Unwire() {
    if (claimButton) {
        claimButton->OnClick().RemoveListener(claimListener);
    }
    // Emptying the reference makes the next Unwire do nothing, as when Drop follows a claim.
    claimButton = nullptr;
}

}  // namespace Ui::Popups::SubscriptionReward
