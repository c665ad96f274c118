/*
 * Drives a coupon card in two states, pressable or counting down, chosen by isAvailable when
 * Create runs. A press on an available card starts the effect and a timer, and ShowRoulette then
 * changes the offer cells, asks for the roulette screen and raises the ticket event, in that
 * order. The countdown itself comes from the base card through GetOfferType.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/CouponOfferCard.h"

#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::Timer;
using Game::BusinessLogic::Models::OfferTypeNames;
using OfferTypes = Game::BusinessLogic::Models::OfferType;
using UiManager::WindowType;

void CouponOfferCard::Create() {
    LimitedTimeOfferCard::Create();
    // The button and the timer panel are exclusive. The flag is read once here, so it has to be
    // set before Create; a later change still affects the press check but not these elements.
    SetElementActive(OfferCardButtonKey, isAvailable);
    SetElementActive(TimerPanelKey, !isAvailable);
}

void CouponOfferCard::OnOfferCardClicked() {
    // One opening per card: a second press during the delay would show the roulette twice.
    if (!isAvailable || opened) {
        return;
    }
    opened = true;
    PlayUiSound("UI/small_prize");
    SetElementActive(OpenCouponEffectKey, true);
    Timer::Create(ShowRouletteTime, Timer::Action(this, &CouponOfferCard::ShowRoulette), this, true);
}

// Moves the offer from the coupon cell to the blocking cell before the screen changes. The two
// cells are looked up separately, so a missing one does not stop the other from being switched.
void CouponOfferCard::ShowRoulette() {
    if (const auto context = CardServices::Context()) {
        if (const auto cells = context->GetChild<Game::BusinessLogic::Models::OfferCollection>(
                Game::BusinessLogic::Base::Entities::Offers)) {
            if (const auto coupon = cells->TryGetChild(OfferTypeNames::Name(OfferTypes::CouponOffer))) {
                coupon->ActivateCell(false);
            }
            if (const auto blocked =
                    cells->TryGetChild(OfferTypeNames::Name(OfferTypes::BlockedCouponOffer))) {
                blocked->ActivateCell(true);
            }
        }
    }
    const auto popups = CardServices::PopupManager();
    if (const auto screens = CardServices::ScreenManager()) {
        screens->ShowWithTransition(
            WindowType::MenuRoulette,
            popups ? popups->GetTransitionScreen(WindowType::WhiteTransition) : nullptr, 0.0f);
    }
    // Raised whether or not the cells or the screen manager were found.
    Basement::GEvent::Call(Common::Events::CommonEvents::onFreeRouletteTicketTaken);
}

}  // namespace Ui::Screens::Menu::Cards
