#pragma once

#include <utility>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Popups::SubscriptionReward {

// The subscriber's reward for the days not yet rewarded: coins and gems, counted once at creation and
// paid by the claim button, its only way out.
class SubscriptionRewardPopup : public UiManager::EffectGuiBehaviour {
public:
    static inline const char* ClaimButtonKey = "_ClaimButton";
    static inline const char* CoinsCountLabelKey = "_CoinsCountLabel";
    static inline const char* GemsCountLabelKey = "_GemsCountLabel";

    SubscriptionRewardPopup(engine::GameObject* templateObject, engine::RectTransform* parent,
                            UiManager::WindowType type);

    void Create() override;
    void Drop() override;
    void OnClaimButtonClicked();

    // (coins, gems) as counted at creation.
    const std::pair<int, int>& CoinsGemsCount() const { return coinsGemsCount; }

private:
    void Unwire();

    engine::Ref<engine::Button> claimButton;
    engine::BoundEvent<>::Listener claimListener;
    engine::Ref<engine::Text> coinsCountLabel;
    engine::Ref<engine::Text> gemsCountLabel;
    std::pair<int, int> coinsGemsCount{0, 0};
    bool dropped = false;
};

}  // namespace Ui::Popups::SubscriptionReward
