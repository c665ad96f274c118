#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/LimitedTimeOfferCard.h"

namespace Ui::Screens::Menu::Cards {

// The start or master pack's card: its countdown, the pack rig idling in the pack's animation and
// the pack's light; a press opens the pack offer popup for that pack.
class PackOfferCard final : public LimitedTimeOfferCard {
public:
    static constexpr const char* PackSkeletonKey = "_PackSkeleton";
    static constexpr const char* StarterPackLightEffectKey = "_StarterPackLightEffect";
    static constexpr const char* MasterPackLightEffectKey = "_MasterPackLightEffect";
    static constexpr const char* StarterAnimation = "idle_starter";
    static constexpr const char* MasterAnimation = "idle_master";

    Game::BusinessLogic::Models::OfferType OfferType = Game::BusinessLogic::Models::OfferType::StartPackOffer;

    PackOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                  UiManager::WindowType type)
        : LimitedTimeOfferCard(templateObject, parent, type) {}

    Game::BusinessLogic::Models::OfferType GetOfferType() const override { return OfferType; }

    void Create() override;

protected:
    void OnOfferCardClicked() override;
};

}  // namespace Ui::Screens::Menu::Cards
