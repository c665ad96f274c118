#pragma once

#include <vector>

#include "engine/base/TimeSpan.h"
#include "engine/base/Type.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"

namespace Game::GameServices::OfferServices {

// The offers of the player: which to show, and the intervals of their cells.
class OfferService {
public:
    virtual ~OfferService() = default;

    // Sets the time left in the offer cell's current interval (its configured interval times the
    // coefficient, less the time since the cell was last switched on, or off when not activated);
    // true when it has run out.
    virtual bool CheckEndOfferInterval(BusinessLogic::Models::OfferType offerType, bool activation,
                                       engine::TimeSpan& remainingInterval, float coefficient) = 0;
    // The offer for the result screen, or at start when isStart is set, leaving out the excluded types
    // (nullptr: none); None when there is nothing to offer (the body offers nothing).
    virtual BusinessLogic::Models::OfferType GetResultScreenOfferType(
        bool /*isStart*/, const std::vector<BusinessLogic::Models::OfferType>* /*excluded*/) {
        return BusinessLogic::Models::OfferType::None;
    }
};

}  // namespace Game::GameServices::OfferServices

ENGINE_REGISTER_TYPE(Game::GameServices::OfferServices::OfferService, "Game.GameServices.OfferServices",
                     "OfferService");
