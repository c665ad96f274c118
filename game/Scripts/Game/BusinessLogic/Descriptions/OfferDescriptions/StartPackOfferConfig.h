#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The start pack.
class StartPackOfferConfig final : public PackOfferConfig {};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
