/*
 * Dresses a limited-time card for one of two packs and opens the matching popup on a press.
 * OfferType drives the animation, the light, the countdown and the popup, so it has to be set
 * before Create.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/PackOfferCard.h"

#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PackOfferPopup.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

using OfferTypes = Game::BusinessLogic::Models::OfferType;

void PackOfferCard::Create() {
    LimitedTimeOfferCard::Create();
    // Two-way choice: a type other than StartPackOffer gets the master look.
    const bool starter = OfferType == OfferTypes::StartPackOffer;
    if (auto* rig = ElementComponent<engine::skeletal::SkeletonGraphic>(PackSkeletonKey)) {
        // The rig can be present without an animation state.
        if (rig->GetAnimationState() != nullptr) {
            rig->GetAnimationState()->SetAnimation(0, starter ? StarterAnimation : MasterAnimation, true);
        }
    }
    SetElementActive(StarterPackLightEffectKey, starter);
    SetElementActive(MasterPackLightEffectKey, !starter);
}

void PackOfferCard::OnOfferCardClicked() {
    const auto manager = CardServices::PopupManager();
    if (!manager) {
        return;
    }
    const auto popup =
        manager->Get<Ui::Popups::OfferPopups::PackOfferPopup>(UiManager::WindowType::PackOffer);
    if (!popup) {
        return;
    }
    // The popup is told which pack to offer before it is shown.
    popup->Initialize(OfferType);
    manager->ShowPopup(popup, UiManager::WindowType::None, 0.0f);
}

}  // namespace Ui::Screens::Menu::Cards
