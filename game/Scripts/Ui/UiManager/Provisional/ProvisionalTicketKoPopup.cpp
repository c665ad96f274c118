/*
 * Adds a ticket reward to the knock-out popup when the offer service answers CouponOffer. Create
 * builds the base popup first, then turns the template's ticket element into a KoTicketReward and
 * wires two actions to it: one hides the close button, the other closes the popup through the
 * popup manager. The ticket lives in one member, which Drop clears before the base popup is
 * dropped.
 */
#include "game/Scripts/Ui/UiManager/Provisional/ProvisionalTicketKoPopup.h"

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/RouletteModel.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"

namespace Ui::UiManager::Provisional {

using Game::GameServices::GameServicesHub;

void ProvisionalTicketKoPopup::Create() {
    ProvisionalKoPopup::Create();
    const auto offers = GameServicesHub::OfferService();
    if (offers && offers->GetResultScreenOfferType(false, nullptr) ==
                      Game::BusinessLogic::Models::OfferType::CouponOffer) {
        ShowTicketReward();
    }
}

void ProvisionalTicketKoPopup::Drop() {
    // The ticket sits on an element of this popup, so it goes before the popup itself.
    DropTicketReward();
    ProvisionalKoPopup::Drop();
}

void ProvisionalTicketKoPopup::ShowTicketReward() {
    engine::GameObject* element = nullptr;
    if (!TryGetElement(TicketRewardKey, element) || element == nullptr) {
        engine::Log::Warning("[ProvisionalTicketKoPopup] the template has no " + TicketRewardKey);
        return;
    }
    using Game::BusinessLogic::Base::IContextService;
    if (const auto context = Modules::General::Services::GetService<IContextService>()) {
        if (const auto roulette =
                context->GetChild<Game::BusinessLogic::Models::RouletteModel>("Player", "Roulette")) {
            // Reached only once the ticket element was found, so a template without it leaves the
            // last shown time as it was.
            roulette->SetLastShownResultCouponTime();
        }
    }
    // Drops a ticket left by an earlier call, so that two never share the element.
    DropTicketReward();
    ticketReward = std::make_shared<Popups::KoTicketReward>(element);
    // Both actions run while the popup is open: the ticket goes with the popup's Drop.
    ticketReward->AddButtonOpenClickAction([this] {
        engine::GameObject* close = nullptr;
        if (TryGetElement(CloseButtonKey, close) && close != nullptr) {
            close->SetActive(false);
        }
    });
    ticketReward->AddTicketGettingAction([] {
        const auto ui = GameServicesHub::UiService();
        if (const auto popups = ui ? ui->PopupManager() : nullptr) {
            popups->Hide(WindowType::Ko);
        }
    });
    // Both actions are attached by now, so none can be missed once the ticket is created.
    ticketReward->Create();
    element->SetActive(true);
}

void ProvisionalTicketKoPopup::DropTicketReward() {
    if (ticketReward) {
        const auto ticket = ticketReward;
        // The member is cleared before Drop runs, so a nested call finds nothing to drop, while
        // the local copy keeps the ticket alive until Drop returns.
        ticketReward.reset();
        ticket->Drop();
    }
}

}  // namespace Ui::UiManager::Provisional
