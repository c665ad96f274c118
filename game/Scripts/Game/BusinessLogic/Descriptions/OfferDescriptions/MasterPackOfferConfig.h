#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The master pack.
class MasterPackOfferConfig final : public PackOfferConfig {};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
