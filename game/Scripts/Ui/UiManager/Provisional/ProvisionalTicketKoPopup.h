#pragma once

#include <memory>
#include <string>

#include "game/Scripts/Ui/Popups/TicketReward/KoTicketReward.h"
#include "game/Scripts/Ui/UiManager/Provisional/ProvisionalKoPopup.h"

namespace Ui::UiManager::Provisional {

// PROVISIONAL: the knock-out popup with its lucky ticket, until the result issue's KO popup replaces
// it (built with the popup family, which owns the ticket). When the offer service names the coupon
// as the KO's follow-up, the hidden "_TicketReward" becomes a KoTicketReward and shows: pressing it
// hides the close button for good, and once it has opened the popup closes through the popup
// manager (the roulette that takes over in the finished game does not exist yet).
class ProvisionalTicketKoPopup final : public ProvisionalKoPopup {
public:
    static inline const std::string TicketRewardKey = "_TicketReward";

    using ProvisionalKoPopup::ProvisionalKoPopup;

    void Create() override;
    void Drop() override;

    // The ticket while the KO offers one (nothing otherwise).
    const std::shared_ptr<Popups::KoTicketReward>& TicketReward() const { return ticketReward; }

private:
    void ShowTicketReward();
    void DropTicketReward();

    std::shared_ptr<Popups::KoTicketReward> ticketReward;
};

}  // namespace Ui::UiManager::Provisional
