#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"

namespace Ui::Popups::Ko {

// A popup that opens the knock-out popup again when it closes, with the follow-up handed to it (the
// percent-weapon popup).
class IKoFollowUpPopup {
public:
    virtual ~IKoFollowUpPopup() = default;
    virtual void Initialize(Game::BusinessLogic::Models::OfferType nextKoOfferType) = 0;
};

}  // namespace Ui::Popups::Ko
