#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdActionResultType.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionCategories.h"

namespace Game::BusinessLogic::Models {
class SubscriptionModel;
}

namespace Ui::Screens::Main::Offers {

// The try-for-free button of the HUD's offers column: shows the weapon offered for free and, after
// a rewarded video that succeeded, switches the offer's cell on and hands the weapon over. Clicks
// while the character is knocked out are ignored.
class TryForFreeOffer final : public engine::ComponentT<TryForFreeOffer> {
public:
    using AdResult = Modules::General::Abstraction::AdActionResultType;
    using RewardedVideoRequest = std::function<void(const std::string&, std::function<void(AdResult)>)>;
    static constexpr const char* RewardedVideoPlacement = "Default";
    static constexpr const char* OfferCellKey = "TryForFreeWeaponRewardedVideoOffer";

    TryForFreeOffer() = default;
    // A copy starts unsubscribed, showing no weapon, asking the game's ad manager.
    TryForFreeOffer(const TryForFreeOffer& other)
        : engine::ComponentT<TryForFreeOffer>(other),
          weaponIconImage(other.weaponIconImage),
          button(other.button) {}
    ~TryForFreeOffer() override;

    engine::Ref<engine::Image> weaponIconImage;
    engine::Ref<engine::Button> button;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

    void OnClick();
    // Shows the try-for-free weapon's sprite when the offered weapon changed.
    void RefreshImage();
    const std::string& CurrentWeaponId() const { return currentWeaponId; }
    // Where the rewarded video is asked for (tests); the game's ad manager by default.
    void SetRewardedVideoRequest(RewardedVideoRequest request) { rewardedVideo = std::move(request); }

private:
    using SubscriptionActivatedMessage =
        Game::BusinessLogic::Models::SubscriptionCategories::SubscriptionActivatedMessage;

    static void OnRewardedVideo(AdResult result);
    void Disconnect();

    std::string currentWeaponId;
    RewardedVideoRequest rewardedVideo;
    std::shared_ptr<Game::BusinessLogic::Models::SubscriptionModel> subscriptionModel;
    std::shared_ptr<Game::BusinessLogic::MessageBus::ISubscription<SubscriptionActivatedMessage>>
        subscription;
    bool listening = false;
};

}  // namespace Ui::Screens::Main::Offers
