#pragma once

#include <memory>

#include "game/Scripts/Basement/ZuvekFramework/Futures/Coroutine/CoroutineFutureBase.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

namespace Ui::Popups::OfferPopups {

// A paid pack of weapons, coins and gems; a bought pack plays its unlock animation, then closes.
class PackOfferPopup : public OfferPopup {
public:
    static constexpr float ImageBounceSmallScale = 0.8f;
    static constexpr float UnlockAnimationTime = 0.2f;
    static constexpr float UnlockBigScale = 1.3f;
    static constexpr float AnimationPurchaseDelay = 0.3f;

    PackOfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    using OfferPopup::Initialize;
    // Selects the pack configuration of the offer type; the opener calls it before Show.
    void Initialize(Game::BusinessLogic::Models::OfferType type);
    Game::BusinessLogic::Models::OfferType OfferType() const { return offerType; }

    void Create() override;
    void OnApplyButtonClicked() override;
    void OnSuccess() override;
    void Drop() override;

    bool IsAnimating() const { return future != nullptr && !future->isDone(); }

private:
    void FillContent();
    Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator PurchaseAnimation();
    void Bounce(const char* rootKey);
    void CancelAnimation();

    Game::BusinessLogic::Models::OfferType offerType = Game::BusinessLogic::Models::OfferType::StartPackOffer;
    std::shared_ptr<Game::BusinessLogic::Descriptions::OfferDescriptions::PackOfferConfig> config;
    Basement::ZuvekFramework::Futures::IFuturePtr future;
};

}  // namespace Ui::Popups::OfferPopups
