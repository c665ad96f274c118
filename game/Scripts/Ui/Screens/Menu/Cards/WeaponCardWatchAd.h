#pragma once

#include <memory>

#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Game::BusinessLogic::Models {
class WeaponWatchAd;
}

namespace Ui::Screens::Menu::Cards {

// A weapon unlocked by watching rewarded videos: "watched/cost" and a watch button while locked.
// Each successful video counts one; the one that unlocks it shows the unlocked look after 0.35 s and
// reports the obtain 1 s later. A press while a video runs does nothing; the locked card's button
// refuses with the alert.
class WeaponCardWatchAd final : public WeaponCardBase {
public:
    static constexpr const char* ResultAdsTextCountKey = "_ResultAdsTextCount";
    static constexpr const char* WatchAdButtonKey = "_WatchAdButton";
    static constexpr const char* Placement = "Default";
    static constexpr float BuyDelay = 1.0f;
    static constexpr float UnlockDelay = 0.35f;
    static constexpr const char* EffectTemplate = "PurchaseWatchedAds";

    WeaponCardWatchAd(engine::GameObject* templateObject, engine::RectTransform* parent,
                      UiManager::WindowType type);

    bool IsAdWatching() const { return isAdWatching; }

    void Create() override;
    void Drop() override;
    void UpdateCardView() override;

protected:
    void OnChooseClicked() override;

private:
    void OnWatchAdClicked();
    void OnAdWatched();
    void OnUnlocked();
    bool IsUnlocked() const;
    void UpdateCount() const;

    std::shared_ptr<Game::BusinessLogic::Models::WeaponWatchAd> weaponModel;
    engine::Ref<engine::Button> watchAdButton;
    bool isAdWatching = false;
    bool watchDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
