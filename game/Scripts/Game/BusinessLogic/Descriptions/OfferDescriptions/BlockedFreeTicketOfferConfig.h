#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/FreeTicketOfferConfig.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The blocked free ticket.
class BlockedFreeTicketOfferConfig final : public FreeTicketOfferConfig {};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
